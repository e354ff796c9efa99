#include "game/camera/modes/ThirdPersonCameraMode.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/input/InputManager.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float LongestFrameTravel = 5;  ///< Metres; more is a teleport.
constexpr float SwingPerMetre = 0.2f;    ///< Radians.
constexpr float StandingSpeed = 0.1f;
constexpr float ReturnedWithin = 0.1f;  ///< Radians.
constexpr float ReturnRate = 10;        ///< Per second.
/// Running along a wall that the view faces, it swings round behind him this many times as fast, so that it leaves
/// the wall within about a second.
constexpr float WallSwingBoost = 2.5f;
constexpr float WallAhead = 4;        ///< Metres from his head.
constexpr float BehindWithin = 0.1f;  ///< The sideways share of his run.
/// Pressed in to less than this share of the distance it wants, it looks for room to either side,
constexpr float SqueezedWithin = 0.7f;
constexpr float RoomProbe = 25 * DegToRad;  ///< this far round,
constexpr float MoreRoom = 0.5f;            ///< and turns toward metres more of it
constexpr float RoomTurnRate = 1.5f;        ///< at up to these radians a second.

}  // namespace

void ThirdPersonCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (FollowsRigidly()) targetPos = targetFilter.GetValue();
}

void ThirdPersonCameraMode::PlaceCamera() {
    if (input->GetInput(InputType::Rotate).Valid) {
        RotateCamera(input->GetInput(InputType::Rotate, Vec2(0)));
        hasRotated |= rotationInput;
    }
    UpdateFollow();
    UpdateDistance();
    TurnTowardRoom();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFollow() {
    const Vec3 travel = Flat(DrawnTargetPos() - lastTargetPos);
    targetVelocity = std::min(Length(travel), LongestFrameTravel) / Time::Delta();
    // The swing goes by where the hero runs as seen from here, so that it dies away once the camera is behind him;
    // the stick alone may hold a sideways share for good when keys keep a heading. A run toward the camera takes the
    // stick's share instead, or the least drift to one side would swing it round.
    const Vec2 stick = input->GetInput(InputType::Move, Vec2(0));
    if (stick == Vec2(0) || Length(travel) <= StandingSpeed * Time::Delta()) {
        swingsOffAWall = false;
        return;
    }
    const Vec3 way = Normalized(travel);
    const bool towardView = Dot(way, Flat(CameraNode().Forward())) < 0;
    const float sideways = towardView ? Normalized(stick).x : Dot(way, Normalized(Flat(CameraNode().Right())));
    // Once it has started to come off a wall that it faced, it keeps the pace until it is behind him.
    if (towardView || std::abs(sideways) < BehindWithin)
        swingsOffAWall = false;
    else if (!swingsOffAWall)
        swingsOffAWall = FacesAWall();
    view.Yaw += Clamp01(rotationInputTimeout) * SwingPerMetre * targetVelocity * config->GetFloat("FollowCoef") *
                sideways * (swingsOffAWall ? WallSwingBoost : 1) * Time::Delta();
}

bool ThirdPersonCameraMode::FacesAWall() const {
    const Vec3 ahead = Flat(CameraNode().Forward());
    if (!collision || LengthSquared(ahead) <= SmallestFloat) return false;
    const auto hits = Physics::RaycastAll({GetTargetHeadPos(), ahead}, WallAhead, {LayerMask::Castable(), false});
    return std::ranges::any_of(hits, [&](const RayHit& hit) {
        return collision->GetCollisionClass(*hit.Shape) == ViewCollision::CollisionClass::Collision;
    });
}

void ThirdPersonCameraMode::TurnTowardRoom() {
    // Sub-modes that leave the view where the player puts it, as for aiming or climbing, do not swing either.
    const float wanted = WantedDistance();
    if (!collision || wanted <= 0 || config->GetFloat("FollowCoef") <= 0) return;
    const float squeeze = 1 - targetDistance / wanted;
    if (squeeze < 1 - SqueezedWithin) return;
    const float left = RoomBehind({view.Yaw - RoomProbe, view.Pitch});
    const float right = RoomBehind({view.Yaw + RoomProbe, view.Pitch});
    if (std::abs(right - left) < MoreRoom) return;
    view.Yaw += Sign(right - left) * Clamp01(rotationInputTimeout) * squeeze * RoomTurnRate * Time::Delta();
}

float ThirdPersonCameraMode::RoomBehind(Bearing bearing) const {
    const float wanted = WantedDistance();
    float room = wanted;
    for (const RayHit& hit :
         Physics::RaycastAll({cameraTarget, -Math::ToCartesian(bearing)}, wanted, {LayerMask::Castable(), false})) {
        if (collision->GetCollisionClass(*hit.Shape) == ViewCollision::CollisionClass::Collision)
            room = std::min(room, hit.Distance);
    }
    return room;
}

void ThirdPersonCameraMode::UpdateYRotation() {
    if (rotationInput || targetVelocity <= StandingSpeed) return;
    const float share =
        Clamp01(rotationInputTimeout) * Clamp01(targetVelocity * config->GetFloat("AutoYRotation") * Time::Delta());
    view.Pitch = Lerp(view.Pitch, RestingPitch(), share);
}

void ThirdPersonCameraMode::UpdateDir() {
    if (HoldsBehindTarget()) view = BehindTarget();
    Vec3 direction = Math::ToCartesian(view);
    if (AutoReset) UpdateAutoReset(direction);
    PutCamera(direction);
    lastTargetPos = DrawnTargetPos();
}

void ThirdPersonCameraMode::UpdateAutoReset(Vec3& direction) {
    resetTimeout = rotationInputTimeout < RecentRotation ? AutoResetTimeout : resetTimeout - Time::Delta();
    // A view may stay where the player left it, as in flight, where the view is the course.
    const bool returns = !config->IsBool("AutoReset") || config->GetBool("AutoReset");
    if (resetTimeout >= 0 || !hasRotated || !returns) return;
    const Bearing goal = BehindTarget();
    if (std::abs(goal.Yaw - view.Yaw) < ReturnedWithin && std::abs(goal.Pitch - view.Pitch) < ReturnedWithin)
        hasRotated = false;
    direction = Slerp(direction, Math::ToCartesian(goal), Time::Delta() * AutoResetSpeed * ReturnRate);
}

void ThirdPersonCameraMode::UpdateAutoAim() {
    const Ref<TargetManager> targeting = TargetManager::Instance();
    if (!targeting || !targeting->UseAutoAim) return;
    const Ref<Node> enemy = targeting->AutoAimTarget;
    if (enemy && !enemy->ActiveInScene()) return;

    const bool aims = enemy && input->GetInput(InputType::Aim, false);
    if (currentAutoAimPerformed) {
        currentAutoAimPerformed = aims;
        if (!aims) currentAutoAimDuration = 0;
    } else if (aims) {
        // Not normalised: the farther the enemy, the quicker the turn.
        const Vec3 toEnemy = enemy->Position() + targeting->TargetLocalOffset() - CameraNode().Position();
        CameraNode().SetForward(Lerp(CameraNode().Forward(), toEnemy, AutoAimSensitivity * Time::Delta()));
        currentAutoAimDuration += Time::Delta();
        currentAutoAimPerformed = currentAutoAimDuration >= AutoAimDuration;
    }
}

}  // namespace game
