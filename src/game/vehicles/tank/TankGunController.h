#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

class DrivableTank;

/// Turns a tank's turret and barrel toward what is under the crosshair, and fires along the barrel.
class TankGunController : public GunMount {
public:
    engine::Ref<RangedWeapon> LauncherPrefab;
    float FirekickForce = 500;         ///< Metres per second of recoil on the turret.
    float RotationTorque = 100;        ///< Newton metres.
    float MainGunSlerpSpeed = 5;       ///< Per second.
    float MaximumAngularVelocity = 1;  ///< Radians per second.
    bool UseLimitsForRotation = true;
    float MaximumRotaitonLimit = 160;  ///< Degrees either way.
    float MinElevationLimit = 10;      ///< Degrees down.
    float MaxElevationLimit = 25;      ///< Degrees up.

    void Init(engine::Ref<DrivableVehicle> armedVehicle, engine::Ref<Player> driver) override;
    void DeInit() override;

    void OnStep() override;
    void OnFrame() override;

private:
    bool HasPower() const;
    void Recoil();

    engine::Ref<DrivableTank> tank;
    engine::Ref<RangedWeapon> tankWeapon;
};

}  // namespace game
