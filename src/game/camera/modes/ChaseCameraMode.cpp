#include "game/camera/modes/ChaseCameraMode.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ModeSteps.h"
#include "game/camera/utils/DebugAids.h"
#include "game/core/Layers.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float ActivationHold = 1;  ///< Seconds.
constexpr float ResetHold = 0.1f;

// A wall close behind pulls the view in toward the look-at point. Nearer than this, it rises over the target and looks
// down on it, rather than into the back of its head or its face.
constexpr float CrampedWithin = 1.6f;  ///< Metres.
constexpr float CrampedRise = 1.5f;    ///< Metres, at the nearest.
constexpr float CrampedTilt = 25;      ///< Degrees further down, at the nearest.
constexpr float CrampedMaxTilt = 60;   ///< Degrees: the most that it tilts to keep the target in sight.
constexpr float BulkClearance = 1;     ///< Metres over the top of the target's body that a wall lifts it to.
/// Metres that a view over one shoulder steps aside at the most, where it would look into his head.
constexpr float CrampedSlide = 0.35f;
constexpr float SmallestShoulder = 0.05f;
constexpr float WallClearance = 0.3f;
/// Metres that the camera keeps above water. It goes under only with a look-at point deeper than `DeepTarget`, which
/// could not be seen from above.
constexpr float WaterClearance = 0.35f;
constexpr float DeepTarget = 1;

/// Raised out of the water, unless what it looks at is deep under it.
Vec3 AboveWater(Vec3 eye, Vec3 lookAt) {
    // A cast that starts in the water does not find its surface.
    const Vec3 over = WithY(eye, std::max(eye.y, lookAt.y + DeepTarget));
    const auto surface =
        Physics::Raycast({over, axis::Down}, over.y - eye.y + WaterClearance, {LayerMask{layers::Water}, true});
    return surface ? WithY(eye, std::max(eye.y, surface->Point.y + WaterClearance)) : eye;
}

}  // namespace

void ChaseCameraMode::Init() {
    CameraMode::Init();
    // From where the scene put a camera that nothing has shown yet, it would close in from across the city.
    if (!CameraManager::Instance()->HasPlacedCamera()) targetDistance = WantedDistance();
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
        collision->ProcessCollision(targetPos + GetOffsetPos(), GetTargetHeadPos(), UntiltedForward(), wanted);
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
    view = mode_steps::Turned(*config, Math::ToSpherical(UntiltedForward()), turn);
    view = mode_steps::WithinPitchLimits(*config, view);
}

void ChaseCameraMode::UpdateDistance() {
    cameraTarget = Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1 - currCollisionTargetDist);
}

bool ChaseCameraMode::HoldsBehindTarget() { return (activateTimeout -= Time::Delta()) > 0; }

Vec3 ChaseCameraMode::UntiltedForward() const {
    const Vec3 forward = CameraNode().Forward();
    const Vec3 right = Cross(axis::Up, forward);
    if (tilt == 0 || LengthSquared(right) <= SmallestFloat) return forward;
    return AngleAxis(-tilt, Normalized(right)) * forward;
}

Bearing ChaseCameraMode::BehindTarget() const { return {Math::ToSpherical(Target->Forward()).Yaw, RestingPitch()}; }

float ChaseCameraMode::RestingPitch() const { return -config->GetFloat("DefaultYRotation") * DegToRad; }

float ChaseCameraMode::Shoulder() const {
    return config->IsVector3("TargetOffset") ? config->GetVector3("TargetOffset").x : 0;
}

void ChaseCameraMode::PutCamera(Vec3 direction) {
    Vec3 eye = cameraTarget;
    // Only a view that looks down comes in over the target's body; one that looks up from low down has its own room.
    const Bulk bulk = direction.y < 0 ? TargetBulk() : Bulk{};
    const float cramp = Clamp01(1 - (targetDistance - bulk.Reach) / CrampedWithin);
    tilt = 0;
    const Vec3 right = Cross(axis::Up, direction);
    if (cramp > 0 && LengthSquared(right) > SmallestFloat) {
        const Vec3 about = Normalized(right);
        // A view over one shoulder, as for aiming, keeps its line of sight and steps aside from the head; looking down
        // from above would take the sights off what the hero aims at.
        if (const float shoulder = Shoulder(); std::abs(shoulder) > SmallestShoulder) {
            const Vec3 side = about * Sign(shoulder);
            const float slide = cramp * std::min(std::abs(shoulder), CrampedSlide);
            eye += side * std::min(slide, RoomToward(side, slide));
            CameraNode().SetForward(direction);
            CameraNode().SetPosition(AboveWater(eye - direction * targetDistance, cameraTarget));
            return;
        }
        const float rise = std::max(CrampedRise, bulk.Top + BulkClearance - eye.y);
        eye += axis::Up * std::min(cramp * rise, RoomToward(axis::Up, rise));
        const Vec3 position = eye - AngleAxis(cramp * CrampedTilt, about) * direction * targetDistance;
        // Pressed in close, it is nearly over him, and only a steeper look keeps him in sight.
        const Vec3 toTarget = cameraTarget - position;
        const float steepest = LengthSquared(toTarget) > SmallestFloat
                                   ? std::acos(Clamp(Dot(direction, Normalized(toTarget)), -1.0f, 1.0f)) * RadToDeg
                                   : 0;
        tilt = Clamp(steepest, cramp * CrampedTilt, CrampedMaxTilt);
        CameraNode().SetForward(AngleAxis(tilt, about) * direction);
        CameraNode().SetPosition(AboveWater(position, cameraTarget));
        return;
    }
    CameraNode().SetForward(direction);
    CameraNode().SetPosition(AboveWater(eye - direction * targetDistance, cameraTarget));
}

float ChaseCameraMode::RoomToward(Vec3 way, float reach) const {
    const auto wall = Physics::Raycast({cameraTarget, way}, reach + WallClearance, {LayerMask::Castable(), false});
    return wall ? std::max(0.0f, wall->Distance - WallClearance) : reach;
}

}  // namespace game
