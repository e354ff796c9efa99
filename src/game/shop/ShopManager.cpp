/*
 * Brings up the shop, keeps what the player owns and carries out purchases. Ownership lives in two
 * process-wide tables, one for money and one for gems, which are loaded from the profile at
 * start-up and written back together after a change. Buy takes the price and passes the item to
 * Give, which raises the owned amount, may equip the item, runs its OnBuy and saves. Buy does not
 * ask whether the purchase is allowed, so callers first use EnoughMoneyToBuyItem and
 * ItemAvailableForBuy.
 */
#include "game/shop/ShopManager.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/bonuses/DailyBonusesManager.h"
#include "game/shop/equipment/PlayerAbilityManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/shop/screen/ShopInfoPanelManager.h"
#include "game/world/GameEventManager.h"

using namespace engine;

namespace game {

// Start-up, ownership and trade. The screen is in ShopManagerScreen.cpp.

namespace {

constexpr char PreviewRoomScene[] = "ShopRoom";
constexpr char BIKeysArrayName[] = "BoughtItemsKeys";
constexpr char BIValuesArrayName[] = "BoughtItemsValues";
constexpr char CoinsPrefix[] = "";
constexpr char GemsPrefix[] = "Gems";

using Table = ShopManager::OwnershipTable;

// Process-wide, so the tables outlive the scene and its ShopManager. A new manager therefore loads
// them again before it relies on them.
struct Belongings {
    Table Coins;
    Table Gems;
};

Table& TableFor(bool gems) { return gems ? ShopManager::BoughtItemsGems() : ShopManager::BoughtItemsCoins(); }

/// Counts are always in the money table, as that is where the containers look. What costs nothing goes with what gems
/// bought, which a new run leaves alone: in the money table the run took back the free wall climbing every time.
Table& TableOf(Ref<GameItem> item) {
    if (item.Is<GameItemAmmo>() || item.Is<GameItemConsumable>()) return TableFor(false);
    return TableFor(item->ShopVariables.gemPrice || item->ShopVariables.price == 0);
}

// Chooses the wallet, not the table. A free item without gemPrice is recorded in the gems table by
// TableOf, yet its price of 0 comes out of money.
PlayerInfoType CurrencyOf(const GameItem& item) {
    return item.ShopVariables.gemPrice ? PlayerInfoType::Gems : PlayerInfoType::Money;
}

Table LoadTable(const std::string& prefix) {
    const auto ids = BaseProfile::ResolveArray<int>(prefix + BIKeysArrayName);
    const auto amounts = BaseProfile::ResolveArray<int>(prefix + BIValuesArrayName);
    Table table;
    // Pairs the arrays by index up to the shorter one, and the first of two equal ids wins. Ids 5,
    // 5, 7 with amounts 1, 2, 3 load as 5 with 1 and 7 with 3; two entries for three ids then
    // bring the warning below.
    for (std::size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i) {
        if (!table.Contains(ids[i])) table.Add(ids[i], amounts[i]);
    }
    if (table.size() != ids.size())
        Log::Warning("The stored table {}{} is damaged; loading what is sound", prefix, BIKeysArrayName);
    return table;
}

void SaveTable(const Table& table, const std::string& prefix) {
    std::vector<int> ids;
    std::vector<int> amounts;
    // One loop fills both lists, so an id and its amount share an index, as LoadTable expects.
    for (const auto& [id, amount] : table) {
        ids.push_back(id);
        amounts.push_back(amount);
    }
    BaseProfile::StoreArray(ids, prefix + BIKeysArrayName);
    BaseProfile::StoreArray(amounts, prefix + BIValuesArrayName);
}

}  // namespace

Ref<ShopManager> ShopManager::Instance() { return SceneInstance<ShopManager>::GetOrFind(); }

void ShopManager::Init() {
    if (inited) return;
    SceneInstance<ShopManager>::Set(this);
    // Asked before the equipment comes up, because equipping something may store a loadout and the
    // player would no longer look new.
    const bool firstStart = !PlayerStoreProfile::HasStoredLoadout();
    Scenes::LoadAlongside(PreviewRoomScene);
    ItemsManager::Instance()->Init();
    StuffManager::Instance()->Init();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
    if (Links.InfoPanelManager) Links.InfoPanelManager->Init();
    // Must come after the catalogue and before the free abilities: BoughtAlredy reads these
    // tables, and a later load would wipe out what TakeFreeAbilities has just added.
    LoadBI();
    if (firstStart) TakeFreeAbilities();
    if (const auto dailyBonus = DailyBonusesManager::Instance()) dailyBonus->Init();
    // Until this is set, GetBIValue and SetBIValue load the tables afresh on each call.
    inited = true;
    FillShopStuffDictionary();
}

void ShopManager::TakeFreeAbilities() {
    // A new player expects a power that costs nothing and needs no level to work without a visit to the shop.
    bool taken = false;
    for (const auto& [id, item] : ItemsManager::Instance()->Items) {
        const auto ability = item.As<GameItemAbility>();
        const auto& offer = item->ShopVariables;
        // The price must be 0 and the required level at most 1, with no VIP level. The ownership
        // test keeps an ability that is already in the table from being granted again.
        if (!ability || offer.isDivision || offer.HideInShop || offer.price != 0 || offer.playerLvl > 1 ||
            offer.VipLvl > 0 || !item->CanBeBought() || BoughtAlredy(item))
            continue;
        TableOf(item)[id] += offer.PerStackAmount;
        StuffManager::Instance()->EquipAbility(ability);
        taken = true;
    }
    // One save after the loop covers all the grants; without a grant nothing is written.
    if (taken) SaveBI();
}

Table& ShopManager::BoughtItemsCoins() { return ProcessState<Belongings>().Coins; }

Table& ShopManager::BoughtItemsGems() { return ProcessState<Belongings>().Gems; }

void ShopManager::ClearBI(bool coinsOnly) {
    // Clearing the ids is enough. LoadTable stops at the shorter array, so amounts left behind are
    // ignored and cause no warning.
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray(std::string(GemsPrefix) + BIKeysArrayName);
}

std::vector<int> ShopManager::StoredItemIds() {
    std::vector<int> ids;
    for (const char* prefix : {CoinsPrefix, GemsPrefix}) {
        // Reads the profile instead of the tables in memory, which may differ from it after
        // ClearBI.
        for (const auto& [id, amount] : LoadTable(prefix)) ids.push_back(id);
    }
    return ids;
}

void ShopManager::LoadBI() {
    BoughtItemsCoins() = LoadTable(CoinsPrefix);
    BoughtItemsGems() = LoadTable(GemsPrefix);
}

void ShopManager::SaveBI() const {
    SaveTable(BoughtItemsCoins(), CoinsPrefix);
    SaveTable(BoughtItemsGems(), GemsPrefix);
}

void ShopManager::SavePlayerInfo() const {
    if (ShowDebug) Log::Info("Saving player info");
    SaveBI();
}

int ShopManager::GetBIValue(int id, bool inGems) {
    // Before Init has finished, memory may be empty or still hold an earlier scene's tables.
    if (!inited) LoadBI();
    const int* amount = TableFor(inGems).Find(id);
    return amount ? *amount : 0;
}

void ShopManager::SetBIValue(int id, int value) {
    if (!inited) LoadBI();  // Or the last scene's tables would be stored.
    // Always the money table, which is where TableOf puts ammunition and consumables. An id that
    // is not there yet gets an entry.
    BoughtItemsCoins()[id] = value;
    SaveBI();
}

void ShopManager::DeleteFromBI(int id, bool fromGems) {
    TableFor(fromGems).Remove(id);
    SaveBI();
}

// Looks for an entry, not for a positive amount. A consumable used up to 0 still counts as bought.
bool ShopManager::BoughtAlredy(Ref<GameItem> item) const { return item && TableOf(item).Contains(item->ID); }

bool ShopManager::BoughtAlredy(int id) const { return BoughtAlredy(ItemsManager::Find(id)); }

void ShopManager::Give(Ref<GameItem> item, bool onBuy) {
    // An item limited to one is not granted twice. Other limits are not tested here but in
    // ItemAvailableForBuy.
    if (!item || (BoughtAlredy(item) && item->ShopVariables.MaxAmount == 1)) return;
    if (const auto ammo = item.As<GameItemAmmo>()) {
        // Shots and pickups have changed only the container, which is about to reload from the table.
        const auto container = ConsumablesManager::Instance()->GetContainer(ammo->AmmoType);
        // Takes the live count over before the stack is added. If the table says 30, the container
        // is down to 12 and a stack is 10, the table goes to 12 and then to 22; without this step
        // it would say 40 and give back the spent rounds.
        if (container) TableOf(item)[item->ID] = container->AmmoCount();
    }
    TableOf(item)[item->ID] += item->ShopVariables.PerStackAmount;
    // Passing true for equipOnly means that a grant never takes off an item that is already on.
    if (item->ShopVariables.InstantEquip || StuffManager::Instance()->CanEquipInstantly(item, onBuy)) Equip(item, true);
    // Runs after the table has the new amount, since the ammunition container reloads from it.
    item->OnBuy();
    SavePlayerInfo();
    UpdateInfo();
}

void ShopManager::Buy(Ref<GameItem> item) {
    item = OrSelected(item);
    if (!item) return;
    if (ShowDebug) Log::Info("try buy item {}", item->GetNode()->Name());
    // The wallet stores only what grows; a purchase stores the price too, and with the goods, so that a process that
    // dies at any moment neither keeps the money nor loses what it paid for.
    const BaseProfile::WriteAtOnce purchase;
    const auto wallet = PlayerInfoManager::Instance();
    wallet->SetInfoValue(CurrencyOf(*item), wallet->GetInfoValue(CurrencyOf(*item)) - SalePrice(*item));
    GameEventManager::Instance()->Event.GetShopEvent();
    Give(item, true);
    // Has to happen while `purchase` is still in scope, so that the new balance is written along
    // with the goods.
    wallet->SaveAllInfoValues();
}

void ShopManager::Equip(Ref<GameItem> item, bool equipOnly) {
    StuffManager::Instance()->EquipItem(OrSelected(item), equipOnly);
    UpdateInfo();
}

void ShopManager::Use() {
    const auto consumable = SelectedItem().As<GameItemConsumable>();
    const auto container =
        consumable ? ConsumablesManager::Instance()->GetContainer(consumable->ConsumablesType) : nullptr;
    // Stops at 0, so the count cannot turn negative. An empty selection or one that is not a
    // consumable ends here too.
    if (!container || container->ConsumablesCount() < 1) return;
    consumable->OnUse();
    container->SetConsumablesCount(container->ConsumablesCount() - 1);
    // The container holds the live count, so it is lowered first and then copied to the table.
    container->SaveConsumable();
    UpdateInfo();
}

int ShopManager::SalePrice(const GameItem& item) {
    // Multiplies in 64 bits, as a high price times 100 could overflow an int. The division rounds
    // down in the buyer's favour: 99 at 30 percent off is 6930 / 100, so 69.
    return int(std::int64_t(item.ShopVariables.price) * (100 - SalesManager::GetSale(item.ID)) / 100);
}

bool ShopManager::EnoughMoneyToBuyItem(Ref<GameItem> item) const {
    item = OrSelected(item);
    // Compares with the discounted price in the item's own currency, the same sum that Buy takes.
    return item && PlayerInfoManager::Instance()->GetInfoValue(CurrencyOf(*item)) >= SalePrice(*item);
}

bool ShopManager::ItemAvailableForBuy(Ref<GameItem> item) const {
    item = OrSelected(item);
    if (!item) return false;
    const ShopVariables& terms = item->ShopVariables;
    // For an owned item only the amount and CanBeBought count; the level and VIP terms apply to a
    // first purchase.
    if (const int* owned = TableOf(item).Find(item->ID)) {
        // A MaxAmount of 0 means no limit, and 1 means a single purchase. With a limit of 100 and
        // stacks of 10, an owner of 80 may buy, as 90 is below 100. The 64-bit sum cannot
        // overflow.
        const bool roomForMore = terms.MaxAmount > 1 && std::int64_t(*owned) + terms.PerStackAmount < terms.MaxAmount;
        return (terms.MaxAmount == 0 || roomForMore) && item->CanBeBought();
    }
    return terms.playerLvl <= PlayerInfoManager::Level() && terms.VipLvl <= PlayerInfoManager::VipLevel() &&
           item->CanBeBought();
}

bool ShopManager::ItemAvailableForEquip(Ref<GameItem> item) const {
    item = OrSelected(item);
    // BoughtAlredy comes first because it is false for an empty item, which guards the accesses
    // after it. Items with InstantEquip are left out, as Give has already put them on.
    return BoughtAlredy(item) && !item->ShopVariables.InstantEquip && item->CanBeEquiped();
}

}  // namespace game
