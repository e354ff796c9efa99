/*
 * Keeps a prop standing still until a hard hit or a call to `ReplaceOnDynamic` gives it a rigid
 * body. `ownRigidbody` carries the state: null while the prop stands, set while it is loose.
 * `OnDisable` takes the body away and restores the pose that `OnCreate` stored, after which the
 * prop can be knocked loose again.
 */
#include "game/core/PseudoDynamicObject.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

namespace {
constexpr float RigidbodyClampSpeedPeriod = 5;  // Seconds.
}

void PseudoDynamicObject::OnCreate() {
    initialPosition = GetNode()->Position();
    initialRotation = GetNode()->Rotation();
    if (const auto mesh = GetNode()->Get<MeshCollider>()) mesh->SetConvex(true);
}

void PseudoDynamicObject::ReplaceOnDynamic(Vec3 force, Vec3 torque) {
    if (animation) animation->SetEnabled(false);
    if (!ownRigidbody) {
        // A body that something else put on the node is left alone and gets no impulse.
        if (GetNode()->Get<RigidBody>()) return;
        ownRigidbody = GetNode()->Add<RigidBody>(static_cast<float>(BodyMass));
        StartRoutine(ClampSpeed());
    }
    ownRigidbody->AddForce(force, Push::Impulse);
    ownRigidbody->AddTorque(torque, Push::Impulse);
}

void PseudoDynamicObject::OnContactBegin(const Contact& contact) {
    if (ownRigidbody || !contact.OtherBody) return;
    const float impulse = Length(contact.Impulse);
    if (IsDebug) Log::Info("PDO collision impule = {}", impulse);
    // A 1500 kg car stopped from 1 m/s gives about 1500, enough at the default of 1000.
    if (impulse < StayImpulse) return;
    contact.OtherBody->SetVelocity(contact.RelativeVelocity);  // What it had before the prop stopped it.
    ReplaceOnDynamic();
}

Routine PseudoDynamicObject::ClampSpeed() {
    for (float left = RigidbodyClampSpeedPeriod; left > 0; left -= Time::Delta()) {
        co_await EndOfFrame();
        const Vec3 velocity = ownRigidbody->Velocity();
        if (Length(velocity) > MaxVelocity) ownRigidbody->SetVelocity(ClampLength(velocity, MaxVelocity));
    }
}

void PseudoDynamicObject::OnDisable() {
    // Disabling just the component leaves the prop loose; the node has to be inactive in the
    // scene.
    if (!ownRigidbody || GetNode()->ActiveInScene()) return;
    Destroy(std::exchange(ownRigidbody, nullptr));
    GetNode()->SetPose(initialPosition, initialRotation);
    if (animation) animation->SetEnabled(true);
}

}  // namespace game
