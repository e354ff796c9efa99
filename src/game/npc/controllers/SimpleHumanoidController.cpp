#include "game/npc/controllers/SimpleHumanoidController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {
constexpr float ClearWayDelay = 1;
/// Seconds that he plays after being taken or coming back before he may be stilled: long enough for his pose to have
/// come from the clip and its first fade.
constexpr float LeastAnimated = 0.5f;
constexpr float LookPeriod = 0.25f;  ///< Seconds between two looks at how far the viewer is.
}  // namespace

void DummyNPCSensor::OnFrame() {
    if (counter > 0) counter -= Time::Delta();
}

void DummyNPCSensor::OnTriggerStay(Ref<Collider>) { counter = ClearWayDelay; }

void SimpleHumanoidController::Init(Ref<BaseNPC> controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    MovePoint = controlledNPC->GetNode()->Position();
    controlledNPC->StatusNpc->OnHitEvent.Subscribe(this, &SimpleHumanoidController::BecomeSmartOnHit);
    still = false;
    animatedFor = 0;
    untilLook = 0;
}

void SimpleHumanoidController::DeInit() {
    // The next controller finds him as he was taken: animated, and this one's sensor ready for the next body.
    SetStill(false);
    if (CurrentControlledNpc) CurrentControlledNpc->StatusNpc->OnHitEvent.Unsubscribe(this);
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::SetStill(bool value) {
    if (still == value) return;
    still = value;
    animatedFor = 0;
    if (CurrentControlledNpc && CurrentControlledNpc->NPCAnimator)
        CurrentControlledNpc->NPCAnimator->SetEnabled(!value);
    if (ObstacleSensor) {
        for (const Ref<Collider>& feeler : ObstacleSensor->GetNode()->GetAll<Collider>()) feeler->SetEnabled(!value);
    }
}

void SimpleHumanoidController::HoldStillWhenFar(bool standing) {
    animatedFor += Time::Delta();
    if (!standing) return SetStill(false);
    untilLook -= Time::Delta();
    if (untilLook > 0) return;
    untilLook = LookPeriod;
    const Ref<SectorManager> sectors = SectorManager::Instance();
    if (!sectors) return;
    const float away = Length(Flat(sectors->DynamicWorldCenter() - CurrentControlledNpc->GetNode()->Position()));
    if (still && away < StillRange - StillMargin)
        SetStill(false);
    else if (!still && away > StillRange && animatedFor >= LeastAnimated)
        SetStill(true);
}

bool SimpleHumanoidController::WayIsClear() const { return !ObstacleSensor || ObstacleSensor->CanMove(); }

// Measured along the ground, so that a point on a kerb is not out of reach.
bool SimpleHumanoidController::HasArrived() const {
    return Length(Flat(MovePoint - CurrentControlledNpc->GetNode()->Position())) <= StoppingDistance;
}

void SimpleHumanoidController::OnFrame() {
    if (!IsInited) return;
    const Ref<Node> body = CurrentControlledNpc->GetNode();
    const bool arrived = HasArrived();
    isMoving = !arrived && WayIsClear();
    CurrentControlledNpc->NPCAnimator->SetBool(walk, isMoving);
    HoldStillWhenFar(arrived);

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
