#include "content/characters/Outfit.h"
#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Renderer.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/GarageManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayShop : public CityTest {
public:
    void OpenShopWith(int money) {
        StartCity();
        PlayerInfoManager::SetMoney(money);
        Tap("ShopButton");
        RunFor(1s);
    }

    void Pick(std::string_view category, std::string_view item) {
        Tap(category);
        RunFrames(3);
        Tap(item);
        RunFor(1.5s);
    }

    void CloseShop() {
        Tap("CloseShopButton");
        RunFor(1s);
    }
};

TEST_F(PlayShop, TheDailyBonusIsPaidOnce) {
    LoadScene("Game");
    RunFor(1s);
    Shot("daily-bonus");
    const int before = PlayerInfoManager::Money();
    Tap("CollectBonusButton");
    RunFor(0.5s);
    EXPECT_GT(PlayerInfoManager::Money(), before);
    Restart();
    LoadScene("Game");
    RunFor(1s);
    EXPECT_FALSE(Shown("CollectBonusButton"));
}

TEST_F(PlayShop, EveryShelfOpensAndPlayGoesOnAfterwards) {
    OpenShopWith(500);
    for (const char* shelf :
         {"Powers", "Weapons", "Ammo", "Clothes", "Accessories", "Vehicles", "Supplies", "Power-ups", "Bank"}) {
        Tap(shelf);
        RunFor(1.5s);
        Shot(std::string("shop-") + shelf);
    }
    CloseShop();
    EXPECT_TRUE(Shown("JumpButton"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PlayShop, NothingIsSoldWithoutTheMoney) {
    OpenShopWith(10);
    Pick("Clothes", "Bomber jacket");
    EXPECT_FALSE(Shown("BuyButton"));
}

TEST_F(PlayShop, ABoughtJacketIsWornUntilItIsTakenOff) {
    OpenShopWith(1000);
    const auto chest = Hero().GetNode()->Get<StuffHelper>()->SlotRenderers.BodyRenderer;
    const MeshPtr usual = chest->Shape;
    Pick("Clothes", "Bomber jacket");
    Shot("shop-jacket");
    Tap("BuyButton");
    RunFrames(3);
    EXPECT_LT(PlayerInfoManager::Money(), 1000);
    EXPECT_EQ(chest->Shape, ItemsManager::Find(items::BomberJacket).As<GameItemClothes>()->SkinMesh);
    Tap("EquipButton");
    RunFrames(3);
    EXPECT_EQ(chest->Shape, usual);
}

TEST_F(PlayShop, ABoughtPistolGoesIntoASlot) {
    OpenShopWith(1000);
    Pick("Weapons", "Pistol");
    Tap("BuyButton");
    RunFor(0.5s);
    Shot("shop-slots");
    const int slot = Hero().WeaponController()->WeaponSet.FirstSlotOfType(WeaponSlotTypes::Additional);
    Tap("Slot" + std::to_string(slot));
    RunFor(0.5s);
    CloseShop();
    EXPECT_FALSE(Hero().WeaponController()->WeaponSlotIsEmpty(slot));
}

TEST_F(PlayShop, TheRobotFormChangesTheHero) {
    OpenShopWith(0);
    const Ref<Node> usual = Hero().GetNode();
    PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::Gems, 10);
    Pick("Power-ups", "Robot form");
    Tap("BuyButton");
    RunFrames(3);
    Tap("EquipButton");
    RunFrames(3);
    CloseShop();
    Shot("robot-form");
    EXPECT_NE(Hero().GetNode(), usual);
}

TEST_F(PlayShop, ABoughtVehicleStandsInTheGarage) {
    OpenShopWith(1000);
    Pick("Vehicles", "Bicycle");
    Tap("BuyButton");
    CloseShop();
    PlaceHero(content::city::Garage().At({0, 0, 9}), 0);
    RunFor(3s);
    Shot("garage");
    const auto kept = GarageManager::Instance()->MainRespawner->GetControlledObject();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Get<DrivableVehicle>()->GetVehicleType(), VehicleType::Bicycle);
}

}  // namespace
