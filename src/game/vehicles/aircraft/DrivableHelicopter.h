#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

class DrivableHelicopter : public ArmedVehicle {
public:
    engine::Ref<engine::Node> MinigunPoint;
    std::vector<engine::Ref<engine::Node>> RocketsPoints;  ///< Used in turn.
    engine::Ref<engine::Node> BigBlade;
    engine::Ref<engine::Node> SmallBlade;
    engine::Ref<engine::Node> AdditionalObstacles;  ///< Shown along with its navigation obstacle.
    float RigidbodyMaxDrag = 1;                     ///< At full rotor speed.

    float CurrentBladesRotateSpeed = 0;  ///< Degrees per step.

    /// True too while nobody flies it.
    bool IsGrounded() const;
    /// Hands it back to gravity: at once on the ground, and in the air once the pilot has jumped clear.
    void Abandon(bool inTheAir);

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    void Drive(engine::Ref<Player> driver) override;
    bool AddObstacle() override;
    void RemoveObstacle() override;

    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;

private:
    void StopHovering();
    void EvacuationTilt();
    void BladesSoundControl(float rotorShare) const;

    engine::Ref<engine::AudioSource> bladesAudioSource;  ///< The first among its children.
    engine::TaskId evacuation{};
    float maxBladeRotateSpeed = 0;
};

/// The detailed part of a helicopter.
class HelicopterSpecific : public VehicleSpecific {
public:
    engine::Ref<engine::Animator> CabinAnimator;  ///< With the bool "EnterIn" and the trigger "Open".
    float GetOutAnimationTime = 0;                ///< Seconds.
};

/// Spins the propellers of a parked aircraft, and keeps the sound on its node playing.
class PlaneBlades : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> Blades;
    float BladesRotateSpeed = 0;  ///< Degrees per step.

    void OnStep() override;
};

}  // namespace game
