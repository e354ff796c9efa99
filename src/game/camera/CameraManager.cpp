/*
 * Runs one camera mode at a time and blends the camera from one to the next. OnCreate registers
 * the modes on sibling nodes and puts them to sleep; SetMode wakes one. After animation the mode
 * places the camera, a running blend pulls that pose back towards the old one, and effects come
 * last, on top of the blended pose. `oldModeTransform` holds the blend and exists only while one
 * runs.
 */
#include "game/camera/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/utils/CameraMath.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {
namespace {

constexpr Vec3 PointBounds{0.1f};
constexpr float FovSmoothTime = 0.05f;
// Compared with the squared distance too, so a position arrives within about 0.032 units.
constexpr float ArrivalTolerance = 0.001f;

}  // namespace

Ref<CameraManager> CameraManager::Instance() { return SceneInstance<CameraManager>::GetOrFind(); }

void CameraManager::OnCreate() {
    if (!CameraTarget) {
        Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = Node::Create("DummyTarget");
    }
    SceneInstance<CameraManager>::Set(this);
    if (!SceneCamera) SceneCamera = GetNode()->Get<Camera>();
    if (!SceneCamera) SceneCamera = Camera::Main();
    for (const Ref<Node>& sibling : GetNode()->Parent()->Children()) {
        if (const Ref<CameraMode> mode = sibling->Get<CameraMode>()) RegisterMode(mode);
    }
    ResetCameraMode();
}

void CameraManager::RegisterMode(Ref<CameraMode> cameraMode) {
    cameraModes.Add(cameraMode->GetType(), cameraMode);
    cameraMode->GetNode()->SetActive(false);
}

Ref<CameraMode> CameraManager::GetCameraModeByType(CameraModeType modeType) const {
    if (const auto* mode = cameraModes.Find(modeType)) return *mode;
    throw Error("Camera Manager not contains moode for '" + EnumName(modeType) + "' mode type.");
}

Ref<CameraMode> CameraManager::SetMode(CameraModeType modeType, bool fastTranslation) {
    return SetMode(GetCameraModeByType(modeType), fastTranslation);
}

Ref<CameraMode> CameraManager::SetMode(Ref<CameraMode> cameraMode, bool fastTranslation) {
    if (cameraMode == currMode) return currMode;
    FastTranslation = fastTranslation;
    if (currMode) {
        currMode->OnDeactivate();
        currMode->GetNode()->SetActive(false);
        // Until a mode has placed the camera there is no pose to blend from, and the switch is
        // immediate. In the middle of a blend, a new one starts from the camera's present pose.
        if (placed) oldModeTransform.emplace(*SceneCamera);
    }
    currMode = cameraMode;
    // A null mode leaves the manager idle: the frame and step methods then return early or do
    // nothing.
    if (!cameraMode) return {};
    cameraMode->SetCameraTarget(CameraTarget);
    cameraMode->Init();
    cameraMode->GetNode()->SetActive(true);
    cameraMode->OnActivate();
    cameraMode->Reset();
    return currMode;
}

void CameraManager::SetCameraTarget(Ref<Node> target) {
    CameraTarget = target;
    if (currMode) currMode->SetCameraTarget(target);
}

void CameraManager::SetDefaultConfiguration(CameraModeType cameraMode, std::string configuration) const {
    GetCameraModeByType(cameraMode)->DefaultConfiguration = std::move(configuration);
}

bool CameraManager::IsInCameraFrustrum(Vec3 point) const {
    return SceneCamera->ViewFrustum().Overlaps(Bounds::Around(point, PointBounds));
}

void CameraManager::OnStep() {
    if (currMode) currMode->FixedStepUpdate();
}

void CameraManager::OnFrame() {
    if (!currMode) return;
    InputManager::Instance()->GameUpdate();
    currMode->GameUpdate();
}

void CameraManager::OnAfterAnimation() {
    // In pause nothing places the camera afresh, so a shake would add up frame by frame.
    if (!currMode || Time::Delta() <= 0) return;
    // The mode's pose must be in the node before AdvanceBlend, which reads it as the goal and then
    // overwrites it.
    currMode->PostUpdate();
    placed = true;
    SceneCamera->GetNode()->SetDrawOffset(currMode->DrawOffset());
    if (oldModeTransform) AdvanceBlend();
    if (const Ref<EffectManager> shakes = EffectManager::Instance()) shakes->PostUpdate();
    if (const Ref<CameraCollision> collision = CameraCollision::Instance())
        collision->FadeInView(currMode->LookAtPoint(), currMode->Target);
}

void CameraManager::AdvanceBlend() {
    const bool arrived =
        FastTranslation ? oldModeTransform->Interpolate(*SceneCamera, FastTransitionSpeed, FastTransitionTimeMax)
                        : oldModeTransform->Interpolate(*SceneCamera, NormalTransitionSpeed, NormalTransitionTimeMax);
    if (!arrived) return;
    // Ended before the event is raised, so a handler that calls SetMode can start a new blend
    // without losing it.
    oldModeTransform.reset();
    finishedCallbak.Raise();
}

CameraManager::CameraTransform::CameraTransform(const Camera& camera)
    : pos(camera.GetNode()->Position()), rot(camera.GetNode()->Rotation()), fov(camera.FieldOfView) {}

// Moves the stored pose towards the camera's, which the mode has just set, then writes the stored
// one into the camera. Velocities and elapsed time are kept here between frames.
bool CameraManager::CameraTransform::Interpolate(Camera& camera, float speed, float timeMax) {
    Node& node = *camera.GetNode();
    const float smoothTime = speedRatio * speed;
    pos = SmoothDamp(pos, node.Position(), posVel, smoothTime, Time::Delta());
    Vec3 angles = ToEuler(rot);
    const Vec3 goal = node.Euler();
    for (int i = 0; i < 3; ++i) angles[i] = SmoothDampAngle(angles[i], goal[i], rotVel[i], smoothTime, Time::Delta());
    // Angles that come out non-finite are dropped, and the last rotation stays.
    if (IsFinite(angles)) rot = FromEuler(angles);
    Math::CorrectRotationUp(rot);
    fov = SmoothDamp(fov, camera.FieldOfView, fovVel, FovSmoothTime, Time::Delta());

    // Measured against the mode's pose, so it has to come before SetPose replaces that.
    const bool arrived = LengthSquared(pos - node.Position()) < ArrivalTolerance &&
                         Angle(node.Rotation(), rot) < ArrivalTolerance &&
                         std::abs(fov - camera.FieldOfView) < ArrivalTolerance;
    timeout += Time::Delta();
    // The smoothing time shrinks towards zero, so the blend catches up even with a moving goal:
    // with a limit of 2 seconds, 0.5 elapsed leaves 0.75 of it for the next frame.
    speedRatio = timeMax > 0 ? 1 - Clamp01(timeout / timeMax) : 0;
    node.SetPose(pos, rot);
    camera.FieldOfView = fov;
    return arrived;
}

}  // namespace game
