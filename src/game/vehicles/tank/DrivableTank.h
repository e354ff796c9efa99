#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

/// One side of a tank's running gear. The models and the bones go with the wheel of the same index.
struct TankTrack {
    std::vector<engine::Ref<engine::SprungWheel>> WheelColliders;
    std::vector<engine::Ref<engine::Node>> WheelTransforms;
    std::vector<engine::Ref<engine::Node>> TrackBoneTransforms;
    std::vector<engine::Ref<engine::Node>> UselessGearTransforms;  ///< Idlers, which only turn.
    engine::Ref<engine::Renderer> TrackObject;                     ///< Its picture scrolls.
};

class DrivableTank : public ArmedVehicle {
public:
    TankTrack Left;
    TankTrack Right;
    engine::Ref<engine::Node> ExhaustGasPoint;
    engine::Ref<engine::Node> Tower;       ///< The turret: a rigid body on a hinge.
    engine::Ref<engine::Node> MainGun;     ///< The barrel.
    engine::Ref<engine::Node> MainGunOut;  ///< Its muzzle.

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }

protected:
    void OnCollisionSpecific(const engine::Contact& contact) override;
};

}  // namespace game
