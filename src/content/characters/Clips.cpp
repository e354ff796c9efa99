/*
 * Builds the animation clips of the characters, and the blend points that place clips on a plane
 * of inputs, from poses written as numbers. Small helpers shift, bow or time a pose; KeyedClip
 * then takes poses with times in seconds, SwayClip two poses to move between, and GaitClip the
 * measures of a stride. Nothing is kept between calls: each call makes new clips. Clips that
 * follow one another agree on the pose where they meet, such as the lying pose between a collapse
 * and getting up.
 */
#include "content/characters/Clips.h"

#include "content/characters/Poses.h"
#include "game/player/AttackState.h"

using namespace engine;
using namespace game;

namespace content {

namespace clips {

using namespace poses;

namespace {

// Shifts the hips and both ankles alike, so the legs keep their bend. A left limb counts x
// outward, as a mirror image of the right one, so x changes its sign there: 0.1 to the right adds
// 0.1 to the right ankle's x and takes 0.1 from the left's.
Pose Moved(Pose pose, Vec3 by) {
    pose.Hips += by;
    pose.RightLeg.Ankle += by;
    pose.LeftLeg.Ankle += by * Vec3(-1, 1, 1);
    return pose;
}

// Positive degrees bow the back forward and negative ones lean it back; hips and limbs keep their
// numbers.
Pose Bowed(Pose pose, float degrees) {
    pose.Back.x += degrees;
    return pose;
}

AnimationClipPtr Travelling(AnimationClip clip, Vec3 velocity) {
    clip.RootVelocity = velocity;
    return Shared(std::move(clip));
}

// An empty name gives a clip without an event. The time is on the same scale as the keys and does
// not follow them: when a key moves, the event that belongs to it has to be moved too.
AnimationClipPtr WithEvent(AnimationClip clip, float time, std::string event) {
    if (!event.empty()) clip.Events.push_back({time, std::move(event)});
    return Shared(std::move(clip));
}

/// Stretched out level at this height, head first.
Pose Prone(float height, float pitch, const Arm& right, const Arm& left) {
    // Leads from the hips to the ankles: at a pitch of 0 the feet would be straight below the
    // hips, at 90 level behind them. The head bends back by 0.55 of the pitch to look ahead, about
    // 40 degrees at 72.
    const Vec3 toFeet = FromEuler(pitch, 0, 0) * axis::Down * 0.89f;
    const Vec3 hips{0, height, -0.1f};
    return {.Hips = hips,
            .Pelvis = {pitch, 0, 0},
            .Back = {-12, 0, 0},
            .Head = {-pitch * 0.55f, 0, 0},
            .RightArm = right,
            .LeftArm = left,
            .RightLeg = {hips + toFeet + Vec3(0.08f, 0, 0), pitch + 65},
            .LeftLeg = {hips + toFeet + Vec3(0.1f, 0.08f, 0.08f), pitch + 65}};
}

/// From a guard through the wind-up and the strike, and back.
Blow Strike(MeleeAttackState move, float length, const Pose& guard, const Pose& windUp, const Pose& strike,
            const Pose& followThrough) {
    // The times are shares of the length: a blow of 0.5 s is wound up at 0.11, strikes at 0.21,
    // follows through until 0.3 and is back on guard at 0.5. The guard stands at both ends, so the
    // blow joins the pose that Guards holds.
    const std::vector<PoseKey> keys{{0, guard},
                                    {length * 0.22f, windUp},
                                    {length * 0.42f, strike},
                                    {length * 0.6f, followThrough},
                                    {length, guard}};
    return {static_cast<int>(move), Shared(KeyedClip("Blow", keys))};
}

constexpr Pose KnifeGuard{
    .Back = {8, -8, 0}, .RightArm = {{0.24f, -0.25f, 0.3f}, {35, 0, 0}, 1}, .LeftArm = {{0.2f, -0.12f, 0.28f}}};

// Calls clipOf once for each pose and shares the clip among the types with that hold: six clips
// for eleven points. A point's x is the number of the gun type. A type that is missing from the
// table gets no point in Aims or Shots.
std::vector<BlendPoint> ByGun(const std::function<AnimationClipPtr(const Pose&)>& clipOf) {
    using enum RangedWeaponType;
    const std::pair<std::vector<RangedWeaponType>, Pose> holds[] = {
        {{Pistol, Revolver}, AimPistol}, {{Shotgun, SemiRiffle, AssaultRifle, Launcher, Lasergun}, AimRifle},
        {{RocketLauncher}, AimRocket},   {{Minigun}, AimHeavy},
        {{FireEyes}, AimEyes},           {{Hand}, AimHand}};
    std::vector<BlendPoint> points;
    for (const auto& [types, pose] : holds) {
        const AnimationClipPtr clip = clipOf(pose);
        for (const RangedWeaponType type : types) points.push_back({clip, {static_cast<int>(type), 0}});
    }
    return points;
}

}  // namespace

AnimationClipPtr Shared(AnimationClip clip) { return std::make_shared<AnimationClip>(std::move(clip)); }

// Sways between the pose and one that leans 2 degrees back with the hips 8 mm lower, so that a
// held pose still seems to breathe. The ankles are the same in both, which keeps the feet planted.
AnimationClipPtr Hold(std::string name, const Pose& pose) {
    Pose breathing = Bowed(pose, -2);
    breathing.Hips.y -= 0.008f;
    return Shared(SwayClip(std::move(name), 2, pose, breathing));
}

// On foot

AnimationClipPtr Idle() { return Shared(SwayClip("Idle", 2.4f, Stand, Breath)); }

AnimationClipPtr Walk() {
    // A stance above half of the cycle means that both feet are down for a moment at each step,
    // which tells a walk from a run.
    return Shared(GaitClip("Walk", {.Velocity = {0, 0, 1.45f},
                                    .Cycle = 0.92f,
                                    .Stance = 0.56f,
                                    .Lift = 0.07f,
                                    .HipHeight = 0.94f,
                                    .Lean = 2,
                                    .ArmSwing = 0.17f}));
}

AnimationClipPtr Run(float speed, float bank) {
    constexpr float Stride = 0.85f;
    // The stance is the share of the cycle that a foot is down while the body covers 0.85 m over
    // it. At 3 m/s it is 0.85 / (3 * 0.72) = 0.39, at 9 m/s 0.85 / (9 * 0.5) = 0.19, so a quicker
    // run spends more of its cycle in the air. The speed has to be above zero, since it divides.
    const float effort = InverseLerp(3, 9, speed);
    const float cycle = Lerp(0.72f, 0.5f, effort);
    return Shared(GaitClip("Run", {.Velocity = {0, 0, speed},
                                   .Cycle = cycle,
                                   .Stance = Stride / (speed * cycle),
                                   .Lift = Lerp(0.26f, 0.45f, effort),
                                   .HipHeight = 0.92f,
                                   .Bob = -0.03f,
                                   .Lean = Lerp(8, 26, effort),
                                   .Bank = bank,
                                   .ArmSwing = Lerp(0.2f, 0.32f, effort),
                                   .ArmBend = 1}));
}

// Input is how far from the centre the moving clips lie in the blend, and speed is how fast they
// travel. With an input of 1 and a speed of 4, the backward step lies at (0, -1) and moves by (0,
// 0, -4).
std::vector<BlendPoint> Strafes(float input, float speed) {
    std::vector<BlendPoint> points{{Hold(
        "Ready", {.Hips = {0, 0.93f, 0}, .RightLeg = {{0.17f, 0.08f, -0.14f}}, .LeftLeg = {{0.15f, 0.08f, 0.16f}}})}};
    for (const Vec2 way : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)}) {
        const Gait step{.Velocity = Vec3(way.x, 0, way.y) * speed,
                        .Cycle = 0.55f,
                        .Stance = 0.36f,
                        .Lift = 0.14f,
                        .HipHeight = 0.91f,
                        .Bob = -0.015f,
                        .ArmSwing = 0.1f,
                        .ArmBend = 0.5f};
        points.push_back({Shared(GaitClip("Strafe", step)), way * input});
    }
    return points;
}

std::vector<BlendPoint> Crouches() {
    constexpr float SharpTurn = 0.5f;  // Radians.
    constexpr float Look = 24;         // Degrees that the back and head turn towards a sharp turn.
    constexpr float Bank = 14;         // Degrees of roll into it.
    std::vector<BlendPoint> points;
    // Each turn gives a still clip at x = 0 and a sneaking one at 0.6. At a turn of 0.5 the share
    // is 1: the back turns by 24 degrees and rolls by 14, while the head adds 14.4 of turn and
    // rolls back by 7.
    for (const float turn : {-SharpTurn, 0.0f, SharpTurn}) {
        const float share = turn / SharpTurn;
        Pose crouch = Crouch;
        crouch.Back += Vec3(0, Look, -Bank) * share;
        crouch.Head += Vec3(0, Look * 0.6f, Bank * 0.5f) * share;
        const Gait sneak{.Velocity = {0, 0, 1.7f},
                         .Cycle = 0.85f,
                         .Stance = 0.55f,
                         .Lift = 0.08f,
                         .HipHeight = 0.68f,
                         .Bob = 0.01f,
                         .Lean = 36,
                         .Bank = Bank * share,
                         .ArmSwing = 0.1f,
                         .ArmBend = 0.6f};
        points.push_back({Hold("Crouch", crouch), {0, turn}});
        points.push_back({Shared(GaitClip("Sneak", sneak)), {0.6f, turn}});
    }
    return points;
}

std::vector<BlendPoint> Airborne() {
    // The right leg leads in these two; the left is their mirror image.
    constexpr Pose Rising{.Back = {6, 0, 0},
                          .RightArm = {{0.36f, -0.3f, -0.22f}},
                          .LeftArm = {{0.25f, 0.05f, 0.35f}},
                          .RightLeg = {{0.11f, 0.5f, 0.22f}, 25},
                          .LeftLeg = {{0.1f, 0.2f, -0.3f}, 60}};
    constexpr Pose Falling{.Back = {8, 0, 0},
                           .Head = {10, 0, 0},
                           .RightArm = {{0.66f, 0.15f, 0.05f}},
                           .LeftArm = {{0.66f, -0.05f, 0.1f}},
                           .RightLeg = {{0.15f, 0.16f, 0.12f}, 20},
                           .LeftLeg = {{0.15f, 0.3f, -0.15f}, 40}};
    // From a standing start both knees come up together.
    constexpr Pose Tucked{.Back = {10, 0, 0},
                          .RightArm = {{0.4f, -0.2f, 0.15f}},
                          .LeftArm = {{0.4f, -0.2f, 0.15f}},
                          .RightLeg = {{0.12f, 0.42f, 0.06f}, 35},
                          .LeftLeg = {{0.12f, 0.42f, 0.06f}, 35}};
    constexpr float Rise = 2, Fall = -7;  // Metres per second upward.
    std::vector<BlendPoint> points;
    // A point's x is the speed upward and its y the leading leg: 1 for the right, -1 for the left,
    // 0 for neither. With no leading leg the fall sways between the pose and its mirror image, so
    // that neither side is favoured.
    for (const float lead : {-1.0f, 0.0f, 1.0f}) {
        const Pose rising = lead > 0 ? Rising : lead < 0 ? Rising.Mirrored() : Tucked;
        const AnimationClipPtr falling = lead == 0 ? Shared(SwayClip("Fall", 1.1f, Falling, Falling.Mirrored()))
                                                   : Hold("Fall", lead > 0 ? Falling : Falling.Mirrored());
        points.push_back({falling, {Fall, lead}});
        points.push_back({Hold("Jump", rising), {Rise, lead}});
    }
    return points;
}

AnimationClipPtr HeroLanding() {
    // The same pose in two keys running holds it: the kneel is reached at 0.08 s and kept until
    // 0.45.
    return Shared(KeyedClip("HeroLanding", {{0, Crouch}, {0.08f, Kneel}, {0.45f, Kneel}, {0.8f, Stand}}));
}

// In the water, on walls and in the air

std::vector<BlendPoint> Swimming() {
    const Pose treading = Moved(Hover, {0, 0.1f, 0});
    Pose reach = Prone(1.42f, 72, {{0.1f, 0.53f, 0.05f}}, {{0.1f, 0.53f, 0.05f}});
    Pose pull = reach.WithArms({{0.6f, -0.1f, 0.2f}});
    pull.RightLeg.Ankle += Vec3(0.2f, 0.05f, 0.35f);
    // The left leg takes the right one's numbers, and x counts outward on both sides, so the legs
    // draw up and spread together. It also drops the small offset that Prone gives the left foot.
    pull.LeftLeg = pull.RightLeg;
    return {{Shared(SwayClip("Tread", 1.4f, treading.WithArms({{0.62f, -0.12f, 0.15f}}),
                             treading.Mirrored().WithArms({{0.3f, -0.15f, 0.45f}})))},
            {Travelling(SwayClip("Swim", 1.1f, reach, pull), {0, 0, 3}), {0.7f, 0}}};
}

std::vector<BlendPoint> Climbing() {
    constexpr float Speed = 4;
    std::vector<BlendPoint> points{{Hold("Cling", Climb)}};
    // One motion serves all four directions: Travelling takes a copy of it each time and sets that
    // copy's own velocity.
    const AnimationClip climb = SwayClip("Climb", 0.55f, Climb, Climb.Mirrored());
    for (const Vec2 way : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)})
        points.push_back({Travelling(climb, Vec3(way, 0) * Speed), way * 0.8f});
    return points;
}

AnimationClipPtr Glide() { return Hold("Glide", Prone(1.1f, 68, {{0.76f, -0.1f, -0.05f}}, {{0.76f, -0.1f, -0.05f}})); }

std::vector<BlendPoint> Flying() {
    const Arm trailing{{0.36f, -0.48f, -0.14f}};
    return {{Shared(SwayClip("Hover", 2.2f, Hover, Moved(Hover, {0, 0.07f, 0})))},
            {Hold("Fly", Prone(1.05f, 42, trailing, trailing)), {0.8f, 0}}};
}

AnimationClipPtr FastFlight() { return Hold("FastFlight", Prone(1, 86, {{0.17f, 0.54f, 0.06f}}, {{0.3f, -0.5f, 0}})); }

AnimationClipPtr RopeFlight() {
    const Pose towed = Prone(1, 35, {{0.15f, 0.42f, 0.33f}}, {{0.5f, -0.35f, -0.2f}});
    return Shared(
        KeyedClip("RopeFlight", {{0, Guard}, {0.2f, Cast.Mirrored()}, {0.4f, Cast.Mirrored()}, {0.65f, towed}}));
}

AnimationClipPtr RopeThrow(bool pulls) {
    const Pose thrown = Cast.Mirrored();
    Pose hauled = thrown.WithArms({{0.3f, -0.25f, -0.1f}}, {{0.1f, -0.2f, 0.25f}});
    hauled.Back = {-18, 35, 0};
    hauled.Hips = {0, 0.88f, -0.15f};
    // Both outcomes throw alike, up to the pose at 0.18 s. A failed throw is back to standing by
    // 0.65 s, while a haul takes the full second.
    if (!pulls) return Shared(KeyedClip("Fail", {{0, Stand}, {0.18f, thrown}, {0.4f, thrown}, {0.65f, Stand}}));
    return Shared(KeyedClip("RopeDrag", {{0, Stand}, {0.18f, thrown}, {0.42f, thrown}, {0.6f, hauled}, {1, Stand}}));
}

// Ends on the back and stays there. GetUp starts from that same pose when told so, and the two
// join without a jump.
AnimationClipPtr Collapse() { return Shared(KeyedClip("Collapse", {{0, Stand}, {0.35f, Crouch}, {0.8f, OnBack}})); }

AnimationClipPtr GetUp(bool fromBack) {
    constexpr Pose Sitting{.Hips = {0, 0.14f, 0},
                           .Pelvis = {-35, 0, 0},
                           .Back = {30, 0, 0},
                           .RightArm = {{0.34f, -0.5f, -0.18f}},
                           .LeftArm = {{0.25f, -0.2f, 0.42f}},
                           .RightLeg = {{0.16f, 0.08f, 0.5f}},
                           .LeftLeg = {{0.18f, 0.08f, 0.36f}}};
    constexpr Pose AllFours{.Hips = {0, 0.5f, -0.2f},
                            .Pelvis = {78, 0, 0},
                            .Head = {-30, 0, 0},
                            .RightArm = {{0.26f, 0.05f, 0.53f}},
                            .LeftArm = {{0.26f, 0.05f, 0.53f}},
                            .RightLeg = {{0.13f, 0.14f, -0.66f}, 80},
                            .LeftLeg = {{0.13f, 0.14f, -0.6f}, 80}};
    // The way up leads through sitting from the back and through all fours from the chest. The
    // times are the same for both: lying until 0.3 s, crouched at 1.35, standing at 1.9.
    const Pose lying = fromBack ? OnBack : OnChest;
    return Shared(KeyedClip(
        "GetUp", {{0, lying}, {0.3f, lying}, {0.8f, fromBack ? Sitting : AllFours}, {1.35f, Crouch}, {1.9f, Stand}}));
}

// Fighting

std::vector<Blow> Blows() {
    using enum MeleeAttackState;
    // The head turns against the back, here 35 degrees against 35, so that the face stays ahead
    // while the shoulders twist.
    constexpr Pose Cocked{
        .Back = {0, 35, 0}, .Head = {0, -35, 0}, .RightArm = {{0.28f, -0.08f, 0.1f}}, .LeftArm = {{0.2f, 0, 0.38f}}};
    constexpr Pose Punch{.Back = {14, -42, 0},
                         .Head = {-8, 40, 0},
                         .RightArm = {{0.52f, 0.08f, 0.47f}},
                         .LeftArm = {{0.18f, -0.1f, 0.16f}}};
    constexpr Pose Drawn{.Back = {0, 35, 0},
                         .Head = {0, -35, 0},
                         .RightArm = {{0.32f, -0.3f, -0.02f}, {75, -30, 0}, 1},
                         .LeftArm = Cocked.LeftArm};
    constexpr Pose Thrust{.Back = {18, -35, 0},
                          .Head = {-10, 35, 0},
                          .RightArm = {{0.48f, -0.04f, 0.48f}, {62, 30, 0}, 1},
                          .LeftArm = Punch.LeftArm};
    constexpr Pose Raised{.Back = {-8, 30, 0},
                          .Head = {0, -30, 0},
                          .RightArm = {{0.42f, 0.3f, 0.1f}, {-45, 0, -25}, 1},
                          .LeftArm = Cocked.LeftArm};
    constexpr Pose Cut{
        .Back = {14, -12, 0}, .RightArm = {{0.22f, -0.05f, 0.53f}, {65, 0, -35}, 1}, .LeftArm = Punch.LeftArm};
    constexpr Pose CutThrough{.Back = {20, -40, 0},
                              .Head = {-10, 35, 0},
                              .RightArm = {{-0.05f, -0.3f, 0.33f}, {115, -40, 0}, 1},
                              .LeftArm = Punch.LeftArm};
    // Both hands are on one handle: the left arm counts x outward to the left, so its -0.16
    // reaches across to the right side, beside the right wrist at 0.26.
    constexpr Pose Backswing{.Back = {0, 55, 0},
                             .Head = {0, -50, 0},
                             .RightArm = {{0.26f, 0, 0.22f}, {0, 70, -65}, 1},
                             .LeftArm = {{-0.16f, -0.06f, 0.26f}}};
    constexpr Pose Swung{
        .Back = {10, -5, 0}, .RightArm = {{0.06f, -0.12f, 0.48f}, {0, -80, -85}, 1}, .LeftArm = {{0, -0.14f, 0.42f}}};
    constexpr Pose SwungThrough{.Back = {8, -55, 0},
                                .Head = {0, 45, 0},
                                .RightArm = {{-0.14f, -0.06f, 0.32f}, {0, -150, -70}, 1},
                                .LeftArm = {{0.16f, -0.1f, 0.24f}}};
    constexpr Pose Overhead{
        .Back = {-16, 10, 0}, .RightArm = {{0.08f, 0.44f, 0.1f}, {-80, 0, 0}, 1}, .LeftArm = {{-0.02f, 0.4f, 0.16f}}};
    constexpr Pose Chop{.Back = {22, 0, 0},
                        .Head = {-15, 0, 0},
                        .RightArm = {{0.05f, 0, 0.5f}, {45, 0, 0}, 1},
                        .LeftArm = {{0, -0.06f, 0.44f}}};
    constexpr Pose ChopThrough{.Back = {38, 0, 0},
                               .Head = {-25, 0, 0},
                               .RightArm = {{0.05f, -0.22f, 0.44f}, {75, 0, 0}, 1},
                               .LeftArm = {{0, -0.24f, 0.38f}}};
    // The punches and the thrust pass one pose as strike and follow-through, which keeps the arm
    // out from 0.21 to 0.3 s. The axe has the poses of DoubleArmHit2 at a slower pace: its chop
    // falls at 0.36 s instead of 0.26.
    return {Strike(PunchRight1, 0.5f, Guard, Cocked, Punch, Punch),
            Strike(PunchLeft1, 0.5f, Guard, Cocked.Mirrored(), Punch.Mirrored(), Punch.Mirrored()),
            Strike(StabRight1, 0.5f, KnifeGuard, Drawn, Thrust, Thrust),
            Strike(StabRight2, 0.5f, KnifeGuard, Raised, Cut, CutThrough),
            Strike(DoubleArmHit1, 0.62f, Shoulder, Backswing, Swung, SwungThrough),
            Strike(DoubleArmHit2, 0.62f, Shoulder, Overhead, Chop, ChopThrough),
            Strike(BattleAxeHit1, 0.85f, Shoulder, Overhead, Chop, ChopThrough)};
}

std::vector<BlendPoint> Guards() {
    return {{Hold("Guard", Guard)}, {Hold("KnifeGuard", KnifeGuard), {1, 0}}, {Hold("ClubGuard", Shoulder), {2, 0}}};
}

std::vector<BlendPoint> Aims() {
    // The pose sways to itself and so stands still; Hold would add its breathing and move the aim.
    return ByGun([](const Pose& aim) { return Shared(SwayClip("Aim", 1, aim, aim)); });
}

std::vector<BlendPoint> Shots() {
    return ByGun([](const Pose& aim) {
        // The recoil leans the back by 2 degrees, draws both wrists 5 cm in and tilts the right
        // hand's grip by 5 degrees. It peaks at 0.15 s and is gone by 0.6, so the clip ends where
        // Aims holds.
        Pose kicked = Bowed(aim, -2);
        kicked.RightArm.Wrist.z -= 0.05f;
        kicked.LeftArm.Wrist.z -= 0.05f;
        kicked.RightArm.Grip.x -= 5;
        return Shared(KeyedClip("Shoot", {{0, aim}, {0.15f, kicked}, {0.6f, aim}, {1, aim}}));
    });
}

std::vector<BlendPoint> Reloads() {
    constexpr Pose Seating{.Head = {22, 0, 0},
                           .RightArm = {{0.12f, -0.2f, 0.28f}, {-25, -30, 0}, 1},
                           .LeftArm = {{-0.04f, -0.28f, 0.32f}}};
    // The left hand alone moves, between the gun and a place lower and farther out; the right arm
    // is passed on unchanged so that the gun stays still.
    return {{Shared(SwayClip("Reload", 0.8f, Seating, Seating.WithArms(Seating.RightArm, {{0.2f, -0.48f, 0.1f}})))}};
}

// Powers

AnimationClipPtr GroundPunch(std::string event) {
    constexpr Pose Reared{.Hips = {0, 1.25f, 0},
                          .Back = {-14, 25, 0},
                          .RightArm = {{0.3f, 0.5f, -0.05f}},
                          .LeftArm = {{0.4f, -0.1f, 0.35f}},
                          .RightLeg = {{0.12f, 0.55f, -0.25f}, 50},
                          .LeftLeg = {{0.14f, 0.7f, 0.2f}, 20}};
    // The event falls on the key at 0.5 s, where the body comes down from the leap into the kneel,
    // so the two times have to change together.
    return WithEvent(
        KeyedClip("GroundPunch",
                  {{0, Stand}, {0.12f, Crouch}, {0.36f, Reared}, {0.5f, Kneel}, {0.8f, Kneel}, {1.15f, Stand}}),
        0.5f, std::move(event));
}

AnimationClipPtr Kick() {
    Pose chambered = Guard;
    chambered.RightLeg = {{0.1f, 0.62f, 0.15f}, 20};
    // The raised knee at 0.36 s comes between standing and the kick, so that the leg unfolds from
    // it instead of swinging up straight.
    return Shared(KeyedClip("Kick", {{0, Stand}, {0.36f, chambered}, {0.5f, HighKick}, {0.65f, HighKick}, {1, Stand}}));
}

AnimationClipPtr Hurl() {
    constexpr Pose Gathered{
        .Back = {-6, 40, 0}, .Head = {0, -40, 0}, .RightArm = {{0.36f, 0.1f, -0.08f}}, .LeftArm = {{0.3f, 0, 0.45f}}};
    return Shared(KeyedClip(
        "Hurl", {{0, Stand}, {0.32f, Gathered}, {0.47f, Cast.Mirrored()}, {0.75f, Cast.Mirrored()}, {1, Stand}}));
}

AnimationClipPtr CallLightning() {
    constexpr Pose Calling{.Back = {-10, 0, 6},
                           .Head = {-25, 0, 0},
                           .RightArm = {{0.25f, 0.54f, 0.06f}},
                           .LeftArm = {{0.4f, -0.4f, 0}},
                           .RightLeg = {{0.22f, 0.08f, 0}},
                           .LeftLeg = {{0.22f, 0.08f, 0}}};
    return Shared(
        KeyedClip("CallLightning", {{0, Stand}, {0.25f, Crouch}, {0.52f, Calling}, {0.95f, Calling}, {1.2f, Stand}}));
}

AnimationClipPtr ArmsRaised() {
    const Pose raised = Bowed(Moved(Hover, {0, 0.3f, 0}), -10).WithArms({{0.55f, 0.42f, 0.08f}});
    return Shared(SwayClip("ArmsRaised", 1.6f, raised, Moved(raised, {0, 0.1f, 0})));
}

AnimationClipPtr ArmsOut() {
    // The hands go straight ahead, close together, and not to the sides; one foot stands well
    // before the other.
    return Hold("ArmsOut", Pose{.Hips = {0, 0.9f, 0},
                                .Back = {8, 0, 0},
                                .RightLeg = {{0.17f, 0.08f, -0.25f}},
                                .LeftLeg = {{0.15f, 0.08f, 0.22f}}}
                               .WithArms({{0.07f, 0.02f, 0.51f}}));
}

AnimationClipPtr Dash() {
    const Pose charging = Prone(0.95f, 62, {{0.12f, 0.5f, 0.2f}}, {{0.12f, 0.5f, 0.2f}});
    return Travelling(SwayClip("Dash", 1, charging, charging), {0, 0, 16});
}

// Vehicles. These stay on the spot, whichever side the seat is on: the seat draws the hips over.

AnimationClipPtr GetIn() {
    const Pose opening = Stand.WithArms({{0.45f, -0.3f, 0.35f}}, {});
    const Pose ducking = Blend(Stand, Crouch, 0.7f);
    // The event comes at 0.9 s, just before the duck is complete at 1; the duck is then held until
    // 1.6 and does not go on into a seated pose.
    return WithEvent(KeyedClip("GetIn", {{0, Stand},
                                         {0.3f, opening},
                                         {0.6f, Stand.WithArms({{0.15f, -0.3f, 0.4f}}, {})},
                                         {1, ducking},
                                         {1.6f, ducking}}),
                     0.9f, "StartTweak");
}

AnimationClipPtr PullDriverOut() {
    const Pose grabbing =
        Pose{.Hips = {0.1f, 0.88f, 0}, .Pelvis = {0, 40, 0}, .Back = {30, 35, 0}}.WithArms({{0.12f, -0.05f, 0.52f}});
    const Pose hauling = Pose{.Hips = {-0.15f, 0.88f, -0.1f}, .Pelvis = {0, -20, 0}, .Back = {-8, -50, 0}}.WithArms(
        {{0.12f, -0.2f, 0.35f}});
    const Pose ducking = Blend(Stand, Crouch, 0.7f);
    // Ends like GetIn, with the same duck and the event 0.1 s before it is complete, at 2.2
    // against 2.3.
    return WithEvent(KeyedClip("PullDriverOut", {{0, Stand},
                                                 {0.45f, grabbing},
                                                 {0.7f, grabbing},
                                                 {1.15f, hauling},
                                                 {1.7f, Stand},
                                                 {2.3f, ducking},
                                                 {2.6f, ducking}}),
                     2.2f, "StartTweak");
}

AnimationClipPtr Mount() {
    // Riding counts heights from the saddle, as the axle at -0.58 in Pedal shows, so it is lifted
    // by 0.9 to follow Stand, which counts from the ground.
    const Pose astride = Moved(Riding, {0, 0.9f, 0});
    return WithEvent(KeyedClip("Mount", {{0, Stand}, {0.6f, astride}, {1.2f, astride}}), 0.4f, "StartTweak");
}

AnimationClipPtr Seated(bool slumped) {
    const Pose seat = Moved(slumped ? Slumped : Driving, {0, 0.5f, 0});
    return Shared(SwayClip(slumped ? "Slumped" : "Seated", 1.4f, seat, seat));
}

AnimationClipPtr GetOut(float length) {
    // The length has to be above 0.9, or the last key would come before the one for Stand.
    return Shared(KeyedClip("GetOut", {{0, Crouch}, {0.25f, Crouch}, {0.9f, Stand}, {length, Breath}}));
}

AnimationClipPtr JumpOut() {
    const Pose diving = Prone(0.8f, 60, {{0.3f, 0.45f, 0.25f}}, {{0.3f, 0.45f, 0.25f}});
    return Shared(KeyedClip("JumpOut", {{0, Crouch}, {0.35f, diving}, {0.7f, Kneel}, {1.05f, Crouch}}));
}

AnimationClipPtr ThrownOut(bool dead) {
    // The dead go from slumped to lying on the chest and stay there; the living keep the driver's
    // pose for 0.7 s, are on their back at 1.2 and on their feet at 2.9.
    if (dead)
        return Shared(KeyedClip(
            "FallOut", {{0, Moved(Slumped, {0, 0.55f, 0})}, {0.7f, Crouch}, {1.4f, OnChest}, {1.7f, OnChest}}));
    const Pose held = Moved(Driving, {0, 0.6f, 0});
    return Shared(KeyedClip("ThrownOut",
                            {{0, held}, {0.7f, held}, {1.2f, OnBack}, {1.8f, OnBack}, {2.4f, Crouch}, {2.9f, Stand}}));
}

AnimationClipPtr Pedal() {
    constexpr Vec3 Axle{0.14f, -0.58f, 0.2f};
    constexpr float Crank = 0.16f;
    return Shared(SampleClip("Pedal", 1, true, [&](float share) {
        // One turn for a share from 0 to 1, with the same pose at both ends so that the loop
        // closes. At 0 the right foot is on top, at y -0.42, and the left at the bottom, at -0.74;
        // at 0.25 the right is foremost, at z 0.36.
        const Vec3 pedal = Vec3(0, std::cos(2 * Pi * share), std::sin(2 * Pi * share)) * Crank;
        Pose pose = Riding;
        pose.RightLeg.Ankle = Axle + pedal;
        pose.LeftLeg.Ankle = Axle - pedal;
        return pose;
    }));
}

}  // namespace clips

}  // namespace content
