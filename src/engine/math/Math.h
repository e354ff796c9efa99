#pragma once

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <numbers>

/// Space is left-handed and in metres: x right, y up, z forward. Angles are degrees unless a name says otherwise.
/// Vectors start as zero and rotations as the identity.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
}  // namespace axis

// Numbers. Every Lerp and Slerp clamps its factor to 0..1.

/// Unlike std::clamp it tolerates low > high: the lower bound is tested first.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// +1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// Wraps into 0..length.
float Repeat(float value, float length);
/// Runs from 0 to length and back.
float PingPong(float value, float length);
/// The shortest turn between two angles, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
bool NearlyEqual(float a, float b);
/// These three saturate, and give 0 for not-a-number. Halves round to even.
int RoundToInt(float value);
int FloorToInt(float value);
int TruncateToInt(float value);

/// A critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Infinity);

// Vectors

inline float Dot(Vec2 a, Vec2 b) { return glm::dot(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
/// Cross(Up, Forward) is Right.
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
/// The part along the ground.
inline Vec3 Flat(Vec3 v) { return WithY(v, 0); }
/// Zero for a vector too short to have a direction. In line, as poses and casts ask for it all the time.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec2(0);
}
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
/// Turns the direction and blends the length.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Reflect(Vec3 v, Vec3 normal);
/// 0..180; 0 when either vector is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
float SignedAngle(Vec3 from, Vec3 to, Vec3 about);
/// The heading of a direction: 0 along +z, growing toward +x.
float Yaw(Vec3 direction);
/// Within 0.00001 of each other.
bool NearlyEqual(Vec3 a, Vec3 b);
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rotations. `a * b` applies b first; `rotation * vector` turns the vector.

/// Roll about z, then pitch about x (positive looks down), then yaw about y (positive turns right).
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float pitch, float yaw, float roll) { return FromEuler({pitch, yaw, roll}); }
/// Each angle in 0..360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 about);
/// The identity for a zero direction; finite when forward and up are parallel.
Quat LookRotation(Vec3 forward, Vec3 up = axis::Up);
/// The shortest turn from one direction to another, opposite ones included.
Quat FromToRotation(Vec3 from, Vec3 to);
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }
/// Inline, as the animators blend with it many times a frame.
inline Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);
/// Exactly 0 for nearly equal rotations.
float Angle(Quat a, Quat b);

/// Scale, then rotate, then translate.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = Vec3(1));

}  // namespace engine
