#include "game/camera/modes/TravelCameraModes.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/camera/config/Config.h"
#include "game/input/Controls.h"

using namespace engine;

namespace game {
namespace {

constexpr float KilometresPerHour = 3.6f;
/// Once the view follows the direction of travel, it does so down to this share of the speed that started it.
constexpr float KeepFollowingShare = 0.1f;

}  // namespace

void TravelCameraMode::Init() {
    ChaseCameraMode::Init();
    targetVelocity = {};
    velocityFilter = PositionFilter();
}

float TravelCameraMode::WantedDistance() const { return ChaseCameraMode::WantedDistance() + rollbackDistance; }

void TravelCameraMode::MeasureVelocity(Vec3 travel) {
    if (Time::Delta() <= 0) return;
    targetVelocity = travel / Time::Delta();
    velocityFilter.AddSample(targetVelocity);
}

void TravelCameraMode::PlaceCamera() {
    RotateCamera({Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R")});
    if (rotationInput) autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    UpdateDistance();
    if (HoldsBehindTarget()) view = BehindTarget();
    if (config->GetBool("AutoReset")) UpdateAutoReset();
    rollbackDistance =
        config->GetFloat("Distance") * Clamp01(config->GetFloat("SpeedRollback") * Length(velocityFilter.GetValue()));
    PutCamera(Math::ToCartesian(view));
}

float TravelCameraMode::AutoTurnYaw() {
    // Only travel across the ground has a direction to turn to. A helicopter that climbs or sinks fast has none: the
    // yaw of its nearly upright velocity swings about, and turning after it tipped the view over to look straight
    // down.
    const float speed = Length(Flat(targetVelocity)) * KilometresPerHour;
    const float threshold = config->GetFloat("WhenRotateSpeed");
    autoCameraVelocityTurn = speed > threshold * (autoCameraVelocityTurn ? KeepFollowingShare : 1);
    if (autoCameraVelocityTurn) return Math::ToSpherical(targetVelocity).Yaw;
    autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    return view.Yaw;
}

void TravelCameraMode::UpdateAutoReset() {
    resetTimeout = rotationInputTimeout < RecentRotation ? config->GetFloat("AutoResetTimeout")
                                                         : std::max(0.0f, resetTimeout - Time::Delta());
    if (resetTimeout > 0) {
        autoCameraVelocityTurn = false;
        return;
    }
    // Round the upright, and up or down apart, rather than the shortest way: between two bearings nearly opposite,
    // as when the vehicle backs away fast, that runs over the top and looks straight down on its roof from close by.
    const Bearing goal{AutoTurnYaw(), RestingPitch()};
    const float yawLeft = DeltaAngle(view.Yaw * RadToDeg, goal.Yaw * RadToDeg);
    const float pitchLeft = (goal.Pitch - view.Pitch) * RadToDeg;
    const float remaining = std::hypot(yawLeft * std::cos(view.Pitch), pitchLeft);
    // A rate of 0, as before the first slow moment, could never grow.
    autoRotSpeed = std::max(autoRotSpeed, config->GetFloat("AutoTurnMinSpeed"));
    autoRotSpeed =
        Clamp(remaining, autoRotSpeed,
              std::min(autoRotSpeed * config->GetFloat("AutoTurnAcceleration"), config->GetFloat("AutoTurnMaxSpeed")));
    const float share = remaining > 0 ? std::min(1.0f, autoRotSpeed * Time::Delta() / remaining) : 1;
    view = Math::ToSpherical(Math::ToCartesian(
        {view.Yaw + yawLeft * share * DegToRad, view.Pitch + pitchLeft * share * DegToRad}));  // Kept in range.
    if (remaining == 0) autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
}

void VehicleCameraMode::FollowTarget() {
    const Vec3 position = Target->Position();
    MeasureVelocity(position - lastTargetPos);
    if (HasDeadZone()) {
        ChaseCameraMode::FollowTarget();
        lastTargetPos = position;
    } else {
        targetPos = lastTargetPos =
            SmoothDamp(lastTargetPos, position, springVelocity, config->GetFloat("Spring"), Time::Delta());
    }
}

ChaseCameraMode::Bulk VehicleCameraMode::TargetBulk() const {
    if (!Target) return {};
    if (measured != Target) {
        measured = Target;
        reach = top = 0;
        for (const auto& collider : Target->GetAllInChildren<Collider>()) {
            if (collider->IsTrigger()) continue;
            const Bounds box = collider->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local =
                    Target->PointToLocal({corner & 1 ? box.Max.x : box.Min.x, corner & 2 ? box.Max.y : box.Min.y,
                                          corner & 4 ? box.Max.z : box.Min.z});
                reach = std::max(reach, Length(Vec2(local.x, local.z)));
                top = std::max(top, local.y);
            }
        }
    }
    return {reach, Target->Position().y + top};
}

void FlyCameraMode::Init() {
    TravelCameraMode::Init();
    config->LoadDefault();
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (Target && FollowsRigidly()) targetPos = Target->Position();
    MeasureVelocity(DrawnTargetPos() - lastTargetPos);
}

void FlyCameraMode::PlaceCamera() {
    TravelCameraMode::PlaceCamera();
    lastTargetPos = DrawnTargetPos();
}

float FlyCameraMode::RestingPitch() const { return Math::ToSpherical(velocityFilter.GetValue()).Pitch; }

}  // namespace game
