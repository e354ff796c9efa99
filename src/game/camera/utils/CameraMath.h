#pragma once

#include <array>
#include <optional>

#include "engine/Forward.h"
#include "engine/math/Geometry.h"

namespace game {

/// Easing curves. None clamps its factor.
namespace Interpolation {

template <class Value>
Value Lerp(Value a, Value b, float t) {
    return (1 - t) * a + t * b;
}
/// Soft at both ends.
template <class Value>
Value LerpS(Value a, Value b, float t) {
    return Interpolation::Lerp(a, b, 3 * t * t - 2 * t * t * t);
}
/// A quick start and a soft end.
template <class Value>
Value LerpS2(Value a, Value b, float t) {
    return Interpolation::Lerp(a, b, t + t * t - t * t * t);
}
/// The same from b to a.
template <class Value>
Value LerpS3(Value a, Value b, float t) {
    return LerpS2(b, a, t);
}
float LerpExpN(float a, float b, float t, float n);
float EaseInOutCubic(float time, float start, float change, float duration);
/// Both run from the second point to the third.
engine::Vec3 Cubic(engine::Vec3 y0, engine::Vec3 y1, engine::Vec3 y2, engine::Vec3 y3, float t);
engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

}  // namespace Interpolation

/// A direction of view in radians: yaw from +z toward +x, pitch upward.
struct Bearing {
    float Yaw = 0;
    float Pitch = 0;

    /// The pitch as parameter sets give it.
    float DegreesDown() const { return -Pitch * engine::RadToDeg; }
    void SetDegreesDown(float degrees) { Pitch = -degrees * engine::DegToRad; }
};

namespace Math {

inline float ExpN(float x, float n) { return std::pow(x, n); }
inline float Sqr(float x) { return x * x; }
/// 1 for an empty range.
inline float NormalizeValueInRange(float a, float min, float max) {
    return max > min ? engine::InverseLerp(min, max, a) : 1;
}
inline float DeNormalizeValueInRange(float a, float min, float max) { return engine::Lerp(min, max, a); }
inline bool IsInRange(float a, float min, float max) { return min <= a && a <= max; }
/// Wraps by one turn at most.
void ToPIRange(float& radians);
Bearing ToSpherical(engine::Vec3 direction);
engine::Vec3 ToCartesian(Bearing bearing);
inline float ConvergeToValue(float target, float value, float time, float speed) {
    return engine::MoveTowards(value, target, time * speed);
}
inline engine::Vec3 VectorXZ(engine::Vec3 v) { return engine::Normalized(engine::Flat(v)); }
/// Takes the roll out.
void CorrectRotationUp(engine::Quat& rotation);
/// Right bottom, right top, left top, left bottom.
std::array<engine::Vec3, 4> GetNearPlanePoints(const engine::Camera& camera);
/// No two may be parallel.
engine::Vec3 Intersection3Planes(const engine::Plane& a, const engine::Plane& b, const engine::Plane& c);

}  // namespace Math

}  // namespace game
