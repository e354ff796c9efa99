#include "game/npc/controllers/SimpleHumanoidController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {
constexpr float ClearWayDelay = 1;
}  // namespace

void DummyNPCSensor::OnFrame() {
    if (counter > 0) counter -= Time::Delta();
}

void DummyNPCSensor::OnTriggerStay(Ref<Collider>) { counter = ClearWayDelay; }

void SimpleHumanoidController::Init(Ref<BaseNPC> controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    MovePoint = controlledNPC->GetNode()->Position();
    controlledNPC->StatusNpc->OnHitEvent.Subscribe(this, &SimpleHumanoidController::BecomeSmartOnHit);
}

void SimpleHumanoidController::DeInit() {
    if (CurrentControlledNpc) CurrentControlledNpc->StatusNpc->OnHitEvent.Unsubscribe(this);
    BaseControllerNPC::DeInit();
}

bool SimpleHumanoidController::WayIsClear() const { return !ObstacleSensor || ObstacleSensor->CanMove(); }

// Measured along the ground, so that a point on a kerb is not out of reach.
bool SimpleHumanoidController::HasArrived() const {
    return Length(Flat(MovePoint - CurrentControlledNpc->GetNode()->Position())) <= StoppingDistance;
}

void SimpleHumanoidController::OnFrame() {
    if (!IsInited) return;
    const Ref<Node> body = CurrentControlledNpc->GetNode();
    isMoving = !HasArrived() && WayIsClear();
    CurrentControlledNpc->NPCAnimator->SetBool(walk, isMoving);

    const Vec3 direction = Normalized(Flat(MovePoint - body->Position()));
    const float turnLeft = (1 - Dot(direction, body->Forward())) / 2;
    if (direction == Vec3() || turnLeft <= SmallestFloat) return;
    body->SetRotation(Slerp(body->Rotation(), LookRotation(direction), RotateSpeed * Time::Delta() / turnLeft));
}

void SimpleHumanoidController::BecomeSmartOnHit(Ref<HitEntity> disturber) {
    if (!IsInited) return;
    // This controller goes back to its pool here.
    const auto fighter = Ref(CurrentControlledNpc)->Provoke();
    if (!fighter) return;
    if (DebugLog_SimpleHumanoidController && GameManager::ShowDebugs() && disturber)
        Log::Info("Provoked by {}", disturber->GetNode()->Name());
    fighter->AddPersonalTarget(disturber);
}

}  // namespace game
