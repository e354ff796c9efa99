/*
 * Feeds hand goals to the animator, for holding a gun and for draining an appliance. A grip on the
 * gun looks for a handler among its node's parents, then on each frame sets DoIKAnimation and
 * moves the handler's target nodes to the gun. The handler's OnPoseGoals copies those nodes into
 * the left hand's goal. ChargingIKHandler works apart from this and sends both hands straight to
 * the appliance.
 */
#include "game/combat/effects/HandPoses.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/combat/powers/ElectroCharging.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

namespace {

void Reach(HandGoal& hand, Ref<Node> target, Vec3 point, float weight) {
    // The target node is optional and only mirrors the point, as the goal is set from the point
    // itself. The hand's rotation is left alone.
    if (target) target->SetPosition(point);
    hand.Position = point;
    hand.PositionWeight = weight;
}

}  // namespace

void LeftHandIKHandler::OnPoseGoals() {
    if (!DoIKAnimation) return;
    HandGoal& hand = GetNode()->Get<Animator>()->Hand(Side::Left);
    if (leftIKHandTarget) {
        hand.Position = leftIKHandTarget->Position();
        hand.Rotation = leftIKHandTarget->Rotation();
        hand.PositionWeight = hand.RotationWeight = ikWeightHand;
    }
    if (leftIKHandHint) {
        hand.ElbowHint = leftIKHandHint->Position();
        hand.ElbowHintWeight = ikWeightElbow;
    }
}

void ShootinIKHandler::OnPoseGoals() {
    const auto controller = GetNode()->GetInParents<AnimationController>();
    // Aiming comes on top of DoIKAnimation, which the base method still tests, so both must hold.
    if (controller && controller->isAiming) LeftHandIKHandler::OnPoseGoals();
}

// A gun is often switched on before it is put into a hand, so the holder is looked for until one is found.
void LeftHandGrip::OnFrame() {
    if (!handler) handler = FindHandler();
    if (!handler) return;
    handler->DoIKAnimation = true;
    if (handler->leftIKHandTarget) handler->leftIKHandTarget->SetPosition(GetNode()->Position());
    if (handler->leftIKHandHint && LeftHandHintOnWeapon)
        handler->leftIKHandHint->SetPosition(LeftHandHintOnWeapon->Position());
}

void LeftHandGrip::OnDisable() {
    if (handler) handler->DoIKAnimation = false;
    // Forgotten so that the next OnFrame searches again, since the gun may by then have another
    // holder.
    handler = nullptr;
}

Ref<LeftHandIKHandler> IKPointOnGun::FindHandler() const { return GetNode()->GetInParents<ShootinIKHandler>(); }

Ref<LeftHandIKHandler> PreviewHandTarget::FindHandler() const { return GetNode()->GetInParents<PreviewIKHandler>(); }

void ChargingIKHandler::OnPoseGoals() {
    if (!ElectroChargingScript || !ElectroChargingScript->UseIK || !ElectroChargingScript->IsInChargingState()) return;
    const auto appliance = ElectroChargingScript->TargetEletricAppliance();
    if (!appliance) return;
    const auto animator = GetNode()->Get<Animator>();
    Reach(animator->Hand(Side::Left), leftIKHandTarget, appliance->GetNode()->Position(), IKWeightHand);
    Reach(animator->Hand(Side::Right), rightIKHandTarget, appliance->GetNode()->Position(), IKWeightHand);
}

}  // namespace game
