/*
 * Draws random discounts for the day and tells other code what an item's discount is. Init reads
 * the time of the last draw, and UpdateSales then either draws and stores new sales or loads the
 * stored ones. Both paths fill one process-wide map, which the static lookups read without a
 * manager. A draw filters by catalogue and ownership, so those must be loaded before it.
 */
#include "game/shop/SalesManager.h"

#include "engine/base/ProcessState.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"

using namespace engine;

namespace game {

namespace {

constexpr char LastSalesUpdateKey[] = "SalesUpdateTime";
constexpr char CurrentSalesKey[] = "CurrentSales";
constexpr int BadgePercentages[] = {10, 20, 30};

struct Today {
    SalesManager::Sales Sales;
};

// Leaves out dividers, hidden items, free items and what the player already owns, since a discount
// would mean nothing there.
bool CanGoOnSale(Ref<GameItem> item) {
    const ShopVariables& terms = item->ShopVariables;
    return !terms.isDivision && !terms.HideInShop && terms.price != 0 && !ShopManager::Instance()->BoughtAlredy(item);
}

}  // namespace

Ref<SalesManager> SalesManager::Instance() { return SceneInstance<SalesManager>::GetOrFind(); }

const SalesManager::Sales& SalesManager::CurrentSales() { return ProcessState<Today>().Sales; }

int SalesManager::GetSale(int id) {
    const int* percent = CurrentSales().Find(id);
    return percent ? *percent : 0;
}

SpritePtr SalesManager::GetSaleSprite(int id) const {
    // The shorter of the two lists sets the bound, so a scene with fewer than three badges is not
    // read past its end. An item that is not on sale has 0 percent, which matches no badge.
    for (std::size_t i = 0; i < std::min(std::size(BadgePercentages), SalesSprites.size()); ++i) {
        if (BadgePercentages[i] == GetSale(id)) return SalesSprites[i];
    }
    return {};
}

void SalesManager::Init() {
    if (std::exchange(inited, true)) return;
    lastSalesUpdateTime = BaseProfile::ResolveValue(LastSalesUpdateKey, std::int64_t(0));
    UpdateSales();
}

void SalesManager::UpdateSales() {
    Sales& sales = ProcessState<Today>().Sales;
    if (TimeManager::AnotherDay(lastSalesUpdateTime)) {
        sales = DrawSales();
        // Keeps the start of the local day, not the moment of the draw.
        lastSalesUpdateTime = WallClock::LocalMidnight(WallClock::Now());
        // The sales go before the time. If only the first were kept, the old time would cause
        // another draw; the other way round, old sales could pass for today's.
        BaseProfile::StoreValue(sales, CurrentSalesKey);
        BaseProfile::StoreValue(lastSalesUpdateTime, LastSalesUpdateKey);
    } else {
        sales = BaseProfile::ResolveValue(CurrentSalesKey, Sales{});
    }
    if (!DebugLog) return;
    for (const auto& [id, percent] : sales) {
        // Stored sales can name an item that has since left the catalogue, so the lookup may come
        // back empty.
        if (const auto item = ItemsManager::Find(id))
            Log::Info("{} sale for item {}", percent, item->ShopVariables.Name);
    }
}

SalesManager::Sales SalesManager::DrawSales() const {
    const auto& catalogue = ItemsManager::Instance()->Items;
    std::vector<int> candidates;
    for (const auto& [id, item] : catalogue) {
        // The catalogue's first entry never goes on sale.
        if (id != catalogue.begin()->first && CanGoOnSale(item)) candidates.push_back(id);
    }
    Sales sales;
    // Stops early when candidates run out: with a SalesCount of 2 and one candidate, one item goes
    // on sale. The tests for empty lists also keep Pick from drawing out of nothing.
    while (std::ssize(sales) < SalesCount && !candidates.empty() && !SalesValues.empty()) {
        const int id = Random().Pick(candidates);
        // Removing the drawn id keeps an item from being picked twice.
        RemoveFirst(candidates, id);
        sales.Add(id, Random().Pick(SalesValues));
    }
    return sales;
}

}  // namespace game
