/*
 * Drives the shop the way a player does, by taps, drags and keys on named controls, and then
 * checks both what the screen says and what the game holds: profile, slots, meshes, garage and
 * clock. The fixture carries the steps that many tests share: opening the shop with a given sum,
 * picking a cell on a shelf, closing and reopening. A test first brings up a scene, then sets
 * money or gems, then taps, and lets frames run before it looks, because previews, dialogs and
 * fades take time. Selecting a cell fills the information panel and the preview, and the buy and
 * equip buttons act on that selection. The order of taps within a test therefore matters.
 */
#include <functional>
#include <map>
#include <regex>

#include "content/characters/Outfit.h"
#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "content/weapons/Weapons.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/preview/PreviewManager.h"
#include "game/shop/screen/ShopElement.h"
#include "game/shop/screen/ShopInfoPanelManager.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/GarageManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/achievements/Achievement.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

// The helpers reach the shop, the preview and the profile through global instances, so a test
// brings up its scene before it calls them. State such as the open shelf and the selected cell
// carries over from one call to the next within a test.
class PlayShop : public MenuTest {
public:
    // The balance is set after the city has started and before the shop opens, so the first panel
    // is already drawn for it. Gems are left as they are; a test that depends on them sets them
    // itself.
    void OpenShopWith(int money) {
        StartCity();
        PlayerInfoManager::SetMoney(money);
        Tap("ShopButton");
        RunFor(1s);
    }

    /// Buys the robot form with gems, takes it on and goes back to play.
    void BuyAndTakeTheRobotForm() {
        // Expects a running city with the shop shut. With no money and ten gems, the gems have to
        // pay. Buying alone does not put the form on, hence the second button, and the shop is
        // closed because the form takes hold in play.
        PlayerInfoManager::SetMoney(0);
        PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::Gems, 10);
        Tap("ShopButton");
        RunFor(1s);
        Pick("Power-ups", "Robot form");
        Tap("BuyButton");
        RunFrames(3);
        Tap("EquipButton");
        RunFrames(3);
        CloseShop();
    }

    // The category names both the tab and the container of its cells. The cell is looked up inside
    // that container, so an equal name elsewhere on the screen cannot be tapped instead. The long
    // wait lets the preview camera and the model settle before anything is measured or pictured.
    void Pick(std::string_view category, std::string_view item) {
        Tap(category);
        RunFrames(3);
        Tap(Shop().Links.Elements->Find(category)->FindDescendant(item));
        RunFor(1.5s);
    }

    void CloseShop() {
        Tap("CloseShopButton");
        RunFor(1s);
    }

    // Leaves the balance alone, unlike OpenShopWith. Tests that tap a cell by its bare name right
    // after this rely on the shelf in question being the open one; otherwise they go through Pick.
    void ReopenShop() {
        Tap("ShopButton");
        RunFor(0.5s);
    }

    // Shown gives an empty reference for something hidden, which suits a check for absence. Here
    // absence is an error: the throw names the control, where the helpers below would otherwise
    // dereference null.
    Ref<Node> OnScreen(std::string_view name) {
        const Ref<Node> node = Shown(name);
        if (!node) throw Error(fmt::format("{} is not on the screen", name));
        return node;
    }

    bool Clickable(std::string_view name) { return OnScreen(name)->Get<ui::Button>()->Interactable; }
    SpritePtr PictureOf(std::string_view name) { return OnScreen(name)->Get<ui::Image>()->Picture; }
    Ref<ui::Text> Label(std::string_view name) { return OnScreen(name)->Get<ui::Text>(); }

    static ShopManager& Shop() { return *ShopManager::Instance(); }

    /// What the information column shows of the selected item, less the captions that the screen puts before a kind.
    static std::vector<std::string> InfoLines() {
        // The captions have to go because they would themselves pass for code names: "AmmoType:
        // Pistol Rounds" holds the pair "oT", while the remaining "Pistol Rounds" matches nothing
        // in CodeName. The pattern is built once, as this runs for each cell of the shop.
        static const std::regex caption{"^(AmmoType|DamageType): "};
        std::vector<std::string> lines;
        for (const auto& text : Shop().Links.InfoPanelManager->GetNode()->GetAllInChildren<ui::Text>()) {
            if (text->IsLive()) lines.push_back(std::regex_replace(text->Content, caption, ""));
        }
        return lines;
    }

    /// A word as the code writes it, not a player: "SmallHealthPack", "MeleeHit", "mm9", "NATO556mm".
    static inline const std::regex CodeName{R"([a-z][A-Z]|[A-Za-z][0-9]|[0-9][A-Za-z])"};
    static Ref<StuffHelper> Dummy() { return PreviewManager::Instance()->PreviewDummy->Get<PreviewStuffHelper>(); }
};

TEST_F(PlayShop, ThePreviewShowsTheWholeFigureSoonEvenInASlowWindow) {
    StartCity();
    Tap("ShopButton");
    for (int frame = 0; frame < 8; ++frame) RunFrameOf(1s / 15.0);  // Half a second at a slow window's pace.
    const auto preview = Scenes::Find<PreviewManager>();
    // The bar's height as a share of the screen, taken from the lower edge of its close button,
    // with y growing upwards. An edge at 900 of 1000 gives 0.1, so every bone checked below must
    // then show lower than 1 - 0.1 - 0.03 = 0.87 of the view.
    const float topBar = 1 - Shown("CloseShopButton")->Get<ui::Rect>()->ScreenRect().Min.y / Platform::ScreenSize().y;
    for (const char* bone : {"head", "hand.R", "hand.L", "foot.R", "foot.L"}) {
        const Vec3 seen =
            preview->PreviewCamera->WorldToViewport(preview->PreviewDummy->FindDescendant(bone)->Position());
        EXPECT_GT(seen.y, 0.02f) << bone;
        EXPECT_LT(seen.y, 1 - topBar - 0.03f) << bone << " is under the top bar";
    }
    Shot("shop-first-look");

    // Another shelf moves the camera to another stand, as quickly as at full speed.
    const Ref<Node> camera = preview->PreviewCamera->GetNode();
    Tap("Clothes");
    for (int frame = 0; frame < 8; ++frame) RunFrameOf(1s / 15.0);
    // Eight frames at 15 a second are about 0.53 seconds. If the camera has arrived by then, two
    // more seconds move it by less than 0.1; a glide counted in frames rather than time would
    // still be on its way.
    const Vec3 early = camera->Position();
    RunFor(2s);
    EXPECT_LT(Distance(early, camera->Position()), 0.1f);
}

TEST_F(PlayShop, TheDailyBonusIsPaidOnce) {
    LoadScene("Game");
    RunFor(1s);
    Shot("daily-bonus");
    const int before = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    // A function rather than a stored list, because the scene is loaded again twice below and
    // nodes kept from the first load would no longer be the ones on the screen.
    const auto days = [] { return DailyBonusesManager::Instance()->BonusListRect->Content->GetNode()->Children(); };
    EXPECT_FLOAT_EQ(days()[0]->LocalScale().x, 1.3f);
    EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({"Gems: 5", "Money: 500"}));
    Tap("CollectBonusButton");
    RunFor(0.5s);
    // Lower bounds, so anything else that pays the player during the half second does not fail the
    // test. The offer of 500 and 5 read above is what must at least arrive.
    EXPECT_GE(PlayerInfoManager::Money(), before + 500);
    EXPECT_GE(PlayerInfoManager::Gems(), gems + 5);
    Restart();
    LoadScene("Game");
    RunFor(1s);
    EXPECT_FALSE(Shown("CollectBonusButton"));

    // The bonus follows the wall clock, which a test can push forward without running frames.
    // After three days a new offer is up, and the first cell still carries its received picture,
    // so the gap does not start the row over.
    AdvanceWallClock(72h);
    LoadScene("Game");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Money: 800"));
    EXPECT_EQ(days()[0]->Get<ui::Image>()->Picture, DailyBonusesManager::Instance()->Bonuses[0].ReceivedIcon);
}

TEST_F(PlayShop, EveryShelfOpensAndNamesEachOfItsGoodsOnceAndPlayGoesOnAfterwards) {
    OpenShopWith(500);
    std::map<std::string, std::string> shelfOf;  // By the name on a cell.
    for (const char* shelf :
         {"Powers", "Weapons", "Ammo", "Clothes", "Accessories", "Vehicles", "Supplies", "Power-ups", "Bank"}) {
        Tap(shelf);
        RunFor(1.5s);
        Shot(std::string("shop-") + shelf);
        for (const auto& cell : Shop().Links.Elements->Find(shelf)->GetAllInChildren<ShopItem>()) {
            for (const auto& label : cell->GetNode()->GetAllInChildren<ui::Text>()) {
                // Inserting a label that is already there changes nothing and returns the earlier
                // entry, so the message can name the shelf that had it first. Two cells with one
                // name on the same shelf are caught as well.
                const auto [first, isNew] = shelfOf.emplace(label->Content, shelf);
                EXPECT_TRUE(isNew) << label->Content << " is sold in " << first->second << " and in " << shelf;
            }
            Tap(cell->GetNode());
            RunFrames(2);
            for (const std::string& line : InfoLines()) {
                EXPECT_FALSE(std::regex_search(line, CodeName)) << "The information on a cell reads \"" << line << "\"";
            }
        }
    }
    // Keeps the loops above from passing on empty shelves: with no cells found, none of their
    // checks would run.
    EXPECT_GT(shelfOf.size(), 80u);
    CloseShop();
    EXPECT_TRUE(Shown("JumpButton"));
    // The shop holds game time at a scale of 0 while it is open, so the scale has to be back at 1
    // for play to go on.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PlayShop, NothingIsSoldWithoutTheMoney) {
    OpenShopWith(10);
    Pick("Clothes", "Bomber jacket");
    // An item that is too dear hides the button altogether; it is not merely made unclickable.
    EXPECT_FALSE(Shown("BuyButton"));
}

TEST_F(PlayShop, ABoughtJacketIsWornUntilItIsTakenOff) {
    OpenShopWith(1000);
    const auto chest = Hero().GetNode()->Get<StuffHelper>()->SlotRenderers.BodyRenderer;
    // The mesh from before the purchase is kept, as taking the jacket off must bring back exactly
    // this one.
    const MeshPtr usual = chest->Shape;
    Pick("Clothes", "Bomber jacket");
    Shot("shop-jacket");
    const MeshPtr jacket = ItemsManager::Find(items::BomberJacket).As<GameItemClothes>()->SkinMesh;
    // Pick has already tried the jacket on, and each further tap on its cell turns that round: on,
    // off, on. The tap after the last check takes it off the dummy again, so the hero's new look
    // below comes from buying it.
    for (const bool triedOn : {true, false, true}) {
        EXPECT_EQ(Dummy()->SlotRenderers.BodyRenderer->Shape == jacket, triedOn);
        Tap("Bomber jacket");
    }
    Tap("BuyButton");
    RunFrames(3);
    EXPECT_LT(PlayerInfoManager::Money(), 1000);
    // Buying has put the jacket on the hero without a tap on the equip button. That is why the
    // single tap on it further down takes the jacket off.
    EXPECT_EQ(chest->Shape, jacket);
    // The ragdoll is a figure with renderers of its own, so it has to be dressed along with the
    // hero or his clothes would change when he falls.
    EXPECT_EQ(StuffManager::CurrentHelperRagdoll()->SlotRenderers.BodyRenderer->Shape, jacket);
    Tap("EquipButton");
    RunFrames(3);
    EXPECT_EQ(chest->Shape, usual);
}

TEST_F(PlayShop, AnAchievementWonInTheShopWaitsForTheGameAndCoversNoBars) {
    OpenShopWith(1000);
    for (const auto& goal : GameEventManager::Instance()->allAchievements) {
        // Puts the count one short, so that the single purchase below completes the achievement.
        if (goal->achievementName == "Regular Customer") goal->achiveParams.achiveCounter = 9;
    }
    Pick("Clothes", "Bomber jacket");
    Tap("BuyButton");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Achievment unlocked"));
    Tap("CloseRewardButton");
    // Long enough for a banner to have come and gone: the last check of this test allows it six
    // seconds to leave by itself. It must be held back, not spent unseen behind the shop.
    RunFor(6s);
    EXPECT_FALSE(Shown("AchievementBanner")) << "Not over the outfitters' header";
    Tap("OutfitButton");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("What you are wearing"));
    Tap("OutfitDialog/CloseDialogButton");

    CloseShop();
    const Ref<Node> banner = Shown("AchievementBanner");
    ASSERT_TRUE(banner) << "It shows once the player is back in the street";
    EXPECT_TRUE(ShowsText("Regular Customer"));
    for (const char* needed : {"HealthBar", "StaminaBar", "ExperienceBar", "Main/Money", "Main/Gems", "PauseButton"}) {
        // Compares rectangles on the screen, so the check holds for whatever size the bars and the
        // banner are laid out at. OnScreen throws if one of the bars is missing, which would
        // otherwise look like a pass.
        EXPECT_FALSE(banner->Get<ui::Rect>()->ScreenRect().Overlaps(OnScreen(needed)->Get<ui::Rect>()->ScreenRect()))
            << needed;
    }
    Shot("achievement-after-shop");
    EXPECT_TRUE(RunUntil([&] { return !Shown("AchievementBanner"); }, 6s));
}

TEST_F(PlayShop, ABoughtPistolGoesIntoASlot) {
    OpenShopWith(1000);
    Pick("Weapons", "Pistol");
    Tap("BuyButton");
    RunFor(0.5s);
    Shot("shop-slots");
    // The shop calls the slots what the weapon wheel calls them.
    EXPECT_TRUE(ShowsText("Sidearm") && ShowsText("Any"));
    EXPECT_FALSE(ShowsText("Additional") || ShowsText("Universal"));
    // The slot takes the key that draws it from the weapon wheel.
    const int slot = Hero().WeaponController()->WeaponSet.FirstSlotOfType(WeaponSlotTypes::Additional);
    // Slots count from 0 and the digit keys follow each other, so slot 2 is drawn by Digit1 + 2,
    // the key 3. The same sum is used in the wheel below, which is what ties the two screens
    // together.
    TapKey(Key(int(Key::Digit1) + slot));
    RunFor(0.5s);
    CloseShop();
    EXPECT_FALSE(Hero().WeaponController()->WeaponSlotIsEmpty(slot));
    TapKey(Key::Tab);
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Sidearm"));
    TapKey(Key(int(Key::Digit1) + slot));
    RunFor(0.5s);
    EXPECT_EQ(Hero().WeaponController()->CurrentSlotIndex(), slot);
}

TEST_F(PlayShop, TheRobotFormChangesTheHero) {
    StartCity();
    const Ref<Node> usual = Hero().GetNode();
    EXPECT_TRUE(Shown("ElectroShotButtonSlot"));
    BuyAndTakeTheRobotForm();
    Shot("robot-form");
    // The form swaps the whole hero node and not just its mesh, so a reference taken earlier
    // points at the other figure. Code that needs the current one asks Hero() again.
    EXPECT_NE(Hero().GetNode(), usual);
    EXPECT_FALSE(Shown("ElectroShotButtonSlot")) << "The power bar holds the robot's powers, which are none";

    const auto robot = ItemsManager::Find(items::RobotForm).As<GameItemPowerUp>();
    ReopenShop();
    // The shop stops play, and the form's time must stop with it: four seconds of frames here may
    // not cost a single second of the duration.
    const int left = robot->RemainingDuration;
    RunFor(4s);
    EXPECT_EQ(robot->RemainingDuration, left);
    // Shortens the run to seconds. CloseShop uses up about one of the nine, so "05" comes up some
    // three seconds later, and the hero is himself again well inside the eight seconds allowed
    // after that.
    robot->RemainingDuration = 9;
    CloseShop();
    EXPECT_TRUE(RunUntil([&] { return ShowsText("05"); }, 6s));
    // Held from now on, because a lookup by name finds it only while it shows, and the test has to
    // see it go.
    const Ref<Node> timer = OnScreen("PowerUpStatus(Clone)");
    ASSERT_TRUE(RunUntil([&] { return Hero().GetNode() == usual; }, 8s));
    EXPECT_TRUE(RunUntil([&] { return !timer->ActiveInScene(); }, 2.1s));
    EXPECT_TRUE(Shown("ElectroShotButtonSlot")) << "and the hero's again once he is back";

    ReopenShop();
    Pick("Power-ups", "Robot form");
    EXPECT_FALSE(Shown("EquipButton"));
    EXPECT_TRUE(ShowsText("0:00 of 5:00"));
    // Minutes and two-digit seconds: a wait of 125 reads "2:05 to wait". The value is read from
    // the item, since the wait has already been running for a while.
    EXPECT_TRUE(
        ShowsText(fmt::format("{}:{:02} to wait", robot->RemainingCooldawn / 60, robot->RemainingCooldawn % 60)));
    // The wait follows the wall clock and so runs out without play. The cell is tapped again to
    // have the panel drawn anew, and by then the form has its full duration back.
    AdvanceWallClock(600s);
    Tap("Robot form");
    EXPECT_TRUE(Shown("EquipButton"));
    EXPECT_EQ(robot->RemainingDuration, robot->Duration);
}

TEST_F(PlayShop, APowerUpNotYetBoughtSaysHowLongABuyLasts) {
    OpenShopWith(0);
    Pick("Power-ups", "Robot form");
    EXPECT_TRUE(ShowsText("5:00 a buy"));
    EXPECT_FALSE(ShowsText("0:00 of 0:00"));
}

TEST_F(PlayShop, TheRobotFormRunsOnGameTimeOnASlowScreen) {
    StartCity();
    BuyAndTakeTheRobotForm();
    const auto robot = ItemsManager::Find(items::RobotForm).As<GameItemPowerUp>();
    const int start = robot->RemainingDuration;
    const float began = Time::Now();
    // 12 × 30 frames of a twelfth of a second ask for 30 seconds of play. The clock is read on
    // both sides because the claim is about the game time that really passed, whatever a slow
    // frame adds to it.
    for (int frame = 0; frame < 12 * 30; ++frame) RunFrameOf(1s / 12.0f);
    const float ran = Time::Now() - began;
    EXPECT_NEAR(float(start - robot->RemainingDuration), ran, 3.5f);
    // Whole minutes, rounded down: a five-minute form with about 270 seconds left shows 270 / 60 =
    // 4, "4m".
    EXPECT_TRUE(ShowsText(fmt::format("{}m", robot->RemainingDuration / 60)));
}

// Also as it turns on its stand, between the shelves and the panel about it.
TEST_F(PlayShop, TheWholeOfEachVehicleIsInThePreview) {
    OpenShopWith(0);
    const float shelvesEnd = Shown("Shelves")->Get<ui::Rect>()->ScreenRect().Max().x;
    const float infoStart = Shown("Info")->Get<ui::Rect>()->ScreenRect().Min.x;
    for (const char* model : {"Hatchback", "Limousine", "Bicycle", "Tank", "Mech"}) {
        Pick("Vehicles", model);
        RunFor(3s);  // The camera glides to its place.
        const Camera& camera = *PreviewManager::Instance()->PreviewCamera;
        const Ref<Node> stand = PreviewManager::Instance()->ShopObject->FindDescendant("Garage");
        // The extremes start at the opposite ends, so the first corner that lies between the
        // panels replaces both. They are kept over all eight looks, so one turn that sticks out is
        // enough to fail the model.
        float left = infoStart, right = shelvesEnd;
        for (int look = 0; look < 8; ++look, RunFor(0.5s)) {
            Bounds seen = Bounds::Empty();
            for (const auto& part : stand->GetAllInChildren<Renderer>()) seen.Include(part->WorldBounds());
            // Height is judged by one box around all the parts, in shares of the view: the middle
            // of its top must lie below 1 and the middle of its bottom above 0.
            EXPECT_LT(camera.WorldToViewport(seen.Center() + axis::Up * seen.HalfSize().y).y, 1) << model;
            EXPECT_GT(camera.WorldToViewport(seen.Center() - axis::Up * seen.HalfSize().y).y, 0) << model;
            for (const auto& part : stand->GetAllInChildren<MeshRenderer>()) {
                // The mesh's own box is turned along with the model and so fits closer than a
                // world box, which swells as a long vehicle stands askew. The bits of the corner
                // number choose the sides: 5 is binary 101, so the far end in x and z and the near
                // one in y.
                const Bounds& box = part->Shape->Extent;
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 local(corner & 1 ? box.Max.x : box.Min.x, corner & 2 ? box.Max.y : box.Min.y,
                                     corner & 4 ? box.Max.z : box.Min.z);
                    const float at = camera.WorldToScreen(part->GetNode()->PointToWorld(local)).x;
                    left = std::min(left, at);
                    right = std::max(right, at);
                }
            }
        }
        EXPECT_GT(left, shelvesEnd) << model;
        EXPECT_LT(right, infoStart) << model;
        // In the middle of the room between them, as a long one moves the view back.
        EXPECT_NEAR(camera.WorldToScreen(stand->Position()).x, (shelvesEnd + infoStart) / 2,
                    0.04f * (infoStart - shelvesEnd))
            << model;
        Shot(std::string("shop-") + model);
    }
}

TEST_F(PlayShop, ABoughtVehicleStandsInTheGarage) {
    OpenShopWith(1000);
    Pick("Vehicles", "Bicycle");
    EXPECT_TRUE(Shown("Bicycle/ForSale"));
    Tap("BuyButton");
    // Buying a vehicle also makes it the one kept in the garage, so the button already offers the
    // way back.
    EXPECT_EQ(PictureOf("EquipButton"), Shop().ShopIcons.Unequip);
    EXPECT_TRUE(Shown("Bicycle/Owned")) << "At once";
    EXPECT_FALSE(Shown("Bicycle/ForSale"));
    CloseShop();
    PlaceHero(content::city::Garage().At({0, 0, 9}), 0);
    RunFor(3s);
    Shot("garage");
    const auto kept = GarageManager::Instance()->MainRespawner->GetControlledObject();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Get<DrivableVehicle>()->GetVehicleType(), VehicleType::Bicycle);
}

TEST_F(PlayShop, ANewGarageVehicleWaitsUntilNobodyStandsThere) {
    OpenShopWith(3000);
    const auto garage = GarageManager::Instance()->MainRespawner;
    EXPECT_FALSE(garage->GetControlledObject()) << "A new player has none";
    Pick("Vehicles", "Bicycle");
    Tap("BuyButton");
    CloseShop();
    // The hero steps inside only after the shop has closed and a second of play has passed. The
    // bicycle is then the vehicle already in place when the second purchase asks for a swap.
    const content::city::Site inside{content::city::Garage().At({1.4f, 0, 1}), content::city::Garage().Yaw};
    PlaceHero(inside.Position, inside.Yaw);
    RunFor(3s);
    const Ref<Node> bicycle = garage->GetControlledObject();
    ASSERT_TRUE(bicycle);

    Tap("ShopButton");
    RunFor(1s);
    Pick("Vehicles", "Hatchback");
    Tap("BuyButton");
    CloseShop();
    // The profile names the new vehicle at once, while the garage goes on holding the old one. The
    // two differ for as long as somebody is in the way.
    EXPECT_EQ(BaseProfile::ResolveValue("MainVehicle", 0), items::VehicleId(VehicleList::Hatchback));
    RunFor(3s);
    EXPECT_EQ(garage->GetControlledObject(), bicycle) << "Not while the hero stands in the garage";

    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return Distance(HeroPosition(), inside.Position) > 7; }, 3s));
    ReleaseKey(Key::W);
    EXPECT_TRUE(RunUntil(
        [&] {
            // Asked for afresh on each try and checked for null, as the garage may hold nothing
            // for a moment during the swap.
            const Ref<Node> kept = garage->GetControlledObject();
            return kept && kept->Get<DrivableVehicle>()->ModelName() == VehicleList::Hatchback;
        },
        2.2s))
        << "Within a retry or two of its clearing";
    Shot("garage-swapped");
}

TEST_F(PlayShop, TheTurntableIdlesSpinsAtASwipeAndSettles) {
    OpenShopWith(0);
    Tap("Vehicles");
    EXPECT_TRUE(RunUntil([] { return Shop().Links.Background->Tint.A > 0.5f; }, 1s));
    RunFor(2s);
    const auto room = PreviewManager::Instance();
    const Ref<Node> view = room->CamPositionsToTransforms.At(PreviewCameraPositions::Garage);
    // No cell has been tapped, yet the camera stands back by the Hatchback's own extra distance,
    // so opening the shelf has put that model on the stand.
    const float back =
        ItemsManager::Find(items::VehicleId(VehicleList::Hatchback))->PreviewVariables.AdditionalCameraDistance;
    // The direction from the subject to the camera's marked place. An extra distance of 2 puts the
    // camera two units beyond the mark on that same line, which keeps the subject in the middle.
    const Vec3 fromStand = Normalized(view->Position() - view->Find("Subject")->Position());
    EXPECT_THAT(room->PreviewCamera->GetNode()->Position(), IsNear(view->Position() + fromStand * back, 0.05f));
    const auto turnInTenFrames = [&] {
        const Ref<Node> table = room->ItemPositionsToTransforms.At(PreviewItemPositions::Garage);
        const float before = Yaw(table->Forward());
        RunFrames(10);
        // The remainder folds a step across the full circle: from 359.5 to 0.5 the difference is
        // -359, which comes out as 1 and not as a leap.
        return std::abs(std::remainder(Yaw(table->Forward()) - before, 360.0f));
    };
    EXPECT_NEAR(turnInTenFrames(), 1, 0.05f);
    const int finger = Press("Turntable");
    Drag(finger, {60, 0}, 4);
    Release(finger);
    EXPECT_GT(turnInTenFrames(), 5);
    // The swipe's spin dies away, but to the idle pace of one degree in ten frames and not to a
    // standstill.
    RunFrames(100);
    EXPECT_NEAR(turnInTenFrames(), 1, 0.05f);
}

TEST_F(PlayShop, ARifleGoesIntoAUniversalSlotOnceThatIsBought) {
    OpenShopWith(500);
    PlayerInfoManager::SetGems(0);
    Pick("Weapons", "Assault Rifle");
    EXPECT_EQ(Shop().Links.Price->Tint.Packed(), Shop().ShopIcons.NotAvailablePriceColor.Packed());
    EXPECT_THAT(ShownTexts(),
                testing::IsSupersetOf({"Defence Ignorence: 10%", "DamageType: Bullet", "Heavy Rifle Rounds"}));
    PlayerInfoManager::SetMoney(1500);
    Tap("Assault Rifle");
    Tap("BuyButton");
    // The price is asked for as the shop would charge it now, because the rifle may be among the
    // day's sales and the listed price would then be wrong.
    EXPECT_EQ(PlayerInfoManager::Money(), 1500 - ShopManager::SalePrice(*Shop().SelectedItem()));
    for (int slot = 1; slot <= 6; ++slot) {
        // Slot 3 is free for a rifle, while 5 and 6 can be clicked because that is how they are
        // bought. Slots 1, 2 and 4 do not take it.
        EXPECT_EQ(Clickable(fmt::format("WeaponDialog/Row/Slot{}", slot)), slot == 3 || slot >= 5) << slot;
    }

    EXPECT_EQ(PictureOf("Slot5/Item"), Shop().ShopIcons.LockedSlotSprite);
    // A slot still to buy is clickable, but it does not look like one that is free to take the rifle.
    const auto tint = [&](int slot) {
        return Shown(fmt::format("WeaponDialog/Row/Slot{}", slot))->Get<ui::Image>()->Tint.Packed();
    };
    EXPECT_NE(tint(5), tint(3));
    EXPECT_NE(tint(5), tint(1));
    Shot("shop-slot-to-buy");
    Tap("Slot5");
    EXPECT_THAT(ShownTexts(),
                testing::IsSupersetOf({"Buy slot?", "Do you realy want to buy Extra slot 1 for 10 gems?"}));
    // The question is put even to a player without gems, but it cannot be answered with yes. The
    // gems are given only after a no, so the same question is then asked again from the start.
    EXPECT_FALSE(Clickable("YesButton"));
    Tap("NoButton");
    PlayerInfoManager::SetGems(10);
    Tap("Slot5");
    Tap("YesButton");
    EXPECT_LE(PlayerInfoManager::Gems(), 3);
    // Closing the question must not set play going, as the shop is still open behind it.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(tint(5), tint(3));
    Shot("shop-slot-bought");
    // The earlier tap on this slot only bought it. It takes a second one to put the rifle in, and
    // the equip button then takes it out again.
    Tap("Slot5");
    EXPECT_FALSE(StuffManager::WeaponSlotIsEmpty(5));
    Tap("EquipButton");
    EXPECT_TRUE(StuffManager::WeaponSlotIsEmpty(5));
}

TEST_F(PlayShop, TheDummyHoldsAPreviewedRifleByItsForegrip) {
    OpenShopWith(500);
    Pick("Weapons", "Assault Rifle");
    const Ref<Node> dummy = PreviewManager::Instance()->PreviewDummy;
    const Ref<Node> foregrip = dummy->Get<PreviewStuffHelper>()->PreviewWeaponPlaceholder->FindDescendant("Foregrip");
    ASSERT_TRUE(foregrip);
    // Measures the figure's left hand bone against the grip of the model it is holding; both have
    // to be in their final pose, which the wait in Pick allows for.
    EXPECT_LT(Distance(dummy->FindDescendant("hand.L")->Position(), foregrip->Position()), 0.12f);
    Shot("shop-rifle-held");
}

// The rounds come free with the gun, as its first magazine alone would not see out a fight.
TEST_F(PlayShop, ABoughtPistolComesWithAPackOfRoundsAndShootsPastItsFirstMagazine) {
    StartCity();
    StageYard();
    PlayerInfoManager::SetMoney(1000);
    ReopenShop();
    Pick("Weapons", "Pistol");
    Tap("BuyButton");
    RunFor(0.5s);
    const int slot = Hero().WeaponController()->WeaponSet.FirstSlotOfType(WeaponSlotTypes::Additional);
    TapKey(Key(int(Key::Digit1) + slot));
    RunFor(0.5s);
    CloseShop();
    // Exactly the 200 for the pistol is gone, so the pack of rounds has cost nothing.
    EXPECT_EQ(PlayerInfoManager::Money(), 800);

    TapKey(Key::Tab);
    RunFor(0.5s);
    TapKey(Key(int(Key::Digit1) + slot));
    RunFor(1s);
    const Ref<ui::Text> rounds = Hero().WeaponController()->AmmoText;
    // Ten rounds in the magazine and thirty in reserve. With the trigger held, the ten are fired
    // and a reload takes ten from the reserve, which gives the "10 / 20" waited for below.
    EXPECT_EQ(rounds->Content, "10 / 30");
    const int finger = Press("FireButton");
    EXPECT_TRUE(RunUntil([&] { return rounds->Content == "10 / 20"; }, 12s)) << rounds->Content;
    Release(finger);
    Shot("bought-pistol-reloaded");
}

/// Where something shows in the preview, as shares of the view.
Rect2 InThePreview(const Renderer& part) {
    const Bounds box = part.WorldBounds();
    // Starting from the inverted infinities lets the first corner set both ends. The result
    // encloses the whole projected box and so is somewhat larger than the part looks, which makes
    // an overlap check on it strict.
    Vec2 low(Infinity), high(-Infinity);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? box.Max.x : box.Min.x, corner & 2 ? box.Max.y : box.Min.y,
                         corner & 4 ? box.Max.z : box.Min.z};
        const Vec2 seen(PreviewManager::Instance()->PreviewCamera->WorldToViewport(point));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    // The second value is a size and not a corner: from (0.2, 0.3) to (0.5, 0.4) it is (0.3, 0.1).
    return {low, high - low};
}

// Whichever way the turntable faces him, the gun in the hero's hands never shows over one on the wall behind him.
TEST_F(PlayShop, NoGunOnTheWallHangsBehindTheOneInTheHeroesHands) {
    OpenShopWith(0);
    const auto room = PreviewManager::Instance();
    const auto onTheWall = room->ShopObject->Find("GunRack")->GetAllInChildren<Renderer>();
    // Guards the loops below, which would pass without comparing anything if the rack were found
    // empty.
    ASSERT_GE(onTheWall.size(), 8u);
    const Ref<Node> table = room->DummyPositionsToTransforms.At(PreviewDummyPositions::Weaponry);
    for (const char* gun : {"Pistol", "Assault Rifle", "Rocket Launcher", "Blaster"}) {
        Pick("Weapons", gun);
        const auto held =
            room->PreviewDummy->Get<PreviewStuffHelper>()->PreviewWeaponPlaceholder->GetAllInChildren<Renderer>();
        ASSERT_FALSE(held.empty()) << gun;
        for (float yaw = 0; yaw < 360; yaw += 20) {
            // Sets the angle outright instead of waiting for the idle turn, for 18 positions in a
            // full circle. One frame then runs so that the held parts follow the table before
            // their boxes are read.
            table->SetLocalEuler({0, yaw, 0});
            RunFrames(1);
            for (const Ref<Renderer>& part : held) {
                for (const Ref<Renderer>& other : onTheWall) {
                    EXPECT_FALSE(InThePreview(*part).Overlaps(InThePreview(*other)))
                        << gun << " turned to " << yaw << " shows over a gun on the wall";
                }
            }
        }
    }
}

TEST_F(PlayShop, BoughtRoundsAddToWhatFiringLeft) {
    StartCity();
    StageYard();
    Grant(items::AmmoId(AmmoTypes::mm9));
    Grant(items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    ConsumablesManager::Instance()->AddAmmo(AmmoTypes::mm9);
    RunFor(2s);
    // The wait above lets the gun be drawn and the text catch up with the added pack. Any later
    // change in it then means that a shot was fired.
    const std::string loaded = Hero().WeaponController()->AmmoText->Content;
    const int finger = Press("FireButton");
    EXPECT_TRUE(RunUntil([&] { return Hero().WeaponController()->AmmoText->Content != loaded; }, 3s));
    Release(finger);
    RunFor(0.5s);

    PlayerInfoManager::SetMoney(100);
    ReopenShop();
    Pick("Weapons", "Pistol");
    Tap("AmmoButton");
    // Read after the firing, since the purchase has to add to what is left now. With 25 in
    // reserve, a pack of 30 must make 55, both in the panel and in the hero's own display after
    // the shop closes.
    const int reserve = ConsumablesManager::Instance()->GetContainer(AmmoTypes::mm9)->AmmoCount();
    EXPECT_TRUE(ShowsText("AmmoType: Pistol Rounds"));
    EXPECT_TRUE(ShowsText(fmt::format("Current amount: {}", reserve)));
    Tap("BuyButton");
    EXPECT_TRUE(ShowsText(fmt::format("Current amount: {}", reserve + 30)));
    CloseShop();
    EXPECT_THAT(Hero().WeaponController()->AmmoText->Content, testing::HasSubstr(std::to_string(reserve + 30)));
}

TEST_F(PlayShop, AHealthPackIsUsedFromTheShelf) {
    OpenShopWith(500);
    Pick("Supplies", "Large health pack");
    Tap("BuyButton");
    // The hero is still in full health, so there is nothing to use the pack on. His health is cut
    // below and the cell tapped again to bring the button up.
    EXPECT_FALSE(Shown("UseButton"));
    Hero().Health.Current = 0.1f * Hero().Health.Max;
    Tap("Large health pack");
    Tap("UseButton");
    // A tenth of his health plus the pack's 80 points makes nine tenths.
    EXPECT_NEAR(Hero().Health.Current / Hero().Health.Max, 0.9f, 0.01f);
    EXPECT_TRUE(ShowsText("Current amount: 0"));
    EXPECT_FALSE(Shown("UseButton"));
    // Tapped directly and not through CloseShop, whose second of play would go by before the
    // search for the short message begins.
    Tap("CloseShopButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("+80HP"); }, 3s));
}

TEST_F(PlayShop, EachKindOfAmmunitionShowsItsOwnPackOnTheCounter) {
    OpenShopWith(0);
    const Ref<Node> counter = PreviewManager::Instance()->ItemPositionsToTransforms.At(PreviewItemPositions::Counter);
    for (const AmmoTypes kind : content::AllAmmo()) {
        SCOPED_TRACE(content::AmmoName(kind));
        Pick("Ammo", content::AmmoName(kind));
        std::vector<MeshPtr> shown;
        for (const auto& model : counter->GetAllInChildren<MeshRenderer>()) shown.push_back(model->Shape);
        // Exactly one mesh, and the right one: the pack shown for the kind before must have left
        // the counter as well.
        EXPECT_THAT(shown, testing::ElementsAre(content::AmmoMesh(kind)));
    }
}

TEST_F(PlayShop, HatsReplaceEachOtherAndASuitComesOffAgain) {
    OpenShopWith(1000);
    for (const auto& [name, id] : {std::pair{"Cap", items::Cap}, {"Harbour beanie", items::HarbourBeanie}}) {
        Pick("Accessories", name);
        Tap("BuyButton");
        // A hat that is bought is not yet worn; that takes the equip button. The single child
        // checked below shows that the model of the hat before it was removed and not just
        // covered.
        EXPECT_NE(StuffManager::IDInSkinSlot(SkinSlot::Hat), id);
        Tap("EquipButton");
        EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), id);
        EXPECT_EQ(StuffManager::CurrentHelper()->HatPlaceholder->Children().size(), 1u);
    }
    Pick("Weapons", "Laser Visor");
    Shot("shop-visor");
    EXPECT_EQ(Dummy()->GlassPlaceholder->Children().size(), 1u);

    const auto chest = StuffManager::CurrentHelper()->SlotRenderers.BodyRenderer;
    const MeshPtr usual = chest->Shape;
    PlayerInfoManager::SetGems(25);
    Pick("Clothes", "Solar suit");
    Shot("shop-suit");
    EXPECT_FALSE(Logged("has no preview model"));
    Tap("BuyButton");
    Tap("EquipButton");
    EXPECT_NE(chest->Shape, usual);
    Tap("EquipButton");
    EXPECT_EQ(chest->Shape, usual);
}

// A suit stands on the big turntable on a figure of its own, which stays there as it is bought, put on and picked
// again.
TEST_F(PlayShop, ASuitStaysOnShowWhenItIsBoughtWornAndPickedAgain) {
    OpenShopWith(0);
    PlayerInfoManager::SetGems(25);
    const Ref<Node> stand = PreviewManager::Instance()->ItemPositionsToTransforms.At(PreviewItemPositions::Garage);
    // Looks at the stand anew at each call, because buying and equipping may replace the figure
    // that a stored list would hold.
    const auto onShow = [&] { return !stand->GetAllInChildren<Renderer>().empty(); };
    Pick("Clothes", "Solar suit");
    EXPECT_TRUE(onShow());
    for (const char* button : {"BuyButton", "EquipButton"}) {
        Tap(button);
        RunFrames(3);
        EXPECT_TRUE(onShow()) << "after " << button;
    }
    Tap(Shop().Links.Elements->Find("Clothes")->FindDescendant("Solar suit"));
    RunFrames(3);
    EXPECT_TRUE(onShow()) << "picked again";
    Shot("shop-suit-worn");
}

TEST_F(PlayShop, PowersBringTheirButtonsAndAFullRowAsksWhichMakesRoom) {
    OpenShopWith(1000);
    Pick("Powers", "Rope");
    Tap("BuyButton");
    // The first tap on the equip button puts the rope on and the second takes it off. Each time
    // the shop is left, since the button and the ability are what play itself shows.
    for (const bool equipped : {true, false}) {
        Tap("EquipButton");
        CloseShop();
        EXPECT_EQ(bool(Shown("RopeButton")), equipped);
        EXPECT_EQ(Locomotion().useRope, equipped);
        ReopenShop();
        Tap("Rope");
    }

    // With the rope off again, these three fill the row of active powers, so the next one cannot
    // go on without a choice.
    for (const int id : {items::GroundPunch, items::LightningBolt, items::SonicStrike}) Grant(id);
    const auto punch = ItemsManager::Find(items::GroundPunch).As<GameItemAbility>();
    EXPECT_TRUE(punch->Talent->Enabled());
    Tap("Super kick");
    Tap("BuyButton");
    Tap("EquipButton");
    // The power being put on is an active one, so a passive place cannot make room for it. The
    // first active place holds the ground punch, which loses its effect as soon as it is chosen.
    EXPECT_FALSE(Clickable("Passive0"));
    Tap("Active0");
    EXPECT_FALSE(punch->Talent->Enabled());
    EXPECT_TRUE(StuffManager::AlredyEquiped(ItemsManager::Find(items::SuperKick)));
}

/// The corner mark and the ring of a cell, as a player reads them: "for sale", "owned" or "equipped".
TEST_F(PlayShop, ACellTellsOwnedFromEquippedAndFollowsWhatAnotherCellTakesOff) {
    OpenShopWith(1000);
    const auto marks = [&](std::string_view item) {
        const Ref<Node> cell = OnScreen(item);
        const auto shows = [&](std::string_view mark) { return cell->Find(mark)->ActiveInScene(); };
        EXPECT_NE(shows("ForSale"), shows("Owned")) << item;
        // A ring without the owned mark gets words of its own, so that such a cell fails the
        // comparison with a text that says what was seen.
        if (shows("Equipped")) return shows("Owned") ? "equipped" : "equipped, not owned";
        return shows("Owned") ? "owned" : "for sale";
    };
    Tap("Powers");
    RunFrames(3);
    EXPECT_STREQ(marks("Wall climbing"), "equipped");
    EXPECT_STREQ(marks("Rope"), "for sale");
    Shot("shop-marks-powers");
    Tap("Rope");
    Tap("BuyButton");
    RunFrames(2);
    EXPECT_STREQ(marks("Rope"), "owned");
    Tap("EquipButton");
    RunFrames(2);
    EXPECT_STREQ(marks("Rope"), "equipped");
    Tap("Wall climbing");
    Tap("EquipButton");
    RunFrames(2);
    // Taking a power off removes the ring only; the cell must not fall back to being for sale.
    EXPECT_STREQ(marks("Wall climbing"), "owned");

    // A hat takes the one before it off, and that cell's ring goes although it was not the one chosen.
    Tap("Accessories");
    RunFrames(3);
    for (const char* hat : {"Cap", "Harbour beanie"}) {
        Tap(hat);
        Tap("BuyButton");
        Tap("EquipButton");
        RunFrames(2);
    }
    EXPECT_STREQ(marks("Harbour beanie"), "equipped");
    EXPECT_STREQ(marks("Cap"), "owned");
    Shot("shop-marks-hats");
}

TEST_F(PlayShop, FreeWallClimbingIsOnFromTheFirstStartUntilThePlayerTakesItOff) {
    OpenShopWith(0);
    EXPECT_TRUE(Locomotion().EnableClimbWalls);
    Pick("Powers", "Wall climbing");
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_EQ(PictureOf("EquipButton"), Shop().ShopIcons.Unequip);
    Tap("EquipButton");
    CloseShop();
    EXPECT_FALSE(Locomotion().EnableClimbWalls);

    // The choice is kept: a later start gives nothing back.
    Restart();
    StartCity();
    RunFrames(3);
    EXPECT_FALSE(Locomotion().EnableClimbWalls);
    ReopenShop();
    Tap("Wall climbing");
    EXPECT_EQ(PictureOf("EquipButton"), Shop().ShopIcons.Equip);
}

TEST_F(PlayShop, TheDaysTwoSalesAreBadgedAndPriced) {
    OpenShopWith(0);
    ASSERT_EQ(SalesManager::CurrentSales().size(), 2u);
    int badges = 0;
    for (const auto& shelf : Shop().Links.Categories->GetAllInChildren<ShopCategory>()) {
        Tap(shelf->GetNode());
        for (const auto& cell : shelf->Container->GetAllInChildren<ShopItem>()) {
            if (!cell->SaleImage->GetNode()->ActiveInScene()) continue;
            ++badges;
            Tap(cell->GetNode());
            // The panel shows the reduced price as a plain number, while the item keeps its full
            // one, so the two can be compared directly.
            EXPECT_LT(std::stoi(Shop().Links.Price->Content), cell->GameItem->ShopVariables.price);
        }
    }
    // Together with the size of the list above, this shows that each sale is marked on one cell
    // and that no other cell carries a badge.
    EXPECT_EQ(badges, 2);
}

TEST_F(PlayShop, LevelsBlockItemsAndVipCanBeBoughtOnTheSpot) {
    OpenShopWith(10'000);
    PlayerInfoManager::SetGems(200);
    Pick("Powers", "Sonic strike");
    EXPECT_EQ(Label("Blocked/Level")->Content, "5");
    EXPECT_FALSE(Shown("BuyPanel"));

    EXPECT_FALSE(Shown("VipButton"));

    Tap("Meteor swarm");
    EXPECT_EQ(PictureOf("VipButton"), ItemsManager::Find(items::Vip2)->ShopVariables.ItemIcon);
    EXPECT_FALSE(Shown("Blocked/Level")) << "The level is met";
    EXPECT_TRUE(Shown("VipButton/Caption"));
    EXPECT_FALSE(Shown("BuyPanel"));
    // The cup, its words and the key that buys elsewhere all lead to the VIP level that is wanted.
    for (const auto& lead : std::vector<std::function<void()>>{
             [&] { Tap("VipButton"); }, [&] { Tap("VipButton/Caption"); }, [&] { TapKey(engine::Key::Enter); }}) {
        // Picked again each time, because every lead moves the selection to the VIP level. The
        // last one leaves it there, which is what the buy button after the loop relies on.
        Pick("Powers", "Meteor swarm");
        lead();
        EXPECT_EQ(Shop().SelectedItem()->ID, items::Vip2);
    }
    Tap("BuyButton");
    Pick("Powers", "Meteor swarm");
    EXPECT_FALSE(Shown("Blocked"));
    EXPECT_TRUE(Shown("BuyButton"));
}

TEST_F(PlayShop, DeathEmptiesTheSlotsAndLeavesOnlyWhatGemsBought) {
    LaunchToCity();
    Grant(items::Cap);
    Grant(items::Rope);
    Grant(items::SolarSuit);
    DieAndStartAgain();
    // Grant also puts things on, so the slot was filled before the death. The cap goes back on
    // sale as something bought with money, while the suit, which costs gems, stays owned and worn.
    EXPECT_TRUE(StuffManager::SkinSlotIsEmpty(SkinSlot::Hat));
    EXPECT_FALSE(Shown("RopeButton"));

    ReopenShop();
    Pick("Accessories", "Cap");
    EXPECT_TRUE(Shown("BuyPanel"));
    Pick("Clothes", "Solar suit");
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_EQ(PictureOf("EquipButton"), Shop().ShopIcons.Unequip) << "and it is still worn";
}

TEST_F(PlayShop, ASuitStaysOnAcrossStartsForAsLongAsItIsOwned) {
    const auto wearing = [](int suit) {
        // A suit is recognised by the mesh it brings for the body, compared with what the hero's
        // renderer is showing now.
        const auto body = ItemsManager::Find(suit).As<GameItemSuperSuit>()->NewDefaultClotheses.at(int(SkinSlot::Body));
        return StuffManager::CurrentHelper()->SlotRenderers.BodyRenderer->Shape == body->SkinMesh;
    };
    LaunchToCity();
    PlayerInfoManager::SetGems(25);
    ReopenShop();
    Pick("Clothes", "Solar suit");
    Tap("BuyButton");
    Tap("EquipButton");
    CloseShop();
    ASSERT_TRUE(wearing(items::SolarSuit));

    Restart();
    LaunchToCity();
    EXPECT_TRUE(wearing(items::SolarSuit)) << "Gems bought it for good";
    Shot("suit-kept");

    // What money bought is gone with the run, and so is the look.
    Grant(items::MidnightSuit);
    // Puts the second suit on over the first, which takes the first off. After the restart the
    // hero therefore wears neither, although the first one is still owned.
    ASSERT_TRUE(wearing(items::MidnightSuit));
    Restart();
    LaunchToCity();
    EXPECT_FALSE(wearing(items::MidnightSuit));
    EXPECT_FALSE(wearing(items::SolarSuit)) << "It was taken off for the other";
    EXPECT_FALSE(Shop().BoughtAlredy(items::MidnightSuit));
}

TEST_F(PlayShop, AnAdPaysTheFreeGems) {
    LaunchToCity();
    ReopenShop();
    const int before = PlayerInfoManager::Gems();
    Tap("MoreGemsButton");
    EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({"FREE!", "X5"}));
    // Kept while it is on the screen, to see that the offer is closed as soon as it is taken and
    // cannot be taken twice while the ad is pending.
    const auto offer = OnScreen("FreeGemsButton")->Get<ui::Button>();
    Tap("FreeGemsButton");
    EXPECT_FALSE(offer->Interactable);
    Tap("YesButton");
    EXPECT_TRUE(RunUntil([&] { return PlayerInfoManager::Gems() == before + 5; }, 8s));
    RunFor(1s);
    EXPECT_EQ(Time::Scale(), 0) << "Play waits while the shop is open";
}

}  // namespace

TEST_F(PlayShop, ItsButtonsShowTheirKeysAndTheKeysBuyAndEquip) {
    OpenShopWith(1000);
    // The shelves' cells are picked by pointer.
    const auto capless = [&] {
        // Lists controls on the screen that show no key, leaving out the ones the given function
        // accepts, here the cells.
        return ControlsWithoutKeys([](Ref<Node> node) { return bool(node->Get<ShopItem>()); });
    };
    const std::vector<Ref<Node>> tabs = Shop().Links.Categories->Children();
    const auto powers = std::ranges::find(tabs, Shop().Links.Categories->Find("Powers"));
    ASSERT_NE(powers, tabs.end());
    // Tabs answer to the digit keys in their order on the screen: one at index 2 is opened by
    // Digit3. The index is looked up, so the test outlives a new order of shelves.
    TapKey(Key(int(Key::Digit1) + int(powers - tabs.begin())));
    RunFrames(3);
    Tap(Shop().Links.Elements->Find("Powers")->FindDescendant("Rope"));
    RunFor(1s);
    Shot("shop-keys-buy");
    EXPECT_THAT(capless(), testing::IsEmpty());

    TapKey(Key::Enter);
    RunFrames(3);
    const auto rope = ItemsManager::Find(items::Rope);
    ASSERT_TRUE(Shown("EquipButton")) << "Bought";
    // One key does both jobs in turn: the first Enter has only bought the rope, and the next one
    // puts it on.
    EXPECT_FALSE(StuffManager::AlredyEquiped(rope));
    Shot("shop-keys-equip");
    EXPECT_THAT(capless(), testing::IsEmpty());
    TapKey(Key::Enter);
    RunFrames(3);
    EXPECT_TRUE(StuffManager::AlredyEquiped(rope));

    TapKey(Key::O);
    RunFor(0.5s);
    ASSERT_TRUE(Shown("OutfitDialog"));
    EXPECT_TRUE(Shown("Hat/KeyCap"));
    EXPECT_THAT(capless(), testing::IsEmpty());
    TapKey(Key::Escape);
    RunFor(0.5s);
    EXPECT_FALSE(Shown("OutfitDialog"));
    EXPECT_TRUE(Shown("CloseShopButton")) << "Esc shuts the dialog first, then the shop";
}

// A power bought with gems goes on at the next Enter, as one bought with money does; but the panel of an achievement
// that the purchase completes stands over the shop and takes that Enter itself.
TEST_F(PlayShop, AnAchievementThatAPurchaseCompletesTakesTheNextEnterBeforeTheShop) {
    OpenShopWith(0);
    PlayerInfoManager::SetGems(10);
    for (const auto& goal : Scenes::FindAll<Achievement>()) {
        if (goal->achievementName == "Regular Customer") goal->achiveParams.achiveCounter = 9;
    }
    Pick("Power-ups", "Robot form");
    // Held for the later checks, so that they ask about this very item whatever the panel does to
    // the selection in between.
    const Ref<GameItem> robot = Shop().SelectedItem();
    TapKey(Key::Enter);
    RunFor(1s);
    ASSERT_TRUE(ShowsText("Achievment unlocked"));
    Shot("shop-achievement-over-it");
    TapKey(Key::Enter);
    RunFor(1s);
    EXPECT_FALSE(ShowsText("Achievment unlocked"));
    // The Enter that shut the panel must not reach the shop beneath it as well, or the form would
    // be put on unasked. The duration and "Ready" show that the purchase itself went through.
    EXPECT_FALSE(StuffManager::AlredyEquiped(robot));
    EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({"5:00 of 5:00", "Ready"}));
    TapKey(Key::Enter);
    RunFrames(5);
    EXPECT_TRUE(StuffManager::AlredyEquiped(robot));
}
