#pragma once

#include "game/shop/items/GameItem.h"

namespace game {

/// A vehicle for the garage.
class GameItemVehicle : public GameItem {
public:
    engine::Ref<engine::Node> VehiclePrefab;

    /// The catalogue's best.
    static float MaxSpeed();
    static float MaxAcceleration();

    void Init() override;
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

}  // namespace game
