#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyProxy;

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
    explicit RigidBody(float mass = 1) : mass(mass) {}

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    /// Each step scales the velocity by max(0, 1 - drag * step). 0 at first; the angular one 0.05.
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value; }
    bool UsesGravity() const { return usesGravity; }
    void SetUsesGravity(bool value);
    /// A kinematic body follows its node and shoves others; forces and velocities do not move it.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    Freeze Frozen() const { return frozen; }
    void SetFrozen(Freeze value);
    /// No body passes through a thin static wall; a continuous one does not pass through other bodies either.
    void SetContinuous(bool value) { continuous = value; }
    /// Radians per second, 7 at first.
    float MaxAngularSpeed() const { return maxAngularSpeed; }
    void SetMaxAngularSpeed(float value) { maxAngularSpeed = value; }

    /// In the node's space. Both follow from the shapes until they are set, and again once reset.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    Vec3 Inertia() const;
    Quat InertiaRotation() const;
    void SetInertia(Vec3 principal, Quat rotation = {});
    void ResetInertia();

    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 value);
    /// Radians per second about the world's axes.
    Vec3 AngularVelocity() const { return angularVelocity; }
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

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnTreeChanged() override;

private:
    friend struct BodyProxy;
    friend class PhysicsWorld;

    /// What waits for the solver.
    struct Pushes {
        Vec3 VelocityChange{};
        Vec3 AngularImpulse{};
        Vec3 AngularVelocityChange{};
    };

    /// Null while it is not live.
    BodyProxy* UpToDateProxy() const;
    void MassChanged();
    void ReclaimColliders();

    float mass;
    float drag = 0;
    float angularDrag = 0.05f;
    float maxAngularSpeed = 7;
    bool usesGravity = true;
    bool kinematic = false;
    bool continuous = false;
    Freeze frozen = Freeze::None;
    std::optional<Vec3> chosenCenter;
    std::optional<Vec3> chosenInertia;
    Quat inertiaRotation{};
    Vec3 velocity{};
    Vec3 angularVelocity{};
    Pushes pushes;
    Transient<std::shared_ptr<BodyProxy>> proxy;
};

}  // namespace engine
