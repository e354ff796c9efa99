#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// Puts a few items on sale for each calendar day.
class SalesManager : public engine::Component {
public:
    /// From item id to the percentage off.
    using Sales = engine::OrderedMap<int, int>;

    int SalesCount = 2;
    std::vector<int> SalesValues{10, 20, 30};     ///< Percent.
    std::vector<engine::SpritePtr> SalesSprites;  ///< The badges for 10, 20 and 30 percent.
    bool DebugLog = false;

    /// Empty when the scene has none.
    static engine::Ref<SalesManager> Instance();
    static const Sales& CurrentSales();
    /// The percentage; 0 for an item that is not on sale.
    static int GetSale(int id);
    /// Empty when the item is not on sale, or at a percentage without a badge.
    engine::SpritePtr GetSaleSprite(int id) const;

    void Init();
    /// Loads today's sales, or draws them on a new day.
    void UpdateSales();

    /// By now the shop has brought up the catalogue and the ownership tables.
    void OnStart() override { Init(); }

private:
    Sales DrawSales() const;

    std::int64_t lastSalesUpdateTime = 0;
    bool inited = false;
};

}  // namespace game
