#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class DrivableVehicle;

/// What the pooled components that drive a car by themselves have in common. One hangs under its car while it drives,
/// and lets go of it when it returns to its pool.
class AiDriver : public engine::Component {
public:
    engine::Ref<engine::AudioSource> EngineAudioSource;  ///< Its own node's when empty; optional.

    virtual void DeInit();
    /// Kilometres per hour.
    float CruiseVel() const { return cruiseVel; }

protected:
    static constexpr float SpeedLimit = 100;  ///< Kilometres per hour.
    static constexpr float StabilizationForce = 1'000'000;
    static constexpr float OnBrakeForceMultiplier = 3;
    static constexpr float SlowUpdatePeriod = 0.5f;

    /// Puts the car on its wheels with the brakes off, and starts the engine's sound.
    void TakeWheel(engine::Ref<DrivableVehicle> car);
    /// In the car's frame, as a unit vector.
    engine::Vec3 ToLocal(engine::Vec3 direction) const;
    void MeasureSpeed();
    /// Whether the throttle works against the car's motion.
    bool IsBraking(float throttle) const;
    /// A force on the body, and a torque that the wheels share.
    void Pull(float force, float motorTorque) const;
    /// Turns the body, and the steering wheels, which turn less at speed. Gives their angle.
    float Steer(float steer, float rotateForce, float maxAngle) const;
    /// Takes the drive off the wheels too.
    void SetBrakes(float torque) const;

    engine::Ref<DrivableVehicle> drivableVehicle;
    engine::Ref<engine::RigidBody> rootBody;
    std::vector<engine::Ref<engine::SprungWheel>> steeringWheels;
    float speed = 0;       ///< Metres per second, forward.
    float cruiseVel = 20;  ///< Kilometres per hour.
    SlowUpdateProc slowUpdateProc;

private:
    std::vector<engine::Ref<engine::SprungWheel>> wheels;
};

}  // namespace game
