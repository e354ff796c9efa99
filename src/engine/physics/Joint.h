#pragma once

#include <optional>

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

protected:
    /// Degrees about the joint's own axes: x is `Axis`, z is `Sideways`. A low above its high leaves that turn free.
    struct Limits {
        Vec3 Low{};
        Vec3 High{};
        bool Rubs = false;
    };

    /// The joint's frame in the space of each body's node, without scale.
    struct RestPose {
        Vec3 OwnPosition;
        Quat OwnRotation;
        Vec3 ConnectedPosition;
        Quat ConnectedRotation;
    };

    virtual Limits TurnLimits() const { return {}; }
    virtual Vec3 Sideways() const { return {}; }
    void LimitsChanged();

    std::optional<RestPose> rest;

private:
    friend struct JointProxy;
};

/// Turns about one axis.
class HingeJoint final : public Joint {
public:
    bool Rubs = false;  ///< With some friction, like a limb's, to let it come to rest. Read when enabled.

    /// Degrees from the rest pose.
    float Angle() const;
    /// May change at any time. Without limits it turns freely.
    void SetLimits(float lowDegrees, float highDegrees);
    void ClearLimits() { SetLimits(1, -1); }

private:
    Limits TurnLimits() const override { return {{low, 0, 0}, {high, 0, 0}, Rubs}; }

    float low = 1;
    float high = -1;
};

/// A ball joint with a limited twist and swing, and some friction to let limbs come to rest.
class RagdollJoint final : public Joint {
public:
    Vec3 SwingAxis = axis::Forward;  ///< Square to `Axis`.
    float TwistLow = -20;            ///< Degrees about `Axis`.
    float TwistHigh = 20;
    float Swing = 40;       ///< Degrees either way about `SwingAxis`.
    float CrossSwing = 40;  ///< Degrees either way about the third axis, below 90.

private:
    Limits TurnLimits() const override {
        return {{TwistLow, -CrossSwing, -Swing}, {TwistHigh, CrossSwing, Swing}, true};
    }
    Vec3 Sideways() const override { return SwingAxis; }
};

/// Holds two bodies as one.
class WeldJoint final : public Joint {};

}  // namespace engine
