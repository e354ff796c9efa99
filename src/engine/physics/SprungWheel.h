#pragma once

#include <optional>

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {

/// A wheel with suspension and a slip-based tyre, carrying the nearest body above it. Its node marks the top of the
/// hub's travel, which runs down the body's up axis. It has no shape of its own. Every field may change at any time.
class SprungWheel final : public Component {
public:
    float Radius = 0.35f;             ///< Metres.
    float SuspensionDistance = 0.2f;  ///< Metres of travel, above 0.
    float Spring = 35000;             ///< Newtons per metre of compression from full extension.
    float Damper = 4000;              ///< Newton seconds per metre.
    float Mass = 20;                  ///< Kilograms; only its spin feels it.
    float SpinDamping = 0.25f;        ///< Newton metres per radian per second.
    float ForwardGrip = 1.2f;         ///< The most force along the tyre, as a share of its load.
    float SidewaysGrip = 1.2f;        ///< The same across it.
    float ForceHeight = 0;            ///< Metres above the ground at which the tyre pushes; higher rolls the body less.

    float MotorTorque = 0;  ///< Newton metres, positive forward.
    float BrakeTorque = 0;  ///< Newton metres.
    float SteerAngle = 0;   ///< Degrees, positive to the right.

    /// As of the last step; false while inactive. Triggers and the wheel's own body are no ground.
    bool IsGrounded() const;
    std::optional<RayHit> GroundHit() const;
    /// Positive forward, in the air too.
    float Rpm() const;
    /// The hub in the world, with steering and spin.
    Vec3 HubPosition() const;
    Quat HubRotation() const;
    /// The nearest body above, or at, its node; it carries the wheel. Kept while the tree stays the same.
    Ref<RigidBody> Chassis() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WheelSolver;

    std::optional<RayHit> ground;
    float extension = 0;  ///< Metres that the hub hangs below the node.
    float spin = 0;       ///< Radians per second.
    float spinAngle = 0;  ///< Degrees.
    struct Found {
        Ref<RigidBody> Body;
        std::uint64_t AsOf = 0;  ///< The tree's revision then.
    };
    mutable Transient<Found> chassis;
};

}  // namespace engine
