/*
 * Plays the street's weapon stand on the running city, from the hero's walk up to it until he
 * leaves. The tests find the AmmoShop in the scene, stand the hero on the rack's own -x side
 * facing it, and press the stand's buttons on the screen. What came of a press is read back from
 * labels, camera mode, the guns' local positions, the money and the list of what he owns. Time has
 * to run between the steps, since the look, the slide of a gun and the way back to play are not
 * finished on the frame of the tap.
 */
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/camera/CameraMode.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/AmmoShop.h"
#include "game/shop/ShopManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

/// The weapon stand on the plaza, which shows and sells guns in the street rather than in the shop.
class PlayWeaponStand : public MenuTest {
public:
    static ShopManager& Shop() { return *ShopManager::Instance(); }

    // A hidden label counts as missing, because the lookup goes through Shown. It throws with the
    // label's name, so that a failure says which text was absent instead of dereferencing null.
    Ref<ui::Text> Label(std::string_view name) {
        const Ref<Node> node = Shown(name);
        if (!node) throw Error(fmt::format("{} is not on the screen", name));
        return node->Get<ui::Text>();
    }
};

// The stand on the plaza offers its look only to a hero at it, slides each gun out under the view in turn, sells the
// one on show, and gives the view back when he leaves.
TEST_F(PlayWeaponStand, TheWeaponStandShowsItsGunsOneByOneAndSellsTheOneOnShow) {
    StartCity();
    PlayerInfoManager::SetMoney(5000);
    const Ref<AmmoShop> stand = Scenes::Find<AmmoShop>();
    ASSERT_TRUE(stand);
    const Ref<Node> rack = stand->GetNode();
    // The spot is 1.8 along the rack's own -x axis, taken through PointToWorld so that it follows
    // the rack wherever it stands and however it is turned.
    const Vec3 spot = rack->PointToWorld({-1.8f, 0, 0});
    // He starts at 5 on the same axis, too far for the stand's button. The yaw is the one from the
    // spot to the rack, so holding W walks him straight in.
    PlaceHero(rack->PointToWorld({-5, 0, 0}), Yaw(rack->Position() - spot));
    RunFor(1s);
    EXPECT_FALSE(Shown("WeaponStandButton"));
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return Shown("WeaponStandButton") != nullptr; }, 4s));
    ReleaseKey(Key::W);
    Shot("weapon-stand-approach");
    // Gives the names of the visible play controls in the order of this list, so two results can
    // be compared as whole vectors. The one taken on foot is the measure for both ways of leaving
    // the look below.
    const auto playControls = [&] {
        std::vector<std::string> shown;
        for (const char* control :
             {"MoveStick", "FireButton", "JumpButton", "WeaponButton", "ShopButton", "MapButton"}) {
            if (Shown(control)) shown.emplace_back(control);
        }
        return shown;
    };
    const std::vector<std::string> onFoot = playControls();
    EXPECT_THAT(onFoot, testing::Contains("MoveStick"));
    Tap("WeaponStandButton");
    RunFor(3s);
    // Local x of a gun: about 0 while it lies in its place and about -1 once it has slid out. The
    // access by at() throws if the stand has fewer guns than the test asks for.
    const auto slid = [&](std::size_t index) { return stand->Weapons.at(index).WeaponObject->LocalPosition().x; };
    const auto gap = [&](std::size_t index) {
        return Distance(View()->Position(), stand->Weapons.at(index).WeaponObject->Position());
    };
    EXPECT_EQ(CameraKind(), CameraModeType::Shop);
    EXPECT_NEAR(slid(0), -1, 0.1f);
    EXPECT_LT(gap(0), 1.6f);
    EXPECT_LT(View()->Forward().y, -0.3f) << "It looks down onto the gun, not along the counter";
    // One live renderer anywhere under the hero counts as drawn, so the look passes only with all
    // his parts switched off.
    const auto heroDrawn = [] {
        return std::ranges::any_of(Hero().GetNode()->GetAllInChildren<Renderer>(),
                                   [](const Ref<Renderer>& part) { return part->IsLive(); });
    };
    EXPECT_FALSE(heroDrawn()) << "He would fill a corner of the look";
    EXPECT_THAT(playControls(), testing::IsEmpty()) << "The look has the screen to itself";
    EXPECT_TRUE(Shown("PauseButton"));
    const std::string first = Label("StandWeaponName")->Content;
    EXPECT_FALSE(first.empty());
    Shot("weapon-stand");

    // The price comes from the stand, so the test holds for whatever it charges. It must be above
    // zero, or the check of the money would pass without a payment.
    const int price = stand->Weapons[0].Price;
    ASSERT_GT(price, 0);
    const auto money = [] { return PlayerInfoManager::Instance()->GetInfoValue(PlayerInfoType::Money); };
    Tap("BuyStandWeaponButton");
    RunFrames(3);
    EXPECT_TRUE(Shop().BoughtAlredy(items::WeaponId(stand->Weapons[0].WeaponName)));
    EXPECT_EQ(money(), 5000 - price);
    EXPECT_THAT(Label("StandWeaponDetails")->Content, testing::HasSubstr("Owned"));
    EXPECT_FALSE(Shown("BuyStandWeaponButton")) << "A gun of his own is not offered again";

    // The next gun wants a higher level than a new hero's, and says so.
    Tap("NextStandWeaponButton");
    // Both slides have to end in this time: gun 0 back to 0 and gun 1 out to -1.
    RunFor(3s);
    EXPECT_NEAR(slid(0), 0, 0.1f);
    EXPECT_NEAR(slid(1), -1, 0.1f);
    EXPECT_LT(gap(1), 1.6f);
    EXPECT_NE(Label("StandWeaponName")->Content, first);
    EXPECT_THAT(Label("StandWeaponDetails")->Content, testing::HasSubstr("from level"));
    Shot("weapon-stand-next");
    EXPECT_FALSE(Shown("BuyStandWeaponButton"));
    EXPECT_EQ(money(), 5000 - price);

    Tap("LeaveStandButton");
    RunFor(3s);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_TRUE(heroDrawn());
    EXPECT_EQ(playControls(), onFoot);
    EXPECT_NEAR(slid(1), 0, 0.1f);
    EXPECT_FALSE(Shown("WeaponStandPanel"));
    // He has not moved from the spot, so the button is offered again as soon as the look is over.
    EXPECT_TRUE(Shown("WeaponStandButton"));
    PlaceHero(rack->PointToWorld({-8, 0, 0}));
    RunFor(1s);
    EXPECT_FALSE(Shown("WeaponStandButton"));

    // Knocked away from the look, he finds his controls again.
    PlaceHero(spot, Yaw(rack->Position() - spot));
    RunFor(1s);
    Tap("WeaponStandButton");
    RunFor(1s);
    ASSERT_TRUE(Shown("WeaponStandPanel"));
    // Moves him without the leave button, so the look has to notice by itself that he is gone and
    // give back the camera, the controls and the gun.
    PlaceHero(rack->PointToWorld({-8, 0, 0}));
    RunFor(1s);
    EXPECT_FALSE(Shown("WeaponStandPanel"));
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_EQ(playControls(), onFoot);
    EXPECT_NEAR(slid(0), 0, 0.1f);
}

// Buy shows only for a gun that a press would buy: short of money, the stand says so instead.
TEST_F(PlayWeaponStand, TheWeaponStandOffersToBuyOnlyWhatTheMoneyPaysFor) {
    StartCity();
    const Ref<AmmoShop> stand = Scenes::Find<AmmoShop>();
    const Vec3 spot = stand->GetNode()->PointToWorld({-1.8f, 0, 0});
    PlaceHero(spot, Yaw(stand->GetNode()->Position() - spot));
    const int price = stand->Weapons[0].Price;
    // The amounts lie on both sides of the limit: one short hides Buy, and the exact price shows
    // it. The short one comes first, since the purchase in the second pass makes the gun his, and
    // an owned gun has no Buy either.
    for (const int money : {price - 1, price}) {
        PlayerInfoManager::SetMoney(money);
        RunFor(1s);
        Tap("WeaponStandButton");
        RunFor(1s);
        const bool enough = money >= price;
        EXPECT_EQ(bool(Shown("BuyStandWeaponButton")), enough) << money;
        // find gives npos when the message is absent, so this one check wants the message when he
        // is short and wants it gone when he can pay.
        EXPECT_EQ(Label("StandWeaponDetails")->Content.find("not enough money") == std::string::npos, enough) << money;
        if (!enough) Shot("weapon-stand-short");
        if (enough) Tap("BuyStandWeaponButton");
        Tap("LeaveStandButton");
    }
    EXPECT_TRUE(Shop().BoughtAlredy(items::WeaponId(stand->Weapons[0].WeaponName)));
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

// He walks off the stand holding the gun that he has just bought, as a buyer expects, with no trip to the weapon panel.
TEST_F(PlayWeaponStand, AGunBoughtAtTheStandIsInHisHandsWhenHeLeaves) {
    StartCity();
    const Ref<AmmoShop> stand = Scenes::Find<AmmoShop>();
    const Vec3 spot = stand->GetNode()->PointToWorld({-1.8f, 0, 0});
    PlaceHero(spot, Yaw(stand->GetNode()->Position() - spot));
    PlayerInfoManager::SetMoney(stand->Weapons[0].Price);
    // Gives None for no weapon at all, which keeps empty hands apart from Fists and avoids reading
    // a null weapon.
    const auto held = [] {
        const Ref<Weapon> weapon = PlayerManager::Instance()->WeaponController->CurrentWeapon();
        return weapon ? weapon->WeaponNameInList : WeaponNameList::None;
    };
    RunFor(1s);
    // Shows that the gun in his hands at the end came from the purchase and was not there before.
    EXPECT_EQ(held(), WeaponNameList::Fists);
    Tap("WeaponStandButton");
    RunFor(1s);
    Tap("BuyStandWeaponButton");
    RunFrames(3);
    ASSERT_TRUE(Shop().BoughtAlredy(items::WeaponId(stand->Weapons[0].WeaponName)));
    Tap("LeaveStandButton");
    RunFor(1s);
    EXPECT_EQ(held(), stand->Weapons[0].WeaponName);
    EXPECT_TRUE(Shown("AimButton")) << "A gun in his hands has its aim button";
    Shot("weapon-stand-bought");
}

}  // namespace
