/*
 * Looks down on a point from a distance that the zoom sets. In each frame the shared base updates
 * the field of view, zoom, pitch and yaw in that order, since the pitch follows from the zoom, and
 * then puts the camera back along the view from the look-at point. The two modes differ in how
 * that point moves: one springs after a character in the physics step, the other is dragged,
 * slides on and scrolls within a map.
 */
#include "game/camera/modes/OverheadCameraModes.h"

#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ModeSteps.h"
#include "game/camera/utils/DebugAids.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {

using namespace mode_steps;

namespace {

constexpr float ActivationHold = 2;  ///< Seconds.
constexpr float ResetHold = 0.1f;
constexpr float ZoomRate = 20;  ///< Per second, like the next.
constexpr float PitchRate = 50;
constexpr float SmallestZoom = 0.01f;

constexpr float ScrollScale = 0.1f;
constexpr float SlideRate = 100;   ///< Drag steps per second.
constexpr float SlideTime = 0.4f;  ///< Seconds.
constexpr float ReturnSpeed = 40;  ///< Metres per second, at the far side of the soft border.

}  // namespace

void OverheadCameraMode::OnActivate() {
    // Comes first, because StartOver reads the distance and the angles from the configuration.
    config->SetCameraMode(DefaultConfiguration);
    StartOver(ActivationHold);
}

void OverheadCameraMode::Reset() { StartOver(ResetHold); }

// The order matters: the hold must be running for UpdateYaw to take the default, and the distance
// must be set before CenterOnTarget, which may copy it as the start of a blend.
void OverheadCameraMode::StartOver(float hold) {
    activateTimeout = hold;
    targetZoom = 0;
    targetDistance = config->GetFloat("Distance");
    if (Target) CenterOnTarget();
    UpdatePitch();
    UpdateYaw();
    PutCamera();
}

void OverheadCameraMode::FixedStepUpdate() {
    if (collision)
        collision->ProcessCollision(cameraTarget, GetTargetHeadPos(), CameraNode().Forward(), targetDistance);
}

void OverheadCameraMode::UpdateView() {
    UpdateFOV();
    UpdateZoom();
    UpdatePitch();
    UpdateYaw();
    activateTimeout -= Time::Delta();
}

void OverheadCameraMode::UpdateZoom() {
    targetZoom = input->GetInput(InputType::Zoom, targetZoom);
    // Spreads the input over frames: at 0.02 s a frame, an input of 1 gives steps of 0.4, 0.24 and
    // so on. The clamp lets a long frame use up the rest but no more.
    const float step = targetZoom * Clamp01(ZoomRate * Time::Delta());
    targetZoom -= step;
    const float closer = step * config->GetFloat("ZoomSpeed") * std::max(GetZoomFactor(), SmallestZoom);
    // The input is already used up here, so zooming while it is disabled does not pile up for
    // later.
    if (closer == 0 || !config->GetBool("EnableZoom")) return;
    if (IsOrthoCamera()) {
        camera->OrthographicSize = Clamp(std::max(camera->OrthographicSize - closer, SmallestZoom),
                                         config->GetFloat("OrthoMin"), config->GetFloat("OrthoMax"));
        return;
    }
    if (closer < targetDistance) targetDistance -= closer;
    targetDistance = Clamp(targetDistance, config->GetFloat("DistanceMin"), config->GetFloat("DistanceMax"));
}

void OverheadCameraMode::UpdatePitch() {
    const auto share = [&](float value, const char* min, const char* max) {
        return Math::NormalizeValueInRange(value, config->GetFloat(min), config->GetFloat(max));
    };
    const float zoomedOut = IsOrthoCamera() ? share(camera->OrthographicSize, "OrthoMin", "OrthoMax")
                                            : share(targetDistance, "DistanceMin", "DistanceMax");
    // With AngleZoomMin at 30, AngleY at 60 and the zoom halfway through its range, the wanted
    // pitch is 45 degrees down.
    const float wanted = Lerp(config->GetFloat("AngleZoomMin"), config->GetFloat("AngleY"), zoomedOut);
    view.SetDegreesDown(Lerp(view.DegreesDown(), wanted, PitchRate * Time::Delta()));
}

void OverheadCameraMode::UpdateYaw() {
    if (activateTimeout > 0 || !config->GetBool("EnableRotation")) {
        view.Yaw = -config->GetFloat("DefaultAngleX") * DegToRad;
    } else {
        view.Yaw += input->GetInput(InputType::Rotate, Vec2(0)).x * config->GetFloat("RotationSpeed") * MouseTurnScale;
    }
}

// Reads the view, the look-at point and the distance, so it has to run again after a change to any
// of them.
void OverheadCameraMode::PutCamera() {
    const Vec3 forward = Math::ToCartesian(view);
    CameraNode().SetPose(cameraTarget - forward * targetDistance, LookRotation(forward));
}

void RPGCameraMode::Init() {
    CameraMode::Init();
    game::DebugDraw::SetShown(true);
    if (dbgRing && !debugRing) debugRing = CreateDeadZoneRing();
    config->TransitionStartCallback = [this](const std::string&, const std::string&) {
        transitDistance = targetDistance;
    };
    // Blends from the distance noted at the start: from 10 to 6, a share of 0.5 gives 8. It
    // overwrites the distance, so zooming does not last while a transition runs.
    config->TransitCallback = [this](const std::string&, float share) {
        targetDistance = Lerp(transitDistance, config->GetFloat("Distance"), share);
    };
}

void RPGCameraMode::CenterOnTarget() {
    cameraTarget = targetPos = Target->Position();
    // Drops the old samples, which would otherwise pull the followed point back to where the
    // target was.
    targetFilter.Reset(targetPos);
    transitDistance = targetDistance;  // A freshly loaded set blends too, without announcing it.
    stepTravel = {};
}

void RPGCameraMode::FixedStepUpdate() {
    stepTravel = {};
    if (!Target) return;
    targetFilter.AddSample(Target->Position());
    const Vec3 followed = Followed(*config, CameraNode(), targetPos, targetFilter.GetValue(), springVelocity);
    stepTravel = followed - std::exchange(targetPos, followed);
    UpdateDeadZoneRing(*config, CameraNode(), targetPos, debugRing);
    OverheadCameraMode::FixedStepUpdate();
}

void RPGCameraMode::PostUpdate() {
    UpdateView();
    cameraTarget = targetPos + GetOffsetPos();
    PutCamera();
}

// Draws the point between two physics steps: after a step of 0.4 m, at a fraction of 0.25, the
// offset is 0.3 m back, so 0.1 m of the step shows.
Vec3 RPGCameraMode::DrawOffset() const { return -stepTravel * (1 - Time::StepFraction()); }

void RTSCameraMode::SetCameraTarget(Ref<Node> target) {
    Target = target;
    if (Target && config && GetNode()->ActiveInScene()) CenterOnTarget();
}

void RTSCameraMode::CenterOnTarget() {
    cameraTarget = Target->Position();
    groundPlane = Plane::Through(cameraTarget + axis::Up * config->GetFloat("GroundOffset"), axis::Up);
    grabbedPoint.reset();
    dragSlowdown = 0;
}

void RTSCameraMode::PostUpdate() {
    if (Target && config->GetBool("FollowTargetY")) cameraTarget.y = Target->Position().y;
    UpdateView();
    // Drag casts a ray through the camera, which must already stand where this frame's zoom and
    // yaw put it, or the grabbed ground would slip from under the pointer.
    PutCamera();
    if (input->GetInput(InputType::Rotate).Valid) {
        grabbedPoint.reset();
        return;
    }
    if (config->GetBool("DraggingMove") && input->GetInput(InputType::Pan).Valid) {
        Drag(input->GetInput(InputType::Pan, Vec2(0)));
    } else {
        grabbedPoint.reset();
        Slide();
        Scroll();
    }
    PutCamera();
}

void RTSCameraMode::Drag(Vec2 pointer) {
    const Ray ray = camera->ScreenPointToRay(pointer);
    const std::optional<float> distance = groundPlane.Intersect(ray);
    if (!distance) return;
    if (!grabbedPoint) grabbedPoint = ray.PointAt(*distance);
    const Vec3 before = cameraTarget;
    // If x = 10 was grabbed and the pointer is now over x = 12, the look-at point moves by -2,
    // which brings 10 back under the pointer.
    MoveBy(*grabbedPoint - ray.PointAt(*distance), config->GetFloat("SoftBorder"));
    // Measured after the limits, so a drag held up at the border leaves no momentum.
    dragVelocity = cameraTarget - before;
    dragSlowdown = 1;
}

void RTSCameraMode::Slide() {
    const float border = config->GetFloat("SoftBorder");
    dragSlowdown = MoveTowards(dragSlowdown, 0, Time::Delta() / SlideTime);
    MoveBy(dragVelocity * dragSlowdown * config->GetFloat("DragMomentum") * SlideRate * Time::Delta(), border);

    const Vec3 inside = WithinMap(cameraTarget, 0);
    // The way back slows as it nears the map: 1 m out with a border of 4 gives 0.25, and so 10
    // m/s.
    const float overshoot = Math::NormalizeValueInRange(Distance(cameraTarget, inside), 0, border);
    cameraTarget = MoveTowards(cameraTarget, inside, ReturnSpeed * overshoot * Time::Delta());
}

void RTSCameraMode::Scroll() {
    Vec2 push{};
    if (config->GetBool("KeyMove")) push += input->GetInput(InputType::Move, Vec2(0)) * config->GetFloat("MoveSpeed");
    if (config->GetBool("ScreenBorderMove")) push += ScreenBorderPush() * config->GetFloat("ScreenBorderSpeed");
    const Vec3 way = Math::VectorXZ(CameraNode().Right()) * push.x + Math::VectorXZ(CameraNode().Forward()) * push.y;
    MoveBy(way * ScrollScale * GetZoomFactor(), 0);
}

Vec2 RTSCameraMode::ScreenBorderPush() const {
    const float width = config->GetFloat("ScreenBorderOffset");
    // With a width of 20, a pointer 5 from the right edge pushes right by 0.75.
    const auto nearness = [&](Vec2 gap) { return Vec2(InverseLerp(width, 0, gap.x), InverseLerp(width, 0, gap.y)); };
    return nearness(Platform::ScreenSize() - Devices::PointerPosition()) - nearness(Devices::PointerPosition());
}

void RTSCameraMode::MoveBy(Vec3 offset, float margin) {
    offset *= Vec3(!config->GetBool("DisableHorizontal"), 0, !config->GetBool("DisableVertical"));
    // Scroll passes a margin of 0 in each frame. Without the check for no movement, that would
    // snap the point back to the map's edge at once and cut short the slower return in Slide.
    if (offset != Vec3(0)) cameraTarget = WithinMap(cameraTarget + offset, margin);
}

Vec3 RTSCameraMode::WithinMap(Vec3 point, float margin) const {
    const Vec2 center = config->GetVector2("MapCenter");
    const Vec2 size = config->GetVector2("MapSize") + 2 * margin;
    // The box is flat at the point's own height, so only x and z are limited. A map 100 wide about
    // 0 with a margin of 5 reaches to 55 on either side.
    return Bounds::Around({center.x, point.y, center.y}, {size.x, 0, size.y}).ClosestPoint(point);
}

}  // namespace game
