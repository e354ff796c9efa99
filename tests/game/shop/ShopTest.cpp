/*
 * Checks the shop from buying to wearing, and what of it outlasts a reload. The fixture loads a
 * world with the managers and a small catalogue; loading it again within a test stands for a new
 * start that has only the profile store to go by. Items are looked up by id after each load,
 * because the catalogue is built anew, and the tests watch reserves, skin slots, power slots,
 * sales and power-ups.
 */
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/BaseProfile.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerAbilityManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/world/WorldTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

// Starts at 1, because 0 marks an empty power slot in the loadout.
enum Id { Category = 1, Bullets, Jacket, Hood, Cap, Boost, Power1, Power2, Power3, Power4 };

class ShopTest : public WorldTest {
public:
    // Sales are optional, so the other tests see plain prices that no random discount can change.
    void Load(bool withSales = false) {
        LoadWorld([withSales](Ref<Node> root) {
            root->Add<ShopManager>();
            root->Add<StuffManager>();
            root->Add<ConsumablesManager>();
            if (withSales) root->Add<SalesManager>();
            root->Add<ItemsManager>();
            AddCatalogue(root);
        });
    }

    // The price of 90 is only a starting value; the bullets replace their shop settings as a whole
    // and so lose it.
    template <class T>
    static Ref<T> Add(Ref<Node> root, int id, ItemsTypes type) {
        const auto item = root->AddChild("Item")->Add<T>();
        item->ID = id;
        item->Type = type;
        item->ShopVariables.price = 90;
        return item;
    }

    static void AddCatalogue(Ref<Node> root) {
        Add<GameItem>(root, Category, ItemsTypes::None)->ShopVariables.isDivision = true;
        const auto bullets = Add<GameItemAmmo>(root, Bullets, ItemsTypes::PatronContainer);
        // A pack of 30 for 2 gems. A maximum of 0 does not block the purchase, even with 90 rounds
        // already in the reserve.
        bullets->ShopVariables = {
            .price = 2, .gemPrice = true, .InstantEquip = true, .MaxAmount = 0, .PerStackAmount = 30};
        root->AddChild("Reserve")->Add<JointAmmoContainer>()->GameItemAmmo = bullets;

        const auto jacket = Add<GameItemClothes>(root, Jacket, ItemsTypes::Clothes);
        const auto hood = Add<GameItemAccessory>(root, Hood, ItemsTypes::Accessory);
        const auto cap = Add<GameItemAccessory>(root, Cap, ItemsTypes::Accessory);
        jacket->OccupiedSlots = {SkinSlot::Body};
        // The jacket brings its hood along, and hood and cap compete for the one hat slot.
        jacket->RelatedAccesories = {hood};
        hood->OccupiedSlots = cap->OccupiedSlots = {SkinSlot::Hat};
        // The cap is the only garment priced in gems, which is what lets it outlast a new run.
        cap->ShopVariables.gemPrice = true;

        Add<GameItemPowerUp>(root, Boost, ItemsTypes::PowerUp);
        for (const int id : {Power1, Power2, Power3, Power4}) {
            const auto power = Add<GameItemAbility>(root, id, ItemsTypes::Ability);
            power->IsActive = true;
            // A bare component that starts switched off, so its enabled state shows whether the
            // power holds a slot.
            power->Talent = power->GetNode()->Add<Component>();
            power->Talent->SetEnabled(false);
        }
    }

    static Ref<ShopManager> Shop() { return ShopManager::Instance(); }
    static Ref<GameItem> Item(int id) { return ItemsManager::Find(id); }
    static Ref<GameItemAbility> Power(int id) { return Item(id).As<GameItemAbility>(); }
};

TEST_F(ShopTest, BoughtAmmunitionAddsToWhatIsLeftInTheReserve) {
    Load();
    PlayerInfoManager::SetGems(5);
    const auto reserve = ConsumablesManager::Instance()->GetContainer(AmmoTypes::mm9);
    reserve->SetAmmoCount(90);
    Shop()->Buy(Item(Bullets));
    EXPECT_EQ(reserve->AmmoCount(), 120);
    EXPECT_EQ(PlayerInfoManager::Gems(), 3);
}

TEST_F(ShopTest, ANewRunKeepsOnlyWhatGemsBought) {
    Load();
    Shop()->Give(Item(Jacket));
    Shop()->Give(Item(Cap));
    Shop()->Equip(Item(Cap));
    // Wipes the store but not what gems bought; the load that follows must rebuild wardrobe and
    // purchases from the remainder.
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    Load();
    EXPECT_FALSE(Shop()->BoughtAlredy(Jacket));
    EXPECT_TRUE(Shop()->BoughtAlredy(Cap));
    EXPECT_TRUE(StuffManager::SkinSlotIsEmpty(SkinSlot::Body));
    EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), Cap) << "and it stays where it was put";
}

TEST_F(ShopTest, TakingOffAJacketLeavesTheHatThatReplacedItsHood) {
    Load();
    Shop()->Give(Item(Jacket));
    EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), Hood);
    // Takes the hat slot over from the hood while the jacket stays on.
    Shop()->Equip(Item(Cap));
    // Equipping what is already worn takes it off. The jacket may take along only its own hood,
    // and the slot now holds the cap.
    Shop()->Equip(Item(Jacket));
    EXPECT_TRUE(StuffManager::SkinSlotIsEmpty(SkinSlot::Body));
    EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), Cap);
}

TEST_F(ShopTest, APowerHoldsOneSlotAndWorksWhileItDoes) {
    Load();
    // There are three slots, so the first three powers fill them and the fourth is refused without
    // pushing anything out.
    for (const int id : {Power1, Power2, Power3, Power4}) Shop()->Equip(Item(id));
    EXPECT_FALSE(Power(Power4)->Talent->Enabled()) << "the row was full";

    // Moves Power1 from slot 0 to slot 2. Power3 is pushed out and switched off, and slot 0
    // becomes empty instead of keeping a second entry for Power1.
    PlayerAbilityManager::AddAbility(Power(Power1), 2);
    EXPECT_FALSE(Power(Power3)->Talent->Enabled());
    Load();
    EXPECT_THAT(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers, ElementsAre(0, Power2, Power1));
    // The load created this talent switched off, so restoring the loadout must have switched it
    // on.
    EXPECT_TRUE(Power(Power1)->Talent->Enabled());
}

TEST_F(ShopTest, DamagedStoresDoNotStopTheStart) {
    // The weapon slots have names that do not exist and must be dropped. Only one skin slot is
    // given, and the rest must be filled up to 28. The jacket in the third list is no power, so
    // the first power slot still has to count as free.
    BaseProfile::StoreValue(Loadout{{{"WeaponSlot-1", 5}, {"Slot", 5}}, {{"HatID", Cap}}, {Jacket}, {}}, "Loadout");
    BaseProfile::StoreArray(std::vector<int>{Jacket, Jacket, Hood}, "BoughtItemsKeys");
    // Two values for three keys: the jacket appears twice and keeps its first value of 1, and the
    // hood has none and so counts as not bought.
    BaseProfile::StoreArray(std::vector<int>{1, 7}, "BoughtItemsValues");
    Load();
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    EXPECT_TRUE(loadout.Weapons.empty());
    EXPECT_EQ(loadout.Skin.size(), 28u);
    EXPECT_EQ(loadout.IdIn(SkinSlot::Hat), Cap);
    EXPECT_EQ(PlayerAbilityManager::GetFreeIndexActiveAbilities(), 0);
    EXPECT_EQ(Shop()->GetBIValue(Jacket), 1);
    EXPECT_FALSE(Shop()->BoughtAlredy(Hood));
}

TEST_F(ShopTest, SalesLastForTheDayAndAreExact) {
    Load(true);
    const auto today = SalesManager::CurrentSales();
    EXPECT_EQ(today.size(), 2u);
    // The same two sales must come back after a restart; drawing them again on each start would
    // change them.
    RestartEngine();
    Load(true);
    EXPECT_TRUE(SalesManager::CurrentSales() == today);

    // 30 percent off 90 is exactly 63, with no unit lost to rounding. The load keeps this list
    // because the day has not changed.
    BaseProfile::StoreValue(SalesManager::Sales{{Jacket, 30}}, "CurrentSales");
    Load(true);
    EXPECT_EQ(ShopManager::SalePrice(*Item(Jacket)), 63);
    // On the next day the single sale written above gives way to a fresh pair.
    AdvanceWallClock(24h);
    Load(true);
    EXPECT_EQ(SalesManager::CurrentSales().size(), 2u);
}

TEST_F(ShopTest, APowerUpRunsOutCoolsDownAndRefills) {
    Load();
    const auto boost = Item(Boost).As<GameItemPowerUp>();
    Shop()->Give(boost);
    Shop()->Equip(boost);
    // The effect lasts 60 s: still active after 58 and over after 62. From then on it cools down
    // and cannot be equipped.
    RunFor(58s);
    EXPECT_TRUE(boost->isActive);
    RunFor(4s);
    EXPECT_FALSE(boost->isActive);
    EXPECT_FALSE(Shop()->ItemAvailableForEquip(boost));

    // Only the wall clock moves, not the game time, so the cooldown must go by real time.
    // UpdateItem then notices that it is over and refills the duration.
    AdvanceWallClock(600s);
    boost->UpdateItem();
    EXPECT_EQ(boost->RemainingDuration, 60);
    Shop()->Equip(boost);
    // The power-up was active again just before, but a running effect is not carried into the
    // newly loaded world.
    Load();
    EXPECT_TRUE(StuffManager::ActivePowerUps().empty());
}

}  // namespace
