/*
 * Implements the scalar, vector and rotation maths on top of glm. Private templates hold the logic
 * that overloads share, so an edit to `Unit`, `Stepped` or `SpringStep` reaches several public
 * functions. Turns between angles reduce to `Repeat` by way of `DeltaAngle`, while vector `Slerp`
 * and the fallback of `LookRotation` rest on `FromToRotation`. No state is kept here: damping
 * passes the spring's velocity back through the caller's reference.
 */
#include "engine/math/Math.h"

namespace engine {
namespace {

constexpr float Tiny = 1e-5f;
constexpr float MinSmoothTime = 0.0001f;

// Casting a float outside int's range is undefined, so both ends are tested first. The limit is
// 2^31 because the largest int has no exact float. Not-a-number fails every comparison and would
// otherwise reach the cast.
int SaturatedInt(float whole) {
    constexpr float Limit = 2147483648.0f;
    if (std::isnan(whole)) return 0;
    if (whole >= Limit) return std::numeric_limits<int>::max();
    return whole <= -Limit ? std::numeric_limits<int>::min() : static_cast<int>(whole);
}

template <class Vector>
Vector Unit(Vector v) {
    const float length = Length(v);
    return length > Tiny ? v / length : Vector(0);
}

// Compares squares, so the root is taken only for a vector that is too long. An infinite limit
// returns `v` unchanged, which the default `maxSpeed` of `SmoothDamp` relies on.
template <class Vector>
Vector Shortened(Vector v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? Unit(v) * maxLength : v;
}

template <class Vector>
Vector Stepped(Vector current, Vector target, float maxStep) {
    const float distance = Distance(current, target);
    // The test for zero matters when `maxStep` is negative, which moves away from the target: it
    // keeps the division from being by zero.
    return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

// The cross product shrinks to nothing for parallel vectors, so a nearly upright input is crossed
// with Right instead of Up.
Vec3 AnyPerpendicular(Vec3 unit) { return Unit(Cross(unit, std::abs(unit.y) < 0.9f ? axis::Up : axis::Right)); }

/// One step of the spring from `change` away from its rest; gives the new distance from the rest.
template <class Value>
Value SpringStep(Value change, Value& velocity, float smoothTime, float deltaTime) {
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a fraction that stays between 0 and 1 for positive x, so a long
    // frame cannot make the spring blow up. With smoothTime 1 and deltaTime 0.5, x is 1 and decay
    // about 0.368; a change of 10 at rest becomes about 7.37.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Value push = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * push) * decay;
    return (change + push) * decay;
}

float WrappedDegrees(double radians) {
    const auto degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    // Rounding noise just below zero must not read as almost a full turn.
    constexpr float Noise = 1e-4f;
    // Adding 0.0f turns negative zero into plain zero. So -90 gives 270, and -0.00005 gives 0.
    return degrees < -Noise ? degrees + 360 : std::max(degrees, 0.0f) + 0.0f;
}

}  // namespace

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

// Flooring makes negatives wrap upward: -30 over 360 gives 330. The clamp catches rounding just
// outside the range, so `length` itself can come back. `length` must be positive.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

// For value 7 and length 5, `Repeat` gives 7 of 10, which is 2 from the peak, so the result is 3.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

// From 350 to 10 gives 20, and from 10 to 350 gives -20. An exact half turn comes out as +180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: from 350 to 10 it ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) < maxStep ? target : MoveTowards(current, current + turn, maxStep);
}

// The tolerance is relative, so nothing but zero itself is nearly equal to zero.
bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

int RoundToInt(float value) { return SaturatedInt(std::nearbyint(value)); }
int FloorToInt(float value) { return SaturatedInt(std::floor(value)); }
int TruncateToInt(float value) { return SaturatedInt(std::trunc(value)); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const float change = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float result = current - change + SpringStep(change, velocity, smoothTime, deltaTime);
    // The two tests agree when the step has crossed the target; it then stops there and drops its
    // velocity.
    if ((target - current > 0) != (result > target)) return result;
    velocity = 0;
    return target;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 result = current - change + SpringStep(change, velocity, smoothTime, deltaTime);
    // A positive product means the result lies beyond the target, seen from where the step began.
    if (Dot(target - current, result - target) <= 0) return result;
    velocity = {};
    return target;
}

Vec2 ClampLength(Vec2 v, float maxLength) { return Shortened(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return Shortened(v, maxLength); }
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) { return Stepped(current, target, maxStep); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) { return Stepped(current, target, maxStep); }

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    if (Length(from) <= Tiny || Length(to) <= Tiny) return Lerp(from, to, t);
    // Turns and stretches separately: halfway from (2, 0, 0) to (0, 0, 4) lies at 45 degrees with
    // length 3.
    return Slerp(Quat{}, FromToRotation(from, to), t) * Unit(from) * Lerp(Length(from), Length(to), t);
}

Vec3 Project(Vec3 v, Vec3 onto) { return Unit(onto) * Dot(v, Unit(onto)); }
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
// Needs a unit normal, unlike `Project`, which normalises `onto` itself.
Vec3 Reflect(Vec3 v, Vec3 normal) { return v - 2 * Dot(v, normal) * normal; }

float Angle(Vec2 a, Vec2 b) { return Angle(Vec3(a, 0), Vec3(b, 0)); }
// Both arguments scale with the lengths, so neither vector needs normalising. Adding 0.0f removes
// a negative zero, with which atan2 would give 180 for a zero vector.
float Angle(Vec3 a, Vec3 b) { return std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.0f) * RadToDeg; }
float SignedAngle(Vec3 from, Vec3 to, Vec3 about) { return Angle(from, to) * Sign(Dot(about, Cross(from, to))); }
float Yaw(Vec3 direction) { return std::atan2(direction.x, direction.z) * RadToDeg; }
bool NearlyEqual(Vec3 a, Vec3 b) { return LengthSquared(a - b) < Tiny * Tiny; }

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * DegToRad;
    return glm::angleAxis(radians.y, axis::Up) * glm::angleAxis(radians.x, axis::Right) *
           glm::angleAxis(radians.z, axis::Forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are one turn; all of it counts as yaw.
    if (level < Tiny) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    // Both roll terms carry the cosine of the pitch, which cancels in atan2 but vanishes when
    // looking straight up or down, hence the case above.
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, axes[1].y))};
}

Quat AngleAxis(float degrees, Vec3 about) {
    return Length(about) > Tiny ? glm::angleAxis(degrees * DegToRad, Unit(about)) : Quat{};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Unit(forward);
    if (forward == Vec3(0)) return {};
    const Vec3 right = Unit(Cross(up, forward));
    // With `up` parallel to `forward` there is no right-hand side to build on, so the shortest
    // turn decides the roll.
    if (right == Vec3(0)) return FromToRotation(axis::Forward, forward);
    return glm::normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Unit(from);
    to = Unit(to);
    const float cosine = Dot(from, to);
    // For opposite directions both parts of the quaternion below vanish, so it takes a half turn
    // about some perpendicular axis.
    if (cosine < -0.999999f) return AngleAxis(180, Cross(from, AnyPerpendicular(from)));
    // Normalising halves the angle: at 90 degrees, 1 and a unit cross product become 0.707 each. A
    // zero input gives the identity.
    return glm::normalize(Quat(1 + cosine, Cross(from, to)));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    // `Slerp` clamps, so a large step ends on the target and a negative one stays put.
    return angle == 0 ? target : Slerp(current, target, maxDegrees / angle);
}

float Angle(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cutoff
    // below treats turns under about 0.16 degrees as none and keeps acos from receiving more than
    // 1.
    const float cosine = std::abs(glm::dot(a, b));
    return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * RadToDeg;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
