/*
 * Runs two views, one that circles a pivot and one that stands still and turns. Both take the
 * point in sight as their target when activated and move the camera in PostUpdate. The circling
 * view derives the camera's position from the pivot, a distance and its own forward axis. The
 * turning view gets a start and a goal from LookAt, which PostUpdate then plays out. In both, a
 * countdown below zero means that nothing is under way.
 */
#include "game/camera/modes/ViewerCameraModes.h"

#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ModeSteps.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {

using namespace mode_steps;

namespace {

constexpr float PivotRate = 10;  ///< Per second.
constexpr float PanPerPixel = 0.005f;
constexpr float KeyPanScale = 0.1f;
constexpr float SmallestZoom = 0.01f;

constexpr float LookHeight = 1;   ///< Metres above the target.
constexpr float LookTime = 0.1f;  ///< Seconds.
constexpr float LookRate = 2;     ///< Per second.

}  // namespace

void OrbitCameraMode::SetCameraTarget(Ref<Node> target) {
    Target = target;
    if (Target && config && GetNode()->ActiveInScene()) MovePivot(Target->Position());
}

void OrbitCameraMode::OnActivate() {
    // Pivot and distance come from the present view, so that MovePivot can go on from where the
    // camera stands.
    cameraTarget = PointInSight({CameraNode().Position(), CameraNode().Forward()});
    targetDistance = Distance(CameraNode().Position(), cameraTarget);
    interpolateTime = NotMoving;
    lastPanPosition.reset();
}

void OrbitCameraMode::MovePivot(Vec3 pivot) {
    cameraTarget = pivot;
    CameraNode().SetPosition(pivot - CameraNode().Forward() * targetDistance);
}

void OrbitCameraMode::PostUpdate() {
    if (interpolateTime >= 0) {
        interpolateTime -= Time::Delta();
        // Input waits while the pivot glides. Each frame covers a share of the gap that is left,
        // 0.2 of it at 0.02 s, so the pivot slows as it comes near.
        return MovePivot(Lerp(cameraTarget, newTarget, PivotRate * Time::Delta()));
    }
    UpdateFOV();
    if (!config->GetBool("DisablePan")) UpdatePan();
    if (!config->GetBool("DisableZoom")) Zoom(input->GetInput(InputType::Zoom, 0.0f));
    if (!config->GetBool("DisableRotation") && input->GetInput(InputType::Rotate).Valid)
        Orbit(input->GetInput(InputType::Rotate, Vec2(0)));
    // Panning, zooming and orbiting leave the camera's position alone, so this must come after
    // them to put it where they say.
    MovePivot(cameraTarget);
    if (!input->GetInput(InputType::Reset, false)) return;
    newTarget = PointInSight(camera->ScreenPointToRay(Devices::PointerPosition()));
    interpolateTime = config->GetFloat("TargetInterpolation");
}

void OrbitCameraMode::UpdatePan() {
    Vec2 pan = input->GetInput(InputType::Move, Vec2(0)) * KeyPanScale;
    if (input->GetInput(InputType::Pan).Valid) {
        const Vec2 pointer = input->GetInput(InputType::Pan, Vec2(0));
        // The pivot moves against the pointer: from 100 to 120 pixels gives -0.1. The first frame
        // of a drag has no last position and pans by 0.
        pan = (std::exchange(lastPanPosition, pointer).value_or(pointer) - pointer) * PanPerPixel;
    } else {
        // Otherwise the next drag would start with a jump from where this one ended.
        lastPanPosition.reset();
    }
    if (pan == Vec2(0)) return;
    cameraTarget += CameraNode().DirectionToWorld(Vec3(pan, 0)) * config->GetFloat("PanSpeed") * GetZoomFactor();
    if (!config->GetBool("DragLimits")) return;
    const auto limited = [&](float value, const char* key) {
        return Clamp(value, config->GetVector2(key).x, config->GetVector2(key).y);
    };
    cameraTarget = {limited(cameraTarget.x, "DragLimitX"), limited(cameraTarget.y, "DragLimitY"),
                    limited(cameraTarget.z, "DragLimitZ")};
}

void OrbitCameraMode::Zoom(float amount) {
    const float closer = amount * config->GetFloat("ZoomSpeed") * std::max(GetZoomFactor(), SmallestZoom);
    if (IsOrthoCamera()) {
        camera->OrthographicSize = std::max(camera->OrthographicSize - closer, SmallestZoom);
    } else if (closer < targetDistance) {
        // A step that would reach the pivot is dropped whole: from 2, a step of 1.5 leaves 0.5,
        // and one of 2 changes nothing.
        targetDistance -= closer;
    }
}

void OrbitCameraMode::Orbit(Vec2 turn) {
    // The yaw comes from the sideways axis, which still has one when the camera looks straight up or down.
    Bearing view{Math::ToSpherical(Cross(CameraNode().Right(), axis::Up)).Yaw,
                 Math::ToSpherical(CameraNode().Forward()).Pitch};
    view = WithinPitchLimits(*config, Turned(*config, view, turn * MouseTurnScale));
    CameraNode().SetEuler({view.DegreesDown(), view.Yaw * RadToDeg, 0});
}

void LookAtCameraMode::OnActivate() {
    // Comes first, since the new point is sought along the forward axis that this sets.
    CameraNode().LookAt(cameraTarget);
    cameraTarget = PointInSight({CameraNode().Position(), CameraNode().Forward()});
    targetDistance = Distance(CameraNode().Position(), cameraTarget);
    targetTimeout = NotTurning;
}

void LookAtCameraMode::LookAt(Vec3 point, float timeout) { LookAt(CameraNode().Position(), point, timeout); }

void LookAtCameraMode::LookAt(Vec3 from, Vec3 point, float timeout) {
    oldTarget = cameraTarget;
    oldRot = CameraNode().Rotation();
    newTarget = point;
    newRot = LookRotation(point - from);
    // A negative time would read as no turn, so it becomes 0, which still gets a pass of
    // PostUpdate.
    targetTimeout = targetTimeoutMax = std::max(timeout, 0.0f);
}

void LookAtCameraMode::FixedStepUpdate() {
    if (Target) LookAt(Target->Position() + axis::Up * LookHeight, LookTime);
}

void LookAtCameraMode::PostUpdate() {
    UpdateFOV();
    if (targetTimeout < 0) return;
    targetTimeout -= Time::Delta();
    if (config->GetBool("InterpolateTarget")) {
        cameraTarget = Lerp(oldTarget, newTarget, LookRate * Time::Delta());
        CameraNode().LookAt(cameraTarget);
    } else {
        // With 0.04 of 0.1 s left this is 0.6. A time of 0 counts as done, which avoids dividing
        // by it.
        const float t = targetTimeoutMax > 0 ? Clamp01(1 - targetTimeout / targetTimeoutMax) : 1;
        const Quat goal = Slerp(oldRot, newRot, Interpolation::LerpS(0.0f, 1.0f, t));
        CameraNode().SetRotation(Slerp(CameraNode().Rotation(), goal, Time::Delta()));
    }
    // Raised once for each turn that runs out, as the return above skips finished ones. It comes
    // last, so a handler can start a new turn.
    if (targetTimeout < 0) finishedCallback.Raise();
}

}  // namespace game
