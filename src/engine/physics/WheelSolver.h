#pragma once

#include <span>
#include <vector>

#include "engine/physics/Proxies.h"
#include "engine/physics/SprungWheel.h"

namespace engine {

class PhysicsWorld;

/// Adds one step of one body's springs and tyres to its velocity, just before the solver. The tyres are solved
/// together, as impulses within the limits of their grip, which is what lets a parked car stand quite still.
class WheelSolver {
public:
    /// Gives the vehicles, which hold until the next call.
    static std::span<WheelSolver> SolveAll(PhysicsWorld& world);
    /// Probes the ground again once the bodies have moved, so that a wheel's hub and contact, as the game reads them
    /// between steps, belong to the body's present pose and not to the one before the step. Anything that steers by
    /// the suspension, such as an anti-roll bar, would otherwise act a step late and rock the body. The vehicles are
    /// those that solving gave in the same step: nothing in between adds or moves a wheel or a body.
    static void FollowAll(PhysicsWorld& world, std::span<WheelSolver> vehicles);

private:
    struct Tyre {
        SprungWheel* Wheel;
        btVector3 Arm{0, 0, 0};  ///< From the centre of mass to where it pushes.
        btVector3 Forward{0, 0, 0};
        btVector3 Sideways{0, 0, 0};
        /// The yields of the body at `Arm` along `Forward` and `Sideways`, which hold for the whole step.
        float ForwardYield = 0;
        float SidewaysYield = 0;
        float LoadImpulse = 0;
        float ForwardImpulse = 0;
        float SidewaysImpulse = 0;
        float BrakeImpulse = 0;
        /// What the wheel's own settings give, which hold for the whole step.
        float Inertia = 0;
        float WheelYield = 0;
        float BrakeLimit = 0;
    };

    explicit WheelSolver(BodyProxy& body) : body(&body) {}
    /// The wheels of each body.
    static std::span<WheelSolver> Group(PhysicsWorld& world);

    void Solve();
    /// Probes the ground under every tyre of the vehicles that are awake, side by side, one vehicle to a thread, and
    /// solves each vehicle there once its ground is found when `solve` is set.
    static void FindGround(PhysicsWorld& world, std::span<WheelSolver> vehicles, bool solve);
    /// One tyre's probe, which only reads and gives what it found, and whether the columns along it were listed. It
    /// passes over the colliders with bodies unless `amongMoving` is set.
    std::optional<RayHit> FindGround(const PhysicsWorld& world, const SprungWheel& wheel, const Ray& down, float& reach,
                                     bool& listed, bool amongMoving) const;
    /// Whether the vehicle may stand on the collider, for a wheel that meets those layers.
    bool MayBear(const ShapeProxy& shape, LayerMask meets) const;
    /// Whether some collider with a body that it may stand on lies within the reach of its probes.
    bool MayStandOnMoving(const PhysicsWorld& world, const Bounds& reach, LayerMask meets) const;
    void Suspend(Tyre& tyre) const;
    /// Gives the largest change of a speed at the tyre that it made.
    float Grip(Tyre& tyre);
    /// How much a unit impulse there and that way changes the speed there and that way.
    float Yield(const btVector3& arm, const btVector3& direction) const;

    BodyProxy* body;
    std::vector<Tyre> tyres;
};

}  // namespace engine
