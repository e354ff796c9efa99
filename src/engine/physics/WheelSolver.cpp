#include "engine/physics/WheelSolver.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int GripIterations = 8;
/// Metres per second: once a pass changes no speed at any tyre by more than this, the grip counts as settled.
constexpr float SettledSpeed = 1e-3f;
/// The tangent of the slip angle at which a tyre gives all its sideways grip.
constexpr float PeakSlip = 0.07f;
/// The cosine of the steepest ground that a wheel stands on.
constexpr float SteepestGround = 0.35f;
/// What is lighter than this share of the vehicle is run over, not driven on.
constexpr float LightestGround = 0.3f;
/// How much stiffer the spring gets once its travel is used up.
constexpr float BumpStopStiffness = 3;
constexpr float TopSpin = 600;  ///< Radians per second.
/// Vehicles probed and solved by one thread at a time.
constexpr std::size_t VehiclesTogether = 2;

/// Adds to an accumulated impulse within its limit, and gives what was really added.
float Accumulate(float& total, float wanted, float limit) {
    const float before = total;
    total = Clamp(total + wanted, -limit, limit);
    return total - before;
}

float SpinInertia(const SprungWheel& wheel) { return std::max(0.01f, wheel.Mass * wheel.Radius * wheel.Radius / 2); }

}  // namespace

std::span<WheelSolver> WheelSolver::Group(PhysicsWorld& world) {
    // Made anew each step, in storage that is kept, so that a step allocates nothing once the vehicles are known.
    // Nothing that a group's solving calls comes back here.
    static thread_local std::vector<WheelSolver> vehicles;
    std::size_t count = 0;
    for (const Ref<SprungWheel>& wheel : world.Wheels) {
        const Ref<RigidBody> owner = wheel->Chassis();
        BodyProxy* body = owner ? PhysicsWorld::ProxyOf(*owner) : nullptr;
        if (!body) continue;
        const auto end = vehicles.begin() + std::ptrdiff_t(count);
        auto vehicle =
            std::find_if(vehicles.begin(), end, [&](const WheelSolver& known) { return known.body == body; });
        if (vehicle == end) {
            if (count == vehicles.size()) vehicles.push_back(WheelSolver(*body));
            vehicle = vehicles.begin() + std::ptrdiff_t(count++);
            vehicle->body = body;
            vehicle->tyres.clear();
        }
        vehicle->tyres.push_back({wheel.Get()});
    }
    return {vehicles.data(), count};
}

std::span<WheelSolver> WheelSolver::SolveAll(PhysicsWorld& world) {
    const std::span<WheelSolver> vehicles = Group(world);
    // Solving one vehicle wakes or pushes only its own body and moves no shape, so it changes no other vehicle's
    // ground, and each can be solved as soon as its own is found.
    FindGround(world, vehicles, true);
    return vehicles;
}

void WheelSolver::FollowAll(PhysicsWorld& world, std::span<WheelSolver> vehicles) {
    FindGround(world, vehicles, false);
}

void WheelSolver::Solve() {
    const bool wasAwake = body->IsAwake();
    if (std::ranges::any_of(tyres, [](const Tyre& tyre) { return tyre.Wheel->MotorTorque != 0; }))
        body->Solver.activate();
    if (!wasAwake) return;

    for (Tyre& tyre : tyres) {
        SprungWheel& wheel = *tyre.Wheel;
        if (wheel.ground) Suspend(tyre);
        const float inertia = SpinInertia(wheel);
        wheel.spin =
            (wheel.spin + wheel.MotorTorque * Time::Step / inertia) / (1 + wheel.SpinDamping * Time::Step / inertia);
        tyre.Inertia = inertia;
        tyre.WheelYield = wheel.Radius * wheel.Radius / inertia;
        tyre.BrakeLimit = std::max(0.0f, wheel.BrakeTorque) * Time::Step;
    }
    for (const Tyre& tyre : tyres) {
        const auto& ground = tyre.Wheel->ground;
        if (!ground) continue;
        body->Solver.applyImpulse(ToBullet(ground->Normal) * tyre.LoadImpulse,
                                  ToBullet(ground->Point) - body->Solver.getCenterOfMassPosition());
    }
    for (int iteration = 0; iteration < GripIterations; ++iteration) {
        float change = 0;
        for (Tyre& tyre : tyres) change = std::max(change, Grip(tyre));
        if (change <= SettledSpeed) break;
    }
    for (const Tyre& tyre : tyres) {
        SprungWheel& wheel = *tyre.Wheel;
        wheel.spin = Clamp(wheel.spin, -TopSpin, TopSpin);
        wheel.spinAngle = Repeat(wheel.spinAngle + wheel.spin * RadToDeg * Time::Step, 360);
    }
}

void WheelSolver::FindGround(PhysicsWorld& world, std::span<WheelSolver> vehicles, bool solve) {
    struct Probe {
        SprungWheel* Wheel;
        Ray Down;
        float Length;
        float Reach;
        bool Listed = true;  ///< Whether the columns along it were all listed.
        std::exception_ptr Failure{};
    };
    // Kept for their memory. Nothing that probing or solving calls comes back here.
    static thread_local std::vector<Probe> kept;
    static thread_local std::vector<std::size_t> keptStarts;
    std::vector<Probe>& probes = kept;
    std::vector<std::size_t>& starts = keptStarts;  ///< Each vehicle's first probe, and one past the last.
    probes.clear();
    starts.clear();
    // The world poses are brought up to date here, as the probes and the solving may only read them.
    for (const WheelSolver& vehicle : vehicles) {
        starts.push_back(probes.size());
        if (!vehicle.body->IsAwake()) continue;
        const Node& chassis = *vehicle.body->Owner->GetNode();
        const Vec3 down = -chassis.Up();
        for (const Tyre& tyre : vehicle.tyres) {
            SprungWheel& wheel = *tyre.Wheel;
            const Ray ray{wheel.GetNode()->Position(), down};
            const float reach = wheel.SuspensionDistance + wheel.Radius;
            probes.push_back({&wheel, ray, reach, reach});
        }
    }
    starts.push_back(probes.size());
    const PhysicsWorld& still = world;
    WorkerPool::For(
        vehicles.size(),
        [&](std::size_t v) {
            WheelSolver& vehicle = vehicles[v];
            const std::span<Probe> own{probes.begin() + std::ptrdiff_t(starts[v]), starts[v + 1] - starts[v]};
            // What has a body seldom lies under a vehicle but its own, and what the probes pass over anyway need not
            // be walked to by each of them. Should this throw, each probe does so again and tells it.
            bool amongMoving = true;
            try {
                Bounds reach = Bounds::Empty();
                LayerMask meets;
                for (const Probe& probe : own) {
                    reach.Include(probe.Down.Origin);
                    reach.Include(probe.Down.PointAt(probe.Reach));
                    meets = meets | still.LayerMeets[probe.Wheel->GetNode()->Layer()];
                }
                amongMoving = !own.empty() && vehicle.MayStandOnMoving(still, reach, meets);
            } catch (...) {
            }
            for (Probe& probe : own) {
                SprungWheel& wheel = *probe.Wheel;
                std::optional<RayHit> ground;
                try {
                    ground = vehicle.FindGround(still, wheel, probe.Down, probe.Reach, probe.Listed, amongMoving);
                } catch (...) {
                    probe.Failure = std::current_exception();
                }
                wheel.ground = std::move(ground);
                wheel.extension = std::max(0.0f, probe.Reach - wheel.Radius);
            }
            if (solve) vehicle.Solve();
        },
        [&](std::size_t v) {
            LogCurrentException("solving the wheels of " + vehicles[v].body->Owner->GetNode()->Path());
        },
        VehiclesTogether);
    for (Probe& probe : probes) {
        if (probe.Failure) {
            try {
                std::rethrow_exception(probe.Failure);
            } catch (...) {
                LogCurrentException("probing the ground under " + probe.Wheel->GetNode()->Path());
            }
        }
        // Found as it would have been, but by a longer way, which listing the columns shortens for the next step.
        if (!probe.Listed) world.ListAlongRay(probe.Down, probe.Length);
    }
}

bool WheelSolver::MayBear(const ShapeProxy& shape, LayerMask meets) const {
    if (shape.Body == body || !meets.Has(shape.Layer)) return false;
    return !shape.Body || shape.Body->Owner->Mass() >= body->Owner->Mass() * LightestGround;
}

bool WheelSolver::MayStandOnMoving(const PhysicsWorld& world, const Bounds& reach, LayerMask meets) const {
    // Well beyond the rounding by which a probe may reach past the end of its ray.
    constexpr float Pad = 0.05f;
    return world.AnyMovingSolidIn({reach.Min - Pad, reach.Max + Pad}, meets,
                                  [&](const ShapeProxy& shape) { return MayBear(shape, meets); });
}

std::optional<RayHit> WheelSolver::FindGround(const PhysicsWorld& world, const SprungWheel& wheel, const Ray& down,
                                              float& reach, bool& listed, bool amongMoving) const {
    NearestHit nearest;
    // Only the layers that the wheel meets, so that trees holding none of them are passed over.
    const LayerMask meets = world.LayerMeets[wheel.GetNode()->Layer()];
    listed = world.VisitAlongListedRay(
        down, reach, amongMoving ? PhysicsWorld::Among::Solids : PhysicsWorld::Among::StillSolids,
        [&](ShapeProxy& shape) {
            if (!MayBear(shape, meets)) return;
            auto hit = CastRay(*shape.Geometry, shape.Pose, down, reach, nearest.Reach());
            if (!hit || -Dot(hit->Normal, down.Direction) < SteepestGround) return;
            hit->Shape = shape.Owner;
            nearest.Offer(*hit, shape.Id);
        },
        meets);
    std::optional<RayHit> ground = nearest.Take();
    if (ground) reach = ground->Distance;
    return ground;
}

void WheelSolver::Suspend(Tyre& tyre) const {
    const SprungWheel& wheel = *tyre.Wheel;
    const Node& chassis = *body->Owner->GetNode();
    const RayHit& ground = *wheel.ground;
    const btVector3 arm = ToBullet(ground.Point) - body->Solver.getCenterOfMassPosition();

    const float compression = wheel.SuspensionDistance + wheel.Radius - ground.Distance;
    const float beyondTravel = std::max(0.0f, compression - wheel.SuspensionDistance);
    const float spring = wheel.Spring * (compression + beyondTravel * BumpStopStiffness);
    // The damper may stop this wheel's share of the body within a step, but never throw it back.
    const float stoppingDamper = 2 / (Yield(arm, ToBullet(ground.Normal)) * float(tyres.size()) * Time::Step);
    const float closing =
        -Dot(body->Owner->Velocity() + Cross(body->Owner->AngularVelocity(), FromBullet(arm)), ground.Normal);
    tyre.LoadImpulse = std::max(0.0f, spring + std::min(wheel.Damper, stoppingDamper) * closing) * Time::Step;

    const Vec3 axle = AngleAxis(wheel.SteerAngle, chassis.Up()) * chassis.Right();
    const Vec3 forward = Normalized(Cross(axle, ground.Normal));
    tyre.Forward = ToBullet(forward);
    tyre.Sideways = ToBullet(Cross(ground.Normal, forward));
    tyre.Arm = arm + ToBullet(chassis.Up() * wheel.ForceHeight);
    tyre.ForwardYield = Yield(tyre.Arm, tyre.Forward);
    tyre.SidewaysYield = Yield(tyre.Arm, tyre.Sideways);
}

float WheelSolver::Yield(const btVector3& arm, const btVector3& direction) const {
    return body->Solver.computeImpulseDenominator(body->Solver.getCenterOfMassPosition() + arm, direction);
}

float WheelSolver::Grip(Tyre& tyre) {
    SprungWheel& wheel = *tyre.Wheel;
    const float inertia = tyre.Inertia;
    const float brakeLimit = tyre.BrakeLimit;
    float change = 0;
    const auto brake = [&] {
        const float braked = Accumulate(tyre.BrakeImpulse, -wheel.spin * inertia, brakeLimit) / inertia;
        wheel.spin += braked;
        change = std::max(change, std::abs(braked) * wheel.Radius);
    };
    brake();
    if (tyre.LoadImpulse <= 0) return change;

    // A wheel that its brake holds does not give way, so the whole slip falls on the body.
    const float rolling = body->Solver.getVelocityInLocalPoint(tyre.Arm).dot(tyre.Forward);
    const float slip = rolling - wheel.spin * wheel.Radius;
    const float bodyYield = tyre.ForwardYield;
    const float wheelYield = tyre.WheelYield;
    const float brakeRoom = (brakeLimit + Sign(slip) * tyre.BrakeImpulse) / wheel.Radius;
    const float held = std::min(std::abs(slip) / bodyYield, brakeRoom);
    const float wanted = -Sign(slip) * (held + (std::abs(slip) - held * bodyYield) / (bodyYield + wheelYield));
    const float along = Accumulate(tyre.ForwardImpulse, wanted, wheel.ForwardGrip * tyre.LoadImpulse);
    body->Solver.applyImpulse(tyre.Forward * along, tyre.Arm);
    wheel.spin -= along * wheel.Radius / inertia;
    change = std::max(change, std::abs(along) * std::max(bodyYield, wheelYield));
    brake();

    // Sideways force grows with the slip angle, so at rest the tyre is rigid and at speed it gives a little.
    const float limit = wheel.SidewaysGrip * tyre.LoadImpulse;
    if (limit <= 0) return change;
    const float give = std::abs(rolling) * PeakSlip / limit;
    const float drift = body->Solver.getVelocityInLocalPoint(tyre.Arm).dot(tyre.Sideways);
    const float across = -(drift + give * tyre.SidewaysImpulse) / (tyre.SidewaysYield + give);
    const float sideways = Accumulate(tyre.SidewaysImpulse, across, limit);
    body->Solver.applyImpulse(tyre.Sideways * sideways, tyre.Arm);
    return std::max(change, std::abs(sideways) * tyre.SidewaysYield);
}

}  // namespace engine
