#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace content {

/// The one skeleton of all people. It rests unrotated, facing +z with the arms hanging. Lengths are metres.
namespace rig {
inline constexpr engine::Vec3 Hips{0, 0.98f, 0};

// From each bone's parent, on the right side.
inline constexpr engine::Vec3 Spine{0, 0.12f, 0};
inline constexpr engine::Vec3 Chest{0, 0.2f, 0};
inline constexpr engine::Vec3 Head{0, 0.28f, 0};
inline constexpr engine::Vec3 Shoulder{0.235f, 0.19f, 0};
inline constexpr engine::Vec3 HipJoint{0.1f, -0.05f, 0};
inline constexpr float UpperArm = 0.29f;
inline constexpr float Forearm = 0.26f;
inline constexpr float Thigh = 0.43f;
inline constexpr float Shin = 0.42f;
inline constexpr float AnkleHeight = 0.08f;

/// From the hand to its socket, whose +z is where a barrel points and whose +y is the thumb's side.
inline constexpr engine::Vec3 GripEuler{90, 0, 0};

/// The two sides: the suffix of their bones' names and the sign of their x.
struct Side {
    const char* Suffix;
    float Sign;
};
inline constexpr Side Sides[] = {{".R", 1}, {".L", -1}};
}  // namespace rig

/// Adds "metarig/hips" and all bones below it, with the sockets "Grip.R" and "Grip.L". Gives "metarig".
engine::Ref<engine::Node> AddSkeleton(engine::Ref<engine::Node> model);

}  // namespace content
