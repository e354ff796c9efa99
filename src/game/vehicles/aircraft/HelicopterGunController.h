#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

class DrivableHelicopter;

/// A minigun and a rocket launcher that fire where the camera looks, but only in the air.
class HelicopterGunController : public GunMount {
public:
    engine::Ref<RangedWeapon> MinigunPrefab;
    engine::Ref<RangedWeapon> LauncherPrefab;

    void Init(engine::Ref<DrivableVehicle> armedVehicle, engine::Ref<Player> driver) override;

    void OnStep() override;

private:
    void ShootFromWeapon(engine::Ref<RangedWeapon> weapon) const;
    engine::Ref<engine::Node> LauncherPoint() const;
    void LauncherAttackEvent() { ++rocketsFired; }

    engine::Ref<DrivableHelicopter> currentHelicopter;
    engine::Ref<RangedWeapon> minigunInstance;
    engine::Ref<RangedWeapon> launcherInstance;
    std::size_t rocketsFired = 0;
};

}  // namespace game
