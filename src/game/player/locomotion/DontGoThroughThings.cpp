/*
 * Guards against steps so long that the body passes an obstacle between two positions. Each step
 * ends by storing the body's middle and the time; the next casts a ray from there to the present
 * middle and acts on what lies between. OnStart must run first, since it finds the components and
 * the stand-off used after a hit.
 */
#include "game/player/locomotion/DontGoThroughThings.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

namespace {
constexpr Vec3 FeetToMiddle{0, 1, 0};
constexpr float MaxPathAge = 0.3f;    // Seconds. After a longer gap the body was moved on purpose.
constexpr float SpeedAfterCatch = 5;  // Metres per second.
}  // namespace

void DontGoThroughThings::SetPrevPostion() { previousPosition = GetNode()->Position(); }

void DontGoThroughThings::ForgetPath() {
    previousPosition = GetNode()->Position() + FeetToMiddle;
    previousTime = Time::OfLastStep();
}

void DontGoThroughThings::OnStart() {
    myRigidbody = GetNode()->Get<RigidBody>();
    myCollider = GetNode()->Get<Collider>();
    controller = GetNode()->Get<AnimationController>();
    const Vec3 halfSize = myCollider->WorldBounds().HalfSize();
    // With half sizes 0.3, 0.9, 0.3 and a skinWidth of 0.1 this gives 0.27.
    partialExtent = std::min({halfSize.x, halfSize.y, halfSize.z}) * (1 - skinWidth);
    ForgetPath();
}

void DontGoThroughThings::OnStep() {
    const bool onGround = controller && controller->AnimOnGround;
    if (!onGround && Time::OfLastStep() - previousTime < MaxPathAge) CatchTunnelling();
    // Runs on the ground too, so a path tested after take-off starts at the last step.
    ForgetPath();
}

void DontGoThroughThings::CatchTunnelling() {
    const Vec3 path = GetNode()->Position() + FeetToMiddle - previousPosition;
    for (const RayHit& hit : Physics::RaycastAll({previousPosition, path}, Length(path), layerMask)) {
        // The ray starts inside the hero, whose own colliders are no obstacle.
        if (hit.Body() == myRigidbody) continue;
        if (hit.Shape->IsTrigger()) {
            for (const auto& component : hit.GetNode()->GetAll<Component>()) component->OnTriggerEnter(myCollider);
        } else {
            GetNode()->SetPosition(hit.Point - Normalized(path) * partialExtent);
            myRigidbody->SetVelocity(ClampLength(myRigidbody->Velocity(), SpeedAfterCatch));
        }
        return;
    }
}

}  // namespace game
