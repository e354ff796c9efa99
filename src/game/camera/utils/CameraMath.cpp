#include "game/camera/utils/CameraMath.h"

#include "engine/render/Camera.h"

using namespace engine;

namespace game {

Bearing Math::ToSpherical(Vec3 direction) {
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
    return -sum / Dot(a.Normal, Cross(b.Normal, c.Normal));
}

}  // namespace game
