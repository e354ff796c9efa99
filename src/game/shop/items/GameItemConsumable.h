#pragma once

#include "engine/base/Enum.h"
#include "game/shop/items/GameItem.h"

namespace game {

enum class ConsumablesTypes { None = -1, SmallHealthPack, MediumHealthPack, LargeHealthPack };
ENGINE_ENUM_MEMBERS(ConsumablesTypes, None, SmallHealthPack, MediumHealthPack, LargeHealthPack)

/// Something that is counted, and used up from the shop's screen.
class GameItemConsumable : public GameItem {
public:
    ConsumablesTypes ConsumablesType = ConsumablesTypes::None;

    virtual void OnUse() {}
    void Init() override;
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

class GameItemHealthPack : public GameItemConsumable {
public:
    /// Restores this size's share of the hero's health and stamina, and tells whether he needed either.
    static bool Apply(ConsumablesTypes size);

    void OnUse() override { Apply(ConsumablesType); }
};

}  // namespace game
