#pragma once

#include "game/shop/items/GameItem.h"

namespace game {

enum class BonusTypes { VIP, Money, WeaponSlot };

/// A VIP level, a sum of money or the key to a weapon slot.
class GameItemBonus : public GameItem {
public:
    BonusTypes BonusType = BonusTypes::VIP;
    int BonusValue = 1;

    bool CanBeBought() const override;
    /// By type, or by type and value.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

/// Several items that are granted together.
class GameItemPack : public GameItem {
public:
    using ItemList = std::vector<engine::Ref<GameItem>>;

    ItemList PackedItems;

    /// By a `const ItemList*` to its very list.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

}  // namespace game
