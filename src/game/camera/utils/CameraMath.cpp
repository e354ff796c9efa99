/*
 * Stateless curves, bearing conversions and plane geometry for the camera. Yaw runs from +Z toward
 * +X and pitch upward from level, both in radians, and the two conversions share this convention.
 */
#include "game/camera/utils/CameraMath.h"

#include "engine/render/Camera.h"

using namespace engine;

namespace game {

float Interpolation::LerpExpN(float a, float b, float t, float n) {
    return Interpolation::Lerp(a, b, Math::ExpN(t, n));
}

float Interpolation::EaseInOutCubic(float time, float start, float change, float duration) {
    // Runs from 0 to 2, with a cubic for each half. From 0 by 10 over 2 s, 0.5 s gives 0.625 and
    // 1.5 s gives 9.375.
    const float u = time / (duration / 2);
    return start + change / 2 * (u < 1 ? u * u * u : (u - 2) * (u - 2) * (u - 2) + 2);
}

Vec3 Interpolation::Cubic(Vec3 y0, Vec3 y1, Vec3 y2, Vec3 y3, float t) {
    // The curve passes through y1 at 0 and y2 at 1; the outer points only shape it.
    const Vec3 cubed = y3 - y2 - y0 + y1;
    return ((cubed * t + (y0 - y1 - cubed)) * t + (y2 - y0)) * t + y1;
}

Vec3 Interpolation::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return p1 +
           0.5f * t * ((p2 - p0) + t * ((2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) + t * (3.0f * (p1 - p2) + p3 - p0)));
}

void Math::ToPIRange(float& radians) {
    // Takes off one turn at most, so the input must lie within three Pi of zero.
    if (std::abs(radians) > Pi) radians -= Sign(radians) * 2 * Pi;
}

Bearing Math::ToSpherical(Vec3 direction) {
    // Any length will do. Straight up or down has no heading and gets yaw 0.
    return {std::atan2(direction.x, direction.z), std::atan2(direction.y, Length(Flat(direction)))};
}

Vec3 Math::ToCartesian(Bearing bearing) {
    const float level = std::cos(bearing.Pitch);
    return {level * std::sin(bearing.Yaw), std::sin(bearing.Pitch), level * std::cos(bearing.Yaw)};
}

void Math::CorrectRotationUp(Quat& rotation) { rotation = LookRotation(rotation * axis::Forward); }

std::array<Vec3, 4> Math::GetNearPlanePoints(const Camera& camera) {
    const auto [left, right, bottom, top, near, far] = camera.ViewFrustum().Planes;
    return {Intersection3Planes(right, bottom, near), Intersection3Planes(right, top, near),
            Intersection3Planes(left, top, near), Intersection3Planes(left, bottom, near)};
}

Vec3 Math::Intersection3Planes(const Plane& a, const Plane& b, const Plane& c) {
    const Vec3 sum = a.Offset * Cross(b.Normal, c.Normal) + b.Offset * Cross(c.Normal, a.Normal) +
                     c.Offset * Cross(a.Normal, b.Normal);
    // Expects planes as normal · point + offset = 0. The divisor is 0 if two of them are parallel.
    return -sum / Dot(a.Normal, Cross(b.Normal, c.Normal));
}

}  // namespace game
