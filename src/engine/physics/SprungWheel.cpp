/*
 * Enrols a wheel in the physics world's list while it is enabled and turns its extension, spin and
 * steering into a hub pose. The pose follows the chassis's rotation, or the node's own where no
 * body is found.
 */
#include "engine/physics/SprungWheel.h"

#include "engine/base/OrderedMap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneTree.h"

namespace engine {
namespace {

Quat ChassisRotation(const SprungWheel& wheel) {
    const Ref<RigidBody> body = wheel.Chassis();
    return (body ? body->GetNode() : wheel.GetNode())->Rotation();
}

}  // namespace

Ref<RigidBody> SprungWheel::Chassis() const {
    const std::uint64_t revision = SceneTree::Get().Revision();
    // The exchange stores the new revision and yields the old, so parents are searched only after
    // the tree changes; finding none is remembered too.
    if (std::exchange(chassis.AsOf, revision) != revision) chassis.Body = GetNode()->GetInParents<RigidBody>();
    return chassis.Body;
}

bool SprungWheel::IsGrounded() const { return ground.has_value(); }
std::optional<RayHit> SprungWheel::GroundHit() const { return ground; }
float SprungWheel::Rpm() const { return spin * 60 / (2 * Pi); }
Vec3 SprungWheel::HubPosition() const {
    return GetNode()->Position() + ChassisRotation(*this) * axis::Down * extension;
}
Quat SprungWheel::HubRotation() const { return ChassisRotation(*this) * FromEuler(spinAngle, SteerAngle, 0); }

void SprungWheel::OnEnable() {
    extension = SuspensionDistance / 2;
    PhysicsWorld::Get().Wheels.emplace_back(this);
    if (const Ref<RigidBody> body = GetNode()->GetInParents<RigidBody>()) {
        // Starts the wheel rolling at the body's speed: 7 m/s forward on a 0.35 m radius gives 20
        // rad/s.
        spin = Dot(body->Velocity(), body->GetNode()->Forward()) / Radius;
        body->WakeUp();
    }
}

void SprungWheel::OnDisable() {
    ground.reset();
    RemoveFirst(PhysicsWorld::Get().Wheels, this);
    if (const Ref<RigidBody> body = GetNode()->GetInParents<RigidBody>()) body->WakeUp();
}

}  // namespace engine
