/*
 * Corrects a finished pose by turning bones in world space: the spine, chest and head toward a
 * point, then each arm as a two-bone chain. Each turn first records the bone's local rotation, and
 * `Undo` gives these back. Goals last for one `Apply`, so they must be set again before the next.
 */
#include "engine/animation/PoseGoals.h"

#include <ranges>

namespace engine {
namespace {

/// Pitch and yaw in degrees of a direction.
Vec2 Bearing(Vec3 direction) { return {-std::atan2(direction.y, Length(Flat(direction))) * RadToDeg, Yaw(direction)}; }

/// Where the elbow must be for the hand to reach the goal, bending toward the hint.
Vec3 ElbowFor(Vec3 shoulder, Vec3 goal, Vec3 hint, float upperLength, float lowerLength) {
    constexpr float Slack = 0.001f;
    const Vec3 along = Normalized(goal - shoulder);
    // Keeps the triangle from folding up or stretching flat: bones of 0.3 and 0.25 with a goal 1
    // away give a reach of 0.549.
    const float reach =
        Clamp(Distance(goal, shoulder), std::abs(upperLength - lowerLength) + Slack, upperLength + lowerLength - Slack);
    // The law of cosines: bones of 3 and 4 at a reach of 5 put the elbow 1.8 along the way and 2.4
    // to the side.
    const float ahead = (reach * reach + upperLength * upperLength - lowerLength * lowerLength) / (2 * reach);
    const float aside = std::sqrt(std::max(0.0f, upperLength * upperLength - ahead * ahead));
    return shoulder + along * ahead + Normalized(ProjectOnPlane(hint - shoulder, along)) * aside;
}

}  // namespace

void PoseGoals::Apply(Animator& animator) {
    // The look comes first, as bending the body can move the shoulders from which the hands are
    // then solved.
    if (Look) ApplyLook(animator, *Look);
    ApplyHand(animator, Side::Left);
    ApplyHand(animator, Side::Right);
    Look.reset();
    Hands = {};
}

void PoseGoals::Undo() {
    for (const auto& [bone, before] : corrections | std::views::reverse) {
        if (bone) bone->SetLocalRotation(before);
    }
    corrections.clear();
}

void PoseGoals::ApplyLook(Animator& animator, const LookWeights& weights) {
    const auto bone = [&](Ref<Node>& known, std::string_view name) {
        return known ? known : known = animator.Bone(name);
    };
    const Ref<Node> head = bone(lookBones.Head, "head");
    if (!head || weights.Overall <= 0) return;
    const Quat facing = animator.GetNode()->Rotation();
    const Quat unfacing = Inverse(facing);
    const auto inWorld = [&](Vec2 bearing) { return facing * FromEuler({bearing, 0}) * unfacing; };

    const Vec2 wanted = Bearing(unfacing * (LookPoint - head->Position()));
    // A `Clamp` of 0.5 allows 90 degrees to either side. A point at a yaw of 135 lies half way
    // from there to straight behind, so `overall` is halved below.
    const float limit = (1 - Clamp01(weights.Clamp)) * 180;
    const Vec2 allowed = glm::clamp(wanted, -limit, limit);
    // Interest fades as the point moves behind, where the head would otherwise snap from side to side.
    const float overall = Clamp01(weights.Overall) * (1 - InverseLerp(limit, 180, std::abs(wanted.y)));

    const Vec2 bend = allowed * overall * Clamp01(weights.Body);
    // A look with the head alone leaves the body as it is, rather than turning it by rounding errors.
    if (bend != Vec2(0)) {
        const Quat spineTurn = inWorld(bend * 0.5f);
        Turn(bone(lookBones.Spine, "spine"), spineTurn);
        // The chest rides on the spine's half turn, so that half is taken off and both together
        // make the full bend.
        Turn(bone(lookBones.Chest, "chest"), inWorld(bend) * Inverse(spineTurn));
    }

    // Measured after the body's bend, so the head turns only by what is left.
    const Vec2 present = Bearing(unfacing * head->Forward());
    const Vec2 turned = Lerp(present, allowed, overall * Clamp01(weights.Head));
    Turn(head, inWorld(turned) * Inverse(inWorld(present)));
}

void PoseGoals::ApplyHand(Animator& animator, Side side) {
    const HandGoal& goal = Hands[static_cast<std::size_t>(side)];
    if (goal.PositionWeight <= 0 && goal.RotationWeight <= 0) return;
    const std::string suffix = side == Side::Left ? ".L" : ".R";
    const Ref<Node> upper = animator.Bone("upper_arm" + suffix);
    const Ref<Node> lower = animator.Bone("forearm" + suffix);
    const Ref<Node> hand = animator.Bone("hand" + suffix);
    if (!upper || !lower || !hand) return;

    // Found before the arm turns, which carry the hand along; with a `RotationWeight` of 0 the
    // hand thus keeps its posed rotation in the world.
    const Quat handRotation = Slerp(hand->Rotation(), goal.Rotation, goal.RotationWeight);
    if (goal.PositionWeight > 0) {
        const Vec3 shoulder = upper->Position();
        const Vec3 target = Lerp(hand->Position(), goal.Position, goal.PositionWeight);
        // A straight arm says nothing of which way it bends; elbows tend to hang.
        const Vec3 hanging = lower->Position() - animator.GetNode()->Up() * 0.01f;
        const Vec3 elbow =
            ElbowFor(shoulder, target, Lerp(hanging, goal.ElbowHint, goal.ElbowHintWeight),
                     Distance(shoulder, lower->Position()), Distance(lower->Position(), hand->Position()));
        Turn(upper, FromToRotation(lower->Position() - shoulder, elbow - shoulder));
        // Reads the positions anew, as turning the upper arm has moved the elbow and the hand. A
        // target out of reach is pointed at but not met.
        Turn(lower, FromToRotation(hand->Position() - lower->Position(), target - lower->Position()));
    }
    Turn(hand, handRotation * Inverse(hand->Rotation()));
}

void PoseGoals::Turn(Ref<Node> bone, Quat by) {
    if (!bone) return;
    corrections.push_back({bone, bone->LocalRotation()});
    bone->SetRotation(by * bone->Rotation());
}

}  // namespace engine
