#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr float SleepSpeed = 0.12f;        ///< Metres per second.
constexpr float SleepAngularSpeed = 0.3f;  ///< Radians per second.
constexpr float TopSpeed = 400;
constexpr float SmallestMass = 1e-4f;

/// 1 for each axis that is free, of the three that start at this flag.
Vec3 FreeAxes(Freeze frozen, Freeze first) {
    const auto isFree = [&](int i) { return float((unsigned(frozen) & unsigned(first) << i) == 0); };
    return {isFree(0), isFree(1), isFree(2)};
}

float VolumeOf(const Shape& shape) {
    const Vec3 size = shape.BoundsAt(btTransform::getIdentity()).Size();
    return size.x * size.y * size.z;
}

bool Differ(const btTransform& a, const btTransform& b) {
    constexpr float Noise = 1e-3f;
    return a.getOrigin().distance2(b.getOrigin()) > Noise * Noise ||
           Angle(FromBullet(a.getRotation()), FromBullet(b.getRotation())) > 0;
}

}  // namespace

BodyProxy::BodyProxy(RigidBody& owner) : Owner(&owner) {
    Solver.setFlags(BT_DISABLE_WORLD_GRAVITY);
    Solver.setSleepingThresholds(SleepSpeed, SleepAngularSpeed);
}

btTransform BodyProxy::MassFrame() const {
    const bool turnsFreely = FreeAxes(Owner->frozen, Freeze::RotationX) == Vec3(1);
    return ToBullet(Center, turnsFreely ? Owner->inertiaRotation : Quat{});
}

void BodyProxy::ComputeMass(const btTransform& nodePose) {
    float volume = 0;
    Vec3 moment{};
    for (const ShapeProxy* shape : solids) {
        volume += VolumeOf(*shape->Geometry);
        moment += shape->Geometry->BoundsAt(nodePose.inverseTimes(shape->Pose)).Center() * VolumeOf(*shape->Geometry);
    }
    Center = Owner->chosenCenter ? *Owner->chosenCenter * Owner->GetNode()->Scale()
             : volume > 0        ? moment / volume
                                 : Vec3(0);

    // Each shape counts as the box around it, which is near enough and errs on the steady side.
    Inertia = volume > 0 ? Vec3(0) : Vec3(Owner->mass);
    coreRadius = 0;
    for (const ShapeProxy* shape : solids) {
        const Bounds box = shape->Geometry->BoundsAt(nodePose.inverseTimes(shape->Pose));
        const Vec3 offset = box.Center() - Center;
        const Vec3 spread = box.Size() * box.Size() / 12.0f + offset * offset;
        const float share = Owner->mass * VolumeOf(*shape->Geometry) / volume;
        Inertia += share * Vec3(spread.y + spread.z, spread.x + spread.z, spread.x + spread.y);
        const Vec3 depth = box.HalfSize() - glm::abs(offset);
        coreRadius = std::max({coreRadius, std::min({depth.x, depth.y, depth.z}) / 2, 0.01f});
    }
    Inertia = glm::max(Owner->chosenInertia.value_or(Inertia), Vec3(SmallestMass));
}

void BodyProxy::Rebuild() {
    const Node& node = *Owner->GetNode();
    knownPosition = node.Position();
    knownRotation = node.Rotation();
    const btTransform nodePose = ToBullet(knownPosition, knownRotation);
    Depth = 0;
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) ++Depth;

    solids = Shapes;
    // A shape that only queries see meets nothing, so it weighs nothing either: it may hang off a body, as a walker's
    // legs do for the camera, without moving its centre of mass.
    std::erase_if(solids, [](const ShapeProxy* shape) { return shape->Trigger || shape->Layer == QueryOnlyLayer; });
    ComputeMass(nodePose);
    const btTransform pose = nodePose * MassFrame();
    BuildCompound(pose);
    SetSolverUp(pose);
    Moved = Reshaped = false;
}

void BodyProxy::BuildCompound(const btTransform& pose) {
    while (Compound.getNumChildShapes() > 0) Compound.removeChildShapeByIndex(Compound.getNumChildShapes() - 1);
    children.clear();
    for (const ShapeProxy* shape : solids) {
        Compound.addChildShape(pose.inverseTimes(shape->Pose), shape->Geometry->Solid.get());
        children.push_back(shape->Geometry);
    }
    Compound.recalculateLocalAabb();
    // A lone shape around the centre of mass is handed over as it is, which spares the solver the compound's detour on
    // every contact.
    const bool alone = solids.size() == 1 && !Differ(Compound.getChildTransform(0), btTransform::getIdentity());
    Solver.setCollisionShape(alone ? solids.front()->Geometry->Solid.get() : &Compound);
}

void BodyProxy::SetSolverUp(const btTransform& pose) {
    const bool kinematic = Owner->kinematic;
    Solver.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                             (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    // Bullet reads an inertia of 0 as an axis that cannot turn.
    Solver.setMassProps(kinematic ? 0 : std::max(Owner->mass, SmallestMass),
                        ToBullet(kinematic ? Vec3(0) : Inertia * FreeAxes(Owner->frozen, Freeze::RotationX)));
    Solver.setLinearFactor(ToBullet(FreeAxes(Owner->frozen, Freeze::PositionX)));
    Solver.setWorldTransform(pose);
    Solver.setInterpolationWorldTransform(pose);
    Solver.updateInertiaTensor();
    Solver.forceActivationState(ACTIVE_TAG);
    Solver.setDeactivationTime(0);
}

bool BodyProxy::FollowNode() {
    Moved = false;
    const Node& node = *Owner->GetNode();
    const btTransform pose = ToBullet(node.Position(), node.Rotation()) * MassFrame();
    bool changed = node.Position() != knownPosition || node.Rotation() != knownRotation;
    if (changed) {
        knownPosition = node.Position();
        knownRotation = node.Rotation();
        Solver.setWorldTransform(pose);
        Solver.setInterpolationWorldTransform(pose);
        Solver.updateInertiaTensor();
    }
    for (int i = 0; i < std::ssize(solids); ++i) {
        const btTransform local = pose.inverseTimes(solids[i]->Pose);
        if (!Differ(local, Compound.getChildTransform(i))) continue;
        Compound.updateChildTransform(i, local);
        changed = true;
        // A lone shape that has left the centre of mass needs the compound after all.
        Reshaped |= Solver.getCollisionShape() != &Compound;
    }
    if (changed) Solver.activate(true);
    return changed;
}

void BodyProxy::BeginStep() {
    const RigidBody::Pushes pushes = std::exchange(Owner->pushes, {});
    centerBeforeStep = FromBullet(Solver.getCenterOfMassPosition());
    if (!IsAwake()) return;

    Vec3 velocity = Owner->velocity + pushes.VelocityChange;
    if (Owner->usesGravity) velocity += Physics::Gravity * Time::Step;
    velocity *= std::max(0.0f, 1 - Owner->drag * Time::Step) * FreeAxes(Owner->frozen, Freeze::PositionX);

    Vec3 spin = Owner->angularVelocity + pushes.AngularVelocityChange +
                FromBullet(Solver.getInvInertiaTensorWorld() * ToBullet(pushes.AngularImpulse));
    spin = knownRotation * (Inverse(knownRotation) * spin * FreeAxes(Owner->frozen, Freeze::RotationX));
    spin *= std::max(0.0f, 1 - Owner->angularDrag * Time::Step);

    Solver.setLinearVelocity(ToBullet(ClampLength(velocity, TopSpeed)));
    Solver.setAngularVelocity(ToBullet(ClampLength(spin, Owner->maxAngularSpeed)));
}

void BodyProxy::StopAtWalls() {
    if (!IsAwake() || solids.empty()) return;
    const Vec3 way = FromBullet(Solver.getCenterOfMassPosition()) - centerBeforeStep;
    const float length = Length(way);
    if (length <= 2 * coreRadius) return;

    // Only a core well inside the body is swept: it ends up touching, and the next step makes a proper contact.
    PhysicsWorld& world = PhysicsWorld::Get();
    const Ray path{centerBeforeStep, way / length};
    Bounds swept = Bounds::Around(centerBeforeStep, Vec3(2 * coreRadius));
    swept.Include(Bounds::Around(centerBeforeStep + way, Vec3(2 * coreRadius)));
    float free = length;
    world.VisitInBounds(swept, PhysicsWorld::Among::Solids, [&](ShapeProxy& other) {
        if (other.Body == this || (other.Body && !Owner->continuous) || !world.MayMeet(*solids.front(), other)) return;
        const auto hit = CastSphere(*other.Geometry, other.Pose, path, coreRadius, length);
        if (hit && hit->Distance > 0 && Dot(hit->Normal, path.Direction) < -0.1f) free = std::min(free, hit->Distance);
    });
    Solver.getWorldTransform().setOrigin(ToBullet(path.Origin + path.Direction * free));
}

void BodyProxy::WriteBack() {
    Travel = {};
    if (Owner->kinematic) return;
    Owner->velocity = IsAwake() ? FromBullet(Solver.getLinearVelocity()) : Vec3(0);
    Owner->angularVelocity = IsAwake() ? FromBullet(Solver.getAngularVelocity()) : Vec3(0);
    // A sleeper's node has only moved if a body above has dragged it along.
    if (!IsAwake() && !Moved) return;

    Node& node = *Owner->GetNode();
    const btTransform pose = Solver.getWorldTransform() * MassFrame().inverse();
    const bool turns =
        Owner->angularVelocity != Vec3(0) || Moved || FreeAxes(Owner->frozen, Freeze::RotationX) != Vec3(0);
    if (turns) node.SetRotation(FromBullet(pose.getRotation()));
    if (!HangsFromParent) {
        Travel = FromBullet(pose.getOrigin()) - knownPosition;
        node.SetPosition(FromBullet(pose.getOrigin()));
    }
    knownPosition = node.Position();
    knownRotation = node.Rotation();
}

}  // namespace engine
