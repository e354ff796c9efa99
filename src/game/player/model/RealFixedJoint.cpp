#include "game/player/model/RealFixedJoint.h"

#include "engine/scene/Node.h"

using namespace engine;

namespace game {

namespace {
constexpr float ReachSlack = 0.1f;  // Metres that keep the elbow from locking straight.

/// Turns a bone so that the line to its tip runs to the target.
void PointBone(Node& bone, Vec3 tip, Vec3 target) {
    const Quat turn = LookRotation(target - bone.Position()) * Inverse(LookRotation(tip - bone.Position()));
    bone.SetRotation(turn * bone.Rotation());
}
}  // namespace

void RealFixedJoint::OnStart() {
    upperArmLength = Distance(GetNode()->Position(), Forearm->Position());
    forearmLength = Distance(Forearm->Position(), Hand->Position());
}

void RealFixedJoint::OnAfterAnimation() {
    const Quat upperArm = GetNode()->Rotation();
    const Quat forearm = Forearm->Rotation();
    if (!RooTransform) {
        Solve(upperArm, forearm);
        return;
    }
    const Quat root = RooTransform->Rotation();
    RooTransform->SetEuler(OfsetRotation);
    Solve(upperArm, forearm);
    RooTransform->SetRotation(root);
}

void RealFixedJoint::Solve(Quat animatedUpperArm, Quat animatedForearm) {
    Node& upperArm = *GetNode();
    const Vec3 shoulder = upperArm.Position();
    const Vec3 target = Target->Position();
    PointBone(upperArm, Forearm->Position(), target);

    // The law of cosines. It has no answer for a target nearer than the arm can fold.
    const float reach = std::min(Distance(shoulder, target), upperArmLength + forearmLength - ReachSlack);
    const float adjacent =
        (reach * reach + upperArmLength * upperArmLength - forearmLength * forearmLength) / (2 * reach);
    const float bend = std::acos(adjacent / upperArmLength) * RadToDeg;
    if (std::isnan(bend)) return;

    upperArm.RotateAround(shoulder, upperArm.Forward(), -bend);
    PointBone(*Forearm, Hand->Position(), target);
    upperArm.RotateAround(shoulder, target - shoulder, elbowAngle);

    Transition = Clamp01(Transition);
    upperArm.SetRotation(Slerp(animatedUpperArm, upperArm.Rotation(), Transition));
    Forearm->SetRotation(Slerp(animatedForearm, Forearm->Rotation(), Transition));
    Forearm->SetEuler(Forearm->Euler() + ForearmOfsetRotation);
    upperArm.SetEuler(upperArm.Euler() + HandOfsetRotation);
}

}  // namespace game
