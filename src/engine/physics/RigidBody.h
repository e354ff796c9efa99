#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// What the amount of a push means.
enum class Push {
    Force,           ///< Newtons, for one step.
    Acceleration,    ///< Metres per second squared, for one step.
    Impulse,         ///< Newton seconds.
    VelocityChange,  ///< Metres per second.
};

/// Motion that a body is denied: positions along the world's axes, rotations about its own.
enum class Freeze : unsigned {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Position = 7,
    Rotation = 56,
    All = 63,
};
constexpr Freeze operator|(Freeze a, Freeze b) { return Freeze(unsigned(a) | unsigned(b)); }

/// Lets physics move its node. Its shape is the live colliders at and below the node that no nearer body claims.
/// Writing the node's pose teleports the body and keeps its velocities. Everything can be set while it is inactive,
/// velocities too, and it is usable as soon as it is added, even inside a contact callback.
class RigidBody final : public Component {
public:
    explicit RigidBody(float mass = 1);

    float Mass() const;
    void SetMass(float kilograms);
    /// Each step scales the velocity by max(0, 1 - drag * step). 0 at first; the angular one 0.05.
    float Drag() const;
    void SetDrag(float value);
    float AngularDrag() const;
    void SetAngularDrag(float value);
    bool UsesGravity() const;
    void SetUsesGravity(bool value);
    /// A kinematic body follows its node and shoves others; forces and velocities do not move it.
    bool IsKinematic() const;
    void SetKinematic(bool value);
    Freeze Frozen() const;
    void SetFrozen(Freeze value);
    /// Sweeps the body along each step, so that it cannot pass through thin walls.
    void SetContinuous(bool value);
    /// Radians per second, 7 at first.
    float MaxAngularSpeed() const;
    void SetMaxAngularSpeed(float value);

    /// In the node's space. Both follow from the shapes until they are set, and again once reset.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    Vec3 Inertia() const;
    Quat InertiaRotation() const;
    void SetInertia(Vec3 principal, Quat rotation = {});
    void ResetInertia();

    Vec3 Velocity() const;
    void SetVelocity(Vec3 value);
    /// Radians per second about the world's axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 value);
    Vec3 VelocityAt(Vec3 worldPoint) const;

    // Pushes queue until the solver runs: a velocity set after one does not cancel it. "Local" is the node's space.
    void AddForce(Vec3 amount, Push kind = Push::Force);
    void AddLocalForce(Vec3 amount, Push kind = Push::Force);
    void AddForceAt(Vec3 amount, Vec3 worldPoint, Push kind = Push::Force);
    void AddTorque(Vec3 amount, Push kind = Push::Force);
    void AddLocalTorque(Vec3 amount, Push kind = Push::Force);
    /// Away from the centre, fading to nothing at the radius. `lift` aims it as if the centre were that much lower.
    void AddBlast(float amount, Vec3 center, float radius, float lift = 0, Push kind = Push::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnTreeChanged() override;
};

}  // namespace engine
