/*
 * Stores a body's settings, velocities and queued pushes, and flags or wakes the physics world's
 * proxy of it when they change. Changes to mass, inertia, centre or freezing only mark the proxy
 * as reshaped, and questions whose answers follow from the shapes first have the world catch up.
 * Pushes add up in `pushes` until the solver runs. Without a proxy the setters still store their
 * values.
 */
#include "engine/physics/RigidBody.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

bool IsSound(Vec3 value, const RigidBody& body) {
    if (!IsFinite(value)) Log::Error("Ignored a motion that is not a number for {}", body.GetNode()->Path());
    return IsFinite(value);
}

bool ScalesWithMass(Push kind) { return kind == Push::Force || kind == Push::Impulse; }

// Turns a rate into what it amounts to over one fixed step: were the step 0.02 s, a force of 50
// would become an impulse of 1. The other two kinds are such amounts already.
Vec3 OverOneStep(Vec3 amount, Push kind) {
    return kind == Push::Force || kind == Push::Acceleration ? amount * Time::Step : amount;
}

}  // namespace

// The shapes catch up before the body, whose centre and inertia follow from them. Though const,
// this can set off work in the world.
BodyProxy* RigidBody::UpToDateProxy() const {
    if (!proxy) return nullptr;
    PhysicsWorld::Get().CatchUpShapes(PhysicsWorld::Among::Solids);
    PhysicsWorld::Get().CatchUp(*proxy);
    return proxy.get();
}

void RigidBody::MassChanged() {
    if (proxy) proxy->Reshaped = true;
}

void RigidBody::SetMass(float kilograms) {
    if (std::exchange(mass, kilograms) != kilograms) MassChanged();
}

void RigidBody::SetUsesGravity(bool value) {
    if (std::exchange(usesGravity, value) != value) WakeUp();
}

// The velocities must go here, as their setters refuse any value while the body is kinematic.
void RigidBody::SetKinematic(bool value) {
    if (std::exchange(kinematic, value) == value) return;
    if (kinematic) velocity = angularVelocity = {};
    MassChanged();
}

void RigidBody::SetFrozen(Freeze value) {
    if (std::exchange(frozen, value) != value) MassChanged();
}

Vec3 RigidBody::CenterOfMass() const {
    return chosenCenter ? *chosenCenter : GetNode()->PointToLocal(WorldCenterOfMass());
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    if (std::exchange(chosenCenter, local) != local) MassChanged();
}

void RigidBody::ResetCenterOfMass() {
    if (std::exchange(chosenCenter, std::nullopt)) MassChanged();
}

Vec3 RigidBody::WorldCenterOfMass() const {
    const Node& node = *GetNode();
    if (chosenCenter) return node.PointToWorld(*chosenCenter);
    const BodyProxy* current = UpToDateProxy();
    return node.Position() + (current ? node.DirectionToWorld(current->Center) : Vec3(0));
}

// With neither a proxy nor a chosen inertia, the mass stands in on each axis: 2 kg gives (2, 2,
// 2).
Vec3 RigidBody::Inertia() const {
    const BodyProxy* current = UpToDateProxy();
    return current ? current->Inertia : chosenInertia.value_or(Vec3(mass));
}

Quat RigidBody::InertiaRotation() const { return inertiaRotation; }

void RigidBody::SetInertia(Vec3 principal, Quat rotation) {
    if (chosenInertia == principal && inertiaRotation == rotation) return;
    chosenInertia = principal;
    inertiaRotation = rotation;
    MassChanged();
}

void RigidBody::ResetInertia() {
    inertiaRotation = {};
    if (std::exchange(chosenInertia, std::nullopt)) MassChanged();
}

// A zero velocity does not wake a sleeper, so stopping a body leaves it at rest.
void RigidBody::SetVelocity(Vec3 value) {
    if (kinematic || !IsSound(value, *this)) return;
    velocity = value;
    if (value != Vec3(0) && IsSleeping()) WakeUp();
}

void RigidBody::SetAngularVelocity(Vec3 value) {
    if (kinematic || !IsSound(value, *this)) return;
    angularVelocity = value;
    if (value != Vec3(0) && IsSleeping()) WakeUp();
}

Vec3 RigidBody::VelocityAt(Vec3 worldPoint) const {
    return velocity + Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

// The mass is divided out at once, so a later `SetMass` does not alter a push already queued.
void RigidBody::AddForce(Vec3 amount, Push kind) {
    if (amount == Vec3(0) || !IsSound(amount, *this)) return;
    pushes.VelocityChange += OverOneStep(amount, kind) / (ScalesWithMass(kind) ? mass : 1);
    WakeUp();
}

// Unlike the mass, the inertia is not applied here, so impulses and velocity changes need separate
// sums.
void RigidBody::AddTorque(Vec3 amount, Push kind) {
    if (amount == Vec3(0) || !IsSound(amount, *this)) return;
    (ScalesWithMass(kind) ? pushes.AngularImpulse : pushes.AngularVelocityChange) += OverOneStep(amount, kind);
    WakeUp();
}

void RigidBody::AddLocalForce(Vec3 amount, Push kind) { AddForce(GetNode()->DirectionToWorld(amount), kind); }
void RigidBody::AddLocalTorque(Vec3 amount, Push kind) { AddTorque(GetNode()->DirectionToWorld(amount), kind); }

// All kinds become an impulse first, so that the push and its torque agree. A velocity change of 3
// on 2 kg gives an impulse of 6, which `AddForce` divides back to 3.
void RigidBody::AddForceAt(Vec3 amount, Vec3 worldPoint, Push kind) {
    const Vec3 impulse = OverOneStep(amount, kind) * (ScalesWithMass(kind) ? 1 : mass);
    AddForce(impulse, Push::Impulse);
    AddTorque(Cross(worldPoint - WorldCenterOfMass(), impulse), Push::Impulse);
}

// The share falls in a line: 2.5 m off with a radius of 10 it is 0.75. Lift changes the aim but
// not this distance, and a radius of zero or less means no fading.
void RigidBody::AddBlast(float amount, Vec3 center, float radius, float lift, Push kind) {
    const Vec3 away = WorldCenterOfMass() - center;
    const float share = radius > 0 ? 1 - Clamp01(Length(away) / radius) : 1;
    AddForce(Normalized(away + axis::Up * lift) * amount * share, kind);
}

bool RigidBody::IsSleeping() const { return proxy && !proxy->Solver.isActive(); }

void RigidBody::WakeUp() {
    if (proxy) proxy->Solver.activate();
}

// A body that comes to life may claim colliders that a body higher up held until then.
void RigidBody::ReclaimColliders() {
    for (const Ref<Collider>& collider : GetNode()->GetAllInChildren<Collider>())
        PhysicsWorld::Get().MarkStale(*collider, true);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
    ReclaimColliders();
}

// Queued pushes are dropped, so that they do not strike when the body is enabled again; the
// velocities stay.
void RigidBody::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
    pushes = {};
    GetNode()->SetDrawOffset({});
}

void RigidBody::OnMoved() {
    if (proxy) proxy->Moved = true;
}

void RigidBody::OnTreeChanged() { MassChanged(); }

}  // namespace engine
