/*
 * Converts between screen pixels, the camera's view and the world, and lists cameras and lights in
 * the shared Stage while they are enabled. The point conversions and the projection matrix use the
 * same half extent of the view, so a picked point agrees with the drawn picture. That extent
 * depends on the surface, which is the target texture or else the screen.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/render/pipeline/Stage.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

Vec2 SurfaceSize(const Camera& camera) {
    return camera.Target ? Vec2(camera.Target->Width, camera.Target->Height) : Platform::ScreenSize();
}

/// Half the width and height in metres of what is seen so far ahead.
Vec2 HalfExtentAt(const Camera& camera, float distance) {
    const float halfHeight =
        camera.Orthographic ? camera.OrthographicSize : distance * std::tan(camera.FieldOfView * DegToRad / 2);
    return Vec2(camera.Aspect(), 1) * halfHeight;
}

Vec3 LocalPointAt(const Camera& camera, Vec2 screenPoint, float distance) {
    // On a full 1280 by 720 view, pixel (960, 360) is the share (0.75, 0.5), which becomes (0.5,
    // 0) between -1 and 1.
    const Vec2 share = (screenPoint - camera.Viewport.Min * SurfaceSize(camera)) / camera.PixelSize();
    return {(share * 2.0f - 1.0f) * HalfExtentAt(camera, distance), distance};
}

}  // namespace

Ref<Camera> Camera::Main() {
    // Cameras stand in the order in which they were enabled, so the earliest one wins.
    for (Camera* camera : render::Stage::Get().Cameras) {
        if (camera->IsMain) return camera;
    }
    return {};
}

// The floor of one pixel keeps Aspect from dividing by zero when the surface has no size.
Vec2 Camera::PixelSize() const { return glm::max(SurfaceSize(*this) * Viewport.Size, Vec2(1)); }
float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Mat4 Camera::ViewMatrix() const {
    return glm::translate(glm::mat4_cast(Inverse(GetNode()->Rotation())), -GetNode()->Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtentAt(*this, NearClip);
    return Orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : glm::frustum(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
}

Frustum Camera::ViewFrustum() const {
    // Taken from the matrix, the far plane would be mostly rounding error when the near plane is very close.
    Frustum frustum = Frustum::FromMatrix(ProjectionMatrix() * ViewMatrix());
    const Vec3 forward = GetNode()->Forward();
    // This relies on the far plane being the frustum's last; its normal points back at the camera.
    frustum.Planes.back() = Plane::Through(GetNode()->Position() + forward * FarClip, -forward);
    return frustum;
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    const Vec3 direction = Orthographic ? axis::Forward : Normalized(LocalPointAt(*this, point, 1));
    return {ScreenToWorld({point, NearClip}), GetNode()->DirectionToWorld(direction)};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return GetNode()->Position() + GetNode()->DirectionToWorld(LocalPointAt(*this, point, point.z));
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = GetNode()->DirectionToLocal(point - GetNode()->Position());
    const Vec2 half = HalfExtentAt(*this, local.z);
    // In perspective the extent is zero level with the camera, where the centre replaces a
    // division by zero. Behind the camera it is negative, which mirrors x and y, so callers must
    // look at z too.
    return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec3 share = WorldToViewport(point);
    return {Viewport.Min * SurfaceSize(*this) + Vec2(share) * PixelSize(), share.z};
}

void Camera::OnEnable() { render::Stage::Get().Cameras.push_back(this); }
// The Stage holds plain pointers, so a disabled camera must not stay in it.
void Camera::OnDisable() { std::erase(render::Stage::Get().Cameras, this); }

void Light::OnEnable() { render::Stage::Get().Lights.push_back(this); }
void Light::OnDisable() { std::erase(render::Stage::Get().Lights, this); }

}  // namespace engine
