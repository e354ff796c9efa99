/*
 * Turns poses, which say where hands and feet go, into local bone rotations, and samples them into
 * clips. `Solve` works out the trunk and has `Reach` bend the limbs; its list, in the order of
 * `BoneNames`, goes to nodes in `ApplyPose` or to tracks in `SampleClip`. The keyed, swaying and
 * walking clips each hand `SampleClip` a function from a share of the length to a pose.
 */
#include "content/characters/Pose.h"

#include <array>

#include "content/characters/Rig.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace content {

namespace {

constexpr float KeysPerSecond = 30;
// A clip of 1 s gets 30 steps, and so 31 keys. One of 0.2 s would get 6, and is raised to 12.
constexpr int LeastKeys = 12;

// Must match the order in which `Solve` lists its turns: four for the trunk, then six for each
// side as in `rig::Sides`. The hips come first because `SampleClip` puts their position on the
// front track.
constexpr std::array BoneNames{"hips",   "spine",   "chest",  "head",   "upper_arm.R", "forearm.R",
                               "hand.R", "thigh.R", "shin.R", "foot.R", "upper_arm.L", "forearm.L",
                               "hand.L", "thigh.L", "shin.L", "foot.L"};

/// The rotations of a limb's two bones, which rest pointing down, in the space that the limb hangs in.
struct Limb {
    Quat Upper;
    Quat Lower;
};

/// The joint between them bends toward `bulge`. An elbow leads with the back of the limb, and a knee with its front.
Limb Reach(Vec3 target, Vec3 bulge, float upper, float lower, bool isKnee) {
    const Vec3 along = Normalized(target);
    // The law of cosines finds how far along the line to the target the joint lies. For an arm of
    // 0.29 and 0.26 reaching 0.4, that is 0.22 ahead and 0.19 aside. A target out of reach is
    // pulled in to 1 mm short of the straight limb.
    const float span = Clamp(Length(target), 0.1f, upper + lower - 0.001f);
    const float ahead = (span * span + upper * upper - lower * lower) / (2 * span);
    const Vec3 aside = Normalized(ProjectOnPlane(bulge, along));
    const Vec3 joint = along * ahead + aside * std::sqrt(std::max(0.0f, upper * upper - ahead * ahead));
    // The sign makes the hinge of a hanging limb point right for elbow and knee alike, so the
    // bones keep facing ahead though they bend opposite ways.
    const Vec3 hinge = Cross(aside, along) * (isKnee ? 1.0f : -1.0f);
    const auto aim = [&](Vec3 bone) { return LookRotation(Cross(hinge, -Normalized(bone)), -bone); };
    return {aim(joint), aim(along * span - joint)};
}

Quat MirroredTurn(Quat turn, float sign) { return {turn.w, turn.x, turn.y * sign, turn.z * sign}; }

/// Local rotations, in the order of `BoneNames`.
std::vector<Quat> Solve(const Pose& pose) {
    const Quat halfBack = FromEuler(pose.Back / 2.0f);
    std::vector<Quat> turns{FromEuler(pose.Pelvis), halfBack, halfBack, FromEuler(pose.Head)};

    for (const auto& [suffix, sign] : rig::Sides) {
        // The left side is solved as the right side of the mirrored pose.
        const Pose side = sign > 0 ? pose : pose.Mirrored();
        const Arm& arm = side.RightArm;
        const Limb arms =
            Reach(arm.Wrist - axis::Right * rig::Shoulder.x, {0.5f, -0.6f, -0.6f}, rig::UpperArm, rig::Forearm, false);
        // The socket sits on the hand turned by `GripEuler`. Undoing that here makes the socket,
        // not the hand, end up turned like `Grip`.
        const Quat hand = Slerp(arms.Lower, FromEuler(arm.Grip) * Inverse(FromEuler(rig::GripEuler)), arm.Firmness);

        // Ankles are given from the figure's origin, so hips and pelvis are taken out first, and
        // the feet stay put when those move. Standing, the ankle ends 0.835 below the hip joint,
        // just within the leg's 0.85.
        const Quat toPelvis = Inverse(FromEuler(side.Pelvis));
        const Limb legs = Reach(toPelvis * (side.RightLeg.Ankle - side.Hips) - rig::HipJoint, {0.12f, 0.35f, 1},
                                rig::Thigh, rig::Shin, true);
        const Quat foot = toPelvis * FromEuler(side.RightLeg.Pitch, side.Pelvis.y / 2 + 5, 0);

        // `Reach` gives both bones in the space of the limb's root, so each parent's turn is
        // undone to make its child's local.
        for (const Quat turn : {arms.Upper, Inverse(arms.Upper) * arms.Lower, Inverse(arms.Lower) * hand, legs.Upper,
                                Inverse(legs.Upper) * legs.Lower, Inverse(legs.Lower) * foot}) {
            turns.push_back(MirroredTurn(turn, sign));
        }
    }
    return turns;
}

// At no firmness a grip has no effect, so the other arm's is used for both ends. From a loose hand
// to a firm one, the grip then holds still while only the firmness grows.
Arm Blend(const Arm& from, const Arm& to, float share) {
    const Vec3 grip = Lerp(from.Firmness > 0 ? from.Grip : to.Grip, to.Firmness > 0 ? to.Grip : from.Grip, share);
    return {Lerp(from.Wrist, to.Wrist, share), grip, Lerp(from.Firmness, to.Firmness, share)};
}

Leg Blend(const Leg& from, const Leg& to, float share) {
    return {Lerp(from.Ankle, to.Ankle, share), Lerp(from.Pitch, to.Pitch, share)};
}

/// One foot, so far into its own cycle, which begins as it is planted.
Leg Stride(const Gait& gait, float phase, float side) {
    // The way the figure travels while the foot is down. At 1.5 m/s with a cycle of 1 s and a
    // stance of 0.6 it is 0.9, so the foot slides from 0.45 ahead to 0.45 behind.
    const Vec3 stride = gait.Velocity * gait.Cycle * gait.Stance * Vec3(side, 1, 1);
    // Going sideways, the feet pass one before the other.
    const Vec3 middle{0.1f, rig::AnkleHeight, gait.Velocity.x != 0 ? side * 0.1f : -stride.z * 0.06f};
    const float heading = gait.Velocity.z > 0 ? 1 : 0.3f;
    if (phase < gait.Stance) {
        const float planted = phase / gait.Stance;
        const float heelUp = SmoothStep(0, 1, InverseLerp(0.6f, 1, planted)) * heading;
        return {middle + stride * (0.5f - planted) + axis::Up * heelUp * 0.07f, heelUp * 32};
    }
    // The swing starts with the offset, lift and pitch that the stance ended with, and lands with
    // those that it begins with. A change to one branch needs the same in the other, or the foot
    // jumps.
    const float swung = InverseLerp(gait.Stance, 1, phase);
    // A runner's foot flies on behind him before it comes through.
    const float travel = -std::cos(Pi * swung) / 2 - std::sin(2 * Pi * swung) * 0.25f * gait.ArmBend;
    const float height = std::sin(Pi * std::pow(swung, 0.75f)) * gait.Lift + (1 - swung) * 0.07f * heading;
    return {middle + stride * travel + axis::Up * height,
            heading * (32 * (1 - swung) + std::sin(2 * Pi * swung) * (15 + 30 * gait.ArmBend))};
}

Arm Swing(const Gait& gait, float ahead) {
    const Vec3 hanging{0.29f, -0.51f + std::abs(ahead) * 0.03f, 0.04f};
    const Vec3 bent{0.26f - ahead * 0.06f, -0.3f + ahead * 0.12f, 0.1f};
    return {Lerp(hanging, bent, gait.ArmBend) + axis::Forward * ahead * gait.ArmSwing};
}

}  // namespace

// The limbs swap sides unchanged because their x is outward on both. Only the trunk's sideways
// shift, yaw and roll change sign.
Pose Pose::Mirrored() const {
    const Vec3 turned{1, -1, -1};
    return {Hips * Vec3(-1, 1, 1), Pelvis * turned, Back * turned, Head * turned, LeftArm, RightArm, LeftLeg, RightLeg};
}

Pose Pose::WithArms(const Arm& right, const Arm& left) const {
    Pose pose = *this;
    pose.RightArm = right;
    pose.LeftArm = left;
    return pose;
}

// Angles blend as plain numbers, so a yaw from 170 to -170 passes through 0 and not through 180.
Pose Blend(const Pose& from, const Pose& to, float share) {
    return {Lerp(from.Hips, to.Hips, share),          Lerp(from.Pelvis, to.Pelvis, share),
            Lerp(from.Back, to.Back, share),          Lerp(from.Head, to.Head, share),
            Blend(from.RightArm, to.RightArm, share), Blend(from.LeftArm, to.LeftArm, share),
            Blend(from.RightLeg, to.RightLeg, share), Blend(from.LeftLeg, to.LeftLeg, share)};
}

void ApplyPose(Ref<Node> model, const Pose& pose) {
    const std::vector<Quat> turns = Solve(pose);
    for (std::size_t i = 0; i < turns.size(); ++i) model->FindDescendant(BoneNames[i])->SetLocalRotation(turns[i]);
    model->FindDescendant("hips")->SetLocalPosition(pose.Hips);
}

// Both ends get a key, so a looping clip needs the same pose at shares 0 and 1 to close without a
// jump. Only the hips get positions; the other bones keep their offsets.
AnimationClip SampleClip(std::string name, float length, bool loops, const std::function<Pose(float)>& poseAt) {
    AnimationClip clip{.Name = std::move(name), .Length = length, .Loops = loops};
    for (const char* bone : BoneNames) clip.Tracks.push_back({.Target = bone});
    const int keys = std::max(LeastKeys, RoundToInt(length * KeysPerSecond));
    for (int key = 0; key <= keys; ++key) {
        const float share = float(key) / float(keys);
        const Pose pose = poseAt(share);
        const std::vector<Quat> turns = Solve(pose);
        for (std::size_t i = 0; i < turns.size(); ++i) clip.Tracks[i].Rotation.push_back({share * length, turns[i]});
        clip.Tracks.front().Position.push_back({share * length, pose.Hips});
    }
    return clip;
}

// Needs two keys or more, in rising order of time from 0. With keys at 0, 0.2 and 0.5, the time
// 0.35 lies halfway between the last two. Each stretch is eased by itself, so the motion comes to
// rest at every key.
AnimationClip KeyedClip(std::string name, const std::vector<PoseKey>& keys) {
    const float length = keys.back().Time;
    return SampleClip(std::move(name), length, false, [&](float share) {
        std::size_t next = 1;
        while (next + 1 < keys.size() && keys[next].Time < share * length) ++next;
        return Blend(keys[next - 1].Is, keys[next].Is,
                     SmoothStep(0, 1, InverseLerp(keys[next - 1].Time, keys[next].Time, share * length)));
    });
}

AnimationClip SwayClip(std::string name, float length, const Pose& from, const Pose& to) {
    // The cosine gives 0 at the start, 1 at half the length and 0 at the end, slowing down at both
    // poses.
    return SampleClip(std::move(name), length, true,
                      [&](float share) { return Blend(from, to, (1 - std::cos(2 * Pi * share)) / 2); });
}

AnimationClip GaitClip(std::string name, const Gait& gait) {
    AnimationClip clip = SampleClip(std::move(name), gait.Cycle, true, [&](float phase) {
        // The phase is the right foot's, and the left runs half a cycle later. This peaks in the
        // middle of either foot's stance, hence twice a cycle. Each arm swings against the leg of
        // its side.
        const float overFoot = std::cos(4 * Pi * (phase - gait.Stance / 2));
        const float rightAhead = -std::sin(2 * Pi * (phase - gait.Stance / 2));
        return Pose{.Hips = {0, gait.HipHeight + overFoot * gait.Bob, 0},
                    .Back = {gait.Lean, rightAhead * gait.ArmSwing * 35, -gait.Bank},
                    .Head = {-gait.Lean * 0.7f, -rightAhead * gait.ArmSwing * 35, gait.Bank * 0.5f},
                    .RightArm = Swing(gait, -rightAhead),
                    .LeftArm = Swing(gait, rightAhead),
                    .RightLeg = Stride(gait, Repeat(phase, 1), 1),
                    .LeftLeg = Stride(gait, Repeat(phase + 0.5f, 1), -1)};
    });
    // The hips stay over the origin in the keys, so the travel is told apart from them.
    clip.RootVelocity = gait.Velocity;
    return clip;
}

}  // namespace content
