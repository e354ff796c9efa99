#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// A street prop that costs no physics until it is hit hard. It is back in place once its sector has been stashed.
class PseudoDynamicObject : public engine::Component {
public:
    int BodyMass = 100;                       ///< Kilograms.
    float StayImpulse = 1000;                 ///< Newton seconds below which it stands firm.
    float MaxVelocity = 75;                   ///< Metres per second, for its first moments loose.
    engine::Ref<engine::Animator> animation;  ///< Stopped while it is loose. Optional.
    bool IsDebug = false;

    /// Sets it loose, if it is not yet, and gives it these impulses.
    void ReplaceOnDynamic(engine::Vec3 force = {}, engine::Vec3 torque = {});

    void OnCreate() override;
    void OnDisable() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    engine::Routine ClampSpeed();

    engine::Vec3 initialPosition{};
    engine::Quat initialRotation{};
    engine::Ref<engine::RigidBody> ownRigidbody;
};

}  // namespace game
