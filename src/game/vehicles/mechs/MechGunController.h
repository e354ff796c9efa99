#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

/// Two lasers and a missile launcher that fire where the camera looks.
class MechGunController : public GunMount {
public:
    bool LimitedShotDirections = false;  ///< The lasers fire only in a sector around the mech's -z.
    int PermittedAngleForShooting = 25;  ///< Degrees to either side.
    engine::Ref<RangedWeapon> RangedWeaponPrefab;
    engine::Ref<RangedWeapon> LauncherPrefab;  ///< A `RangeWeaponProjectile`.

    bool DirectionPermittedForShooting(engine::Vec3 shootingDirection) const;

    void Init(engine::Ref<DrivableVehicle> armedVehicle, engine::Ref<Player> driver) override;

    void OnFrame() override;

private:
    void ShootFromRangeWeaponProjectile() const;
    void ShootFromRangedWeapons() const;

    engine::Ref<RangedWeapon> rangedWeapon1;
    engine::Ref<RangedWeapon> rangedWeapon2;
    engine::Ref<RangedWeapon> rangeWeaponProjectile;
};

}  // namespace game
