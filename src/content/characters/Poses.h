/*
 * Holds constant poses for clips to blend between or to sample. What a pose leaves out keeps the
 * defaults of `Pose`, which is standing with loose, hanging arms. Wrists turn with the chest,
 * while ankles are measured from the figure's origin and stay there however the trunk is bent.
 * Limbs on both sides have x outward, so a negative x reaches across the middle.
 */
#pragma once

#include "content/characters/Pose.h"

namespace content {

/// The poses that more than one clip passes through.
namespace poses {
// The hips are at 0.965, 15 mm under the skeleton's rest height, which leaves the knees slightly
// bent instead of locked.
inline constexpr Pose Stand{};
// Keeps the feet of `Stand`, so a blend between the two moves the body over still soles.
inline constexpr Pose Breath{.Hips = {0.008f, 0.958f, 0},
                             .Back = {-3, 0, 0},
                             .Head = {2, 0, 0},
                             .RightArm = {{0.3f, -0.51f, 0.08f}},
                             .LeftArm = {{0.3f, -0.51f, 0.08f}}};
// The back bows by 32 and the head lifts by 26, which leaves the face only 6 degrees below level.
inline constexpr Pose Crouch{.Hips = {0, 0.6f, -0.12f},
                             .Back = {32, 0, 0},
                             .Head = {-26, 0, 0},
                             .RightArm = {{0.26f, -0.32f, 0.28f}},
                             .LeftArm = {{0.26f, -0.32f, 0.28f}},
                             .RightLeg = {{0.17f, 0.08f, -0.1f}},
                             .LeftLeg = {{0.17f, 0.08f, 0.12f}}};
/// One knee and one fist on the ground.
inline constexpr Pose Kneel{.Hips = {0, 0.46f, -0.1f},
                            .Pelvis = {25, 0, 0},
                            .Back = {38, -20, 0},
                            .Head = {-35, 12, 0},
                            .RightArm = {{0.2f, -0.26f, 0.48f}},
                            .LeftArm = {{0.55f, -0.15f, -0.3f}},
                            .RightLeg = {{0.15f, 0.14f, -0.52f}, 65},
                            .LeftLeg = {{0.24f, 0.08f, 0.2f}}};
// The pelvis lays the whole trunk back, with the head toward -z. The ankles don't turn with it, so
// they are placed out along +z by hand, and the negative pitch turns the toes up. The left foot is
// drawn in by 8 cm for a more bent knee.
inline constexpr Pose OnBack{.Hips = {0, 0.13f, 0},
                             .Pelvis = {-88, 0, 0},
                             .RightArm = {{0.4f, -0.48f, -0.04f}},
                             .LeftArm = {{0.4f, -0.48f, -0.04f}},
                             .RightLeg = {{0.16f, 0.08f, 0.86f}, -70},
                             .LeftLeg = {{0.16f, 0.08f, 0.78f}, -60}};
// The head now lies toward +z and the feet toward -z. A pitch beyond 90 makes the toes point down
// and backward.
inline constexpr Pose OnChest{.Hips = {0, 0.14f, 0},
                              .Pelvis = {88, 0, 0},
                              .Head = {-15, 0, 0},
                              .RightArm = {{0.4f, 0.02f, 0.12f}},
                              .LeftArm = {{0.4f, 0.02f, 0.12f}},
                              .RightLeg = {{0.14f, 0.14f, -0.88f}, 120},
                              .LeftLeg = {{0.14f, 0.14f, -0.88f}, 120}};
// Both ankles are above the standing height of 0.08, with the toes pointed, so neither foot looks
// planted.
inline constexpr Pose Hover{.Hips = {0, 1.02f, 0},
                            .Pelvis = {5, 0, 0},
                            .Back = {-6, 0, 0},
                            .RightArm = {{0.42f, -0.44f, 0.04f}},
                            .LeftArm = {{0.42f, -0.44f, 0.04f}},
                            .RightLeg = {{0.07f, 0.14f, -0.1f}, 60},
                            .LeftLeg = {{0.1f, 0.42f, -0.16f}, 70}};
// The head's yaw takes back that of the chest, so the face stays ahead while the left shoulder
// leads.
inline constexpr Pose Guard{
    .Back = {6, 12, 0}, .Head = {0, -12, 0}, .RightArm = {{0.17f, -0.05f, 0.22f}}, .LeftArm = {{0.14f, -0.02f, 0.32f}}};
inline constexpr Pose HighKick{.Hips = {0, 0.93f, 0.15f},
                               .Pelvis = {-22, -20, 0},
                               .Back = {8, 20, 0},
                               .Head = {12, 0, 0},
                               .RightArm = {{0.45f, -0.3f, -0.25f}},
                               .LeftArm = {{0.15f, -0.05f, 0.3f}},
                               .RightLeg = {{0.05f, 1.12f, 0.98f}, -75},
                               .LeftLeg = {{0.1f, 0.08f, 0.02f}}};
/// A left hand thrown forward and up.
inline constexpr Pose Cast{.Back = {-6, 25, 0},
                           .Head = {-10, -25, 0},
                           .RightArm = {{0.3f, -0.3f, 0.1f}},
                           .LeftArm = {{0.42f, 0.2f, 0.46f}},
                           .RightLeg = {{0.16f, 0.08f, -0.18f}},
                           .LeftLeg = {{0.14f, 0.08f, 0.18f}}};
// The right hand and the left foot are the high ones, so `Mirrored` gives the opposite reach of
// the climb.
inline constexpr Pose Climb{.Hips = {0, 0.9f, 0.05f},
                            .Back = {6, 0, -6},
                            .Head = {-30, 0, 0},
                            .RightArm = {{0.3f, 0.45f, 0.26f}},
                            .LeftArm = {{0.32f, -0.05f, 0.28f}},
                            .RightLeg = {{0.18f, 0.1f, 0.2f}, 30},
                            .LeftLeg = {{0.24f, 0.58f, 0.24f}, -10}};

// Seated, with the hips at the origin.
inline constexpr Pose Driving{.Hips = {},
                              .Pelvis = {-12, 0, 0},
                              .Back = {4, 0, 0},
                              .Head = {8, 0, 0},
                              .RightArm = {{0.16f, -0.14f, 0.46f}},
                              .LeftArm = {{0.16f, -0.14f, 0.46f}},
                              .RightLeg = {{0.14f, -0.18f, 0.76f}, -35},
                              .LeftLeg = {{0.14f, -0.18f, 0.72f}, -35}};
// Shares its legs and hips with `Driving`, so the feet stay where they are in a blend from one to
// the other. `Driving` has to be defined first.
inline constexpr Pose Slumped{.Hips = {},
                              .Back = {38, 0, 8},
                              .Head = {35, 0, 15},
                              .RightArm = {{0.28f, -0.4f, 0.32f}},
                              .LeftArm = {{0.28f, -0.4f, 0.32f}},
                              .RightLeg = Driving.RightLeg,
                              .LeftLeg = Driving.LeftLeg};
// The ankles are 0.5 apart and below the origin, to either side of a seat. Pelvis and back lean by
// 30 in all, and the head takes back 26 of it.
inline constexpr Pose Riding{.Hips = {},
                             .Pelvis = {14, 0, 0},
                             .Back = {16, 0, 0},
                             .Head = {-26, 0, 0},
                             .RightArm = {{0.3f, -0.06f, 0.52f}},
                             .LeftArm = {{0.3f, -0.06f, 0.52f}},
                             .RightLeg = {{0.25f, -0.52f, 0.1f}, 10},
                             .LeftLeg = {{0.25f, -0.52f, 0.1f}, 10}};

// Holding weapons. The left hand is pulled onto a foregrip by its own goal.
inline constexpr Pose AimPistol{.RightArm = {{0.08f, 0.02f, 0.5f}, {}, 1},
                                .LeftArm = {{-0.03f, -0.03f, 0.46f}, {0, -30, 0}, 1}};
// The right hand is firm with a zero grip, so the barrel points straight ahead of the chest. The
// left one reaches 6 cm past the middle, turned inward by 20. The head's negative roll tilts it to
// the right, over the weapon.
inline constexpr Pose AimRifle{.Head = {4, 0, -6},
                               .RightArm = {{0.12f, -0.08f, 0.23f}, {}, 1},
                               .LeftArm = {{-0.06f, -0.06f, 0.44f}, {0, -20, 0}, 1}};
// Here the head rolls the other way, to the left, clear of what the right hand holds at shoulder
// height.
inline constexpr Pose AimRocket{
    .Head = {0, 0, 8}, .RightArm = {{0.19f, 0.02f, 0.16f}, {}, 1}, .LeftArm = {{-0.12f, 0, 0.38f}, {0, -20, 0}, 1}};
inline constexpr Pose AimHeavy{.RightArm = {{0.2f, -0.38f, 0.16f}, {}, 1}, .LeftArm = {{-0.1f, -0.3f, 0.3f}}};
inline constexpr Pose AimHand{.RightArm = {{0.2f, -0.02f, 0.53f}, {}, 1}, .LeftArm = {{0.28f, -0.35f, 0.1f}}};
inline constexpr Pose AimEyes{.Back = {6, 0, 0}, .RightArm = {{0.36f, -0.4f, 0}}, .LeftArm = {{0.36f, -0.4f, 0}}};
// The grip lowers the barrel by 18 degrees and turns it 55 to the left, across the body.
inline constexpr Pose Carry{
    .Back = {4, 0, 0}, .RightArm = {{0.14f, -0.3f, 0.2f}, {18, -55, 0}, 1}, .LeftArm = {{0.12f, -0.36f, 0.33f}}};
// The grip tips the barrel up by 40 degrees, and the head undoes the chest's yaw.
inline constexpr Pose Shoulder{.Back = {0, 15, 0},
                               .Head = {0, -15, 0},
                               .RightArm = {{0.2f, -0.14f, 0.24f}, {-40, 0, -10}, 1},
                               .LeftArm = {{-0.12f, -0.22f, 0.26f}}};
}  // namespace poses

}  // namespace content
