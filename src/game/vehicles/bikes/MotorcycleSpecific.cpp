/*
 * Bends the rider's arms and back with the handlebar by blending between authored poses. The bones
 * are borrowed through SetArms and the spine fields, posed each frame from the handlebar's angle,
 * and forgotten on LetGo or when the component is disabled.
 */
#include "game/vehicles/bikes/MotorcycleSpecific.h"

#include <cmath>

#include "engine/scene/Node.h"

using namespace engine;

namespace game {

namespace {

void Pose(Ref<Node> bone, Vec3 rest, Vec3 turned, float turn) {
    // The weight has no sign, so the caller must pick the left or right pose; a missing bone is
    // skipped.
    if (bone) bone->SetLocalRotation(Lerp(FromEuler(rest), FromEuler(turned), std::abs(turn)));
}

}  // namespace

void MotorcicleHandsPositionController::SetArms(Ref<Node> lUpperArm, Ref<Node> lForeArm, Ref<Node> rUpperArm,
                                                Ref<Node> rForeArm) {
    LeftArm.Upperarm.bone = lUpperArm;
    LeftArm.Forearm.bone = lForeArm;
    RightArm.Upperarm.bone = rUpperArm;
    RightArm.Forearm.bone = rForeArm;
}

void MotorcicleHandsPositionController::OnDisable() { LetGo(); }

void MotorcicleHandsPositionController::LetGo() {
    SetArms({}, {}, {}, {});
    spine.spineTransform = spine.chestTransform = nullptr;
}

void MotorcicleHandsPositionController::OnFrame() {
    if (!SteeringWheel || MaxSteeringAngle == 0) return;
    // DeltaAngle takes the short way round: with a zero of 10 and a maximum of 40, a bar at 350 is
    // -20 degrees off and gives -0.5, halfway to the left pose.
    const float turn = Clamp(DeltaAngle(ZeroSteeringAngle, SteeringWheel->LocalEuler().z) / MaxSteeringAngle, -1, 1);
    PoseArms(turn);
    if (spine.zeroSpinePosition == Vec3()) return;
    Pose(spine.spineTransform, spine.zeroSpinePosition, spine.maxSpinePosition, turn);
    Pose(spine.chestTransform, spine.zeroChestPosition, spine.maxChestPosition, turn);
}

void MotorcicleHandsPositionController::PoseArms(float turn) const {
    for (const BoneHandler* part : {&LeftArm.Upperarm, &LeftArm.Forearm, &RightArm.Upperarm, &RightArm.Forearm}) {
        Pose(part->bone, part->MiddleState, turn < 0 ? part->TurnLeftState : part->TurnRightState, turn);
    }
}

void MotorcicleHandsPositionController::Capture(Vec3 BoneHandler::*state) {
    for (BoneHandler* part : {&LeftArm.Upperarm, &LeftArm.Forearm, &RightArm.Upperarm, &RightArm.Forearm}) {
        if (part->bone) part->*state = part->bone->LocalEuler();
    }
}

}  // namespace game
