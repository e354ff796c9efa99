#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Ties the body on its node to another body, or to the world. The two do not collide with each other.
/// Settings are read each time it is enabled.
class Joint : public Component {
public:
    Ref<RigidBody> Connected;
    Vec3 Anchor{};            ///< The pivot, in this node's space.
    Vec3 Axis = axis::Right;  ///< The hinge or twist axis, in this node's space.

    /// Takes the bodies' present poses as the joint's zero for good, copies included. Call it while building a tree
    /// that will be posed before it is first active; otherwise the first activation does.
    void CaptureRestPose();

    void OnEnable() override;
    void OnDisable() override;
};

/// Turns about one axis.
class HingeJoint final : public Joint {
public:
    /// Degrees from the rest pose.
    float Angle() const;
    /// May change at any time. Without limits it turns freely.
    void SetLimits(float lowDegrees, float highDegrees);
    void ClearLimits();
};

/// A ball joint with a limited twist and swing, and some friction to let limbs come to rest.
class RagdollJoint final : public Joint {
public:
    Vec3 SwingAxis = axis::Forward;  ///< Square to `Axis`.
    float TwistLow = -20;            ///< Degrees about `Axis`.
    float TwistHigh = 20;
    float Swing = 40;       ///< Degrees either way about `SwingAxis`.
    float CrossSwing = 40;  ///< Degrees either way about the third axis.
};

/// Holds two bodies as one.
class WeldJoint final : public Joint {};

}  // namespace engine
