#include "game/camera/modes/ChaseCameraMode.h"

#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ModeSteps.h"
#include "game/camera/utils/DebugAids.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float ActivationHold = 1;  ///< Seconds.
constexpr float ResetHold = 0.1f;

}  // namespace

void ChaseCameraMode::Init() {
    CameraMode::Init();
    if (LerpFromLastPos) targetPos = cameraTarget;
    CameraNode().LookAt(cameraTarget);
    lastTargetPos = cameraTarget;
    posAtLastStep = targetPos;
    stepTravel = {};
    targetFilter.Reset(cameraTarget);
    targetFilter.AddSample(cameraTarget);
    resetTimeout = 0;
    if (dbgRing && !debugRing) debugRing = mode_steps::CreateDeadZoneRing();
    game::DebugDraw::SetShown(true);
}

void ChaseCameraMode::OnActivate() {
    config->SetCameraMode(DefaultConfiguration);
    Reset();
}

void ChaseCameraMode::Reset() { activateTimeout = ActivationHold; }

float ChaseCameraMode::WantedDistance() const { return config->GetFloat("Distance"); }
bool ChaseCameraMode::HasDeadZone() const { return mode_steps::HasDeadZone(*config); }
bool ChaseCameraMode::FollowsRigidly() const { return config->GetFloat("Spring") <= 0 && !HasDeadZone(); }

void ChaseCameraMode::FixedStepUpdate() {
    stepTravel = {};
    if (!Target) return;
    targetFilter.AddSample(Target->Position());
    UpdateCollision();
    FollowTarget();
    stepTravel = targetPos - std::exchange(posAtLastStep, targetPos);
}

Vec3 ChaseCameraMode::DrawOffset() const { return -stepTravel * (1 - Time::StepFraction()); }

void ChaseCameraMode::UpdateCollision() {
    const float wanted = WantedDistance();
    if (!collision) {
        targetDistance = wanted;
        currCollisionTargetDist = 1;
        return;
    }
    auto [ratio, free] =
        collision->ProcessCollision(targetPos + GetOffsetPos(), GetTargetHeadPos(), CameraNode().Forward(), wanted);
    if (wanted > 0) ratio = std::min(ratio, free / wanted);
    ApproachDistance(free);
    const float smoothTime =
        currCollisionTargetDist > ratio ? collision->GetTargetClipSpeed() : collision->GetReturnTargetSpeed();
    currCollisionTargetDist =
        SmoothDamp(currCollisionTargetDist, ratio, collisionTargetVelocity, smoothTime, Time::Delta());
}

void ChaseCameraMode::FollowTarget() {
    targetPos = mode_steps::Followed(*config, CameraNode(), targetPos, targetFilter.GetValue(), springVelocity);
    mode_steps::UpdateDeadZoneRing(*config, CameraNode(), targetPos, debugRing);
}

void ChaseCameraMode::PostUpdate() {
    if (!Target) return;
    if (input->GetInput(InputType::Reset, false)) activateTimeout = ResetHold;
    UpdateFOV();
    PlaceCamera();
}

void ChaseCameraMode::RotateCamera(Vec2 turn) {
    rotationInput = LengthSquared(turn) > SmallestFloat;
    rotationInputTimeout = rotationInput ? 0 : rotationInputTimeout + Time::Delta();
    view = mode_steps::Turned(*config, Math::ToSpherical(CameraNode().Forward()), turn);
    view = mode_steps::WithinPitchLimits(*config, view);
}

void ChaseCameraMode::UpdateDistance() {
    cameraTarget = Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1 - currCollisionTargetDist);
}

bool ChaseCameraMode::HoldsBehindTarget() { return (activateTimeout -= Time::Delta()) > 0; }

Bearing ChaseCameraMode::BehindTarget() const { return {Math::ToSpherical(Target->Forward()).Yaw, RestingPitch()}; }

float ChaseCameraMode::RestingPitch() const { return -config->GetFloat("DefaultYRotation") * DegToRad; }

void ChaseCameraMode::PutCamera(Vec3 direction) {
    CameraNode().SetForward(direction);
    CameraNode().SetPosition(cameraTarget - CameraNode().Forward() * targetDistance);
}

}  // namespace game
