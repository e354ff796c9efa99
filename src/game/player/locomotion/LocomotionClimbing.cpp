// The locomotion driver on walls.

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/Tweener.h"
#include "game/player/sensors/ClimbingSensors.h"

using namespace engine;

namespace game {

namespace {
constexpr float LedgeTime = 0.2f;       // Seconds.
constexpr float LedgeInset = 1 / 1.5f;  // Metres.
constexpr float CornerCosine = 0.8f;
constexpr float RunIntoWallShare = 0.6f;  // Least cosine between the run and the facing: about 53 degrees.
constexpr float RunIntoWallTime = 0.25f;  // Seconds of running against the wall before the leap.
}  // namespace

bool AnimationController::IsClimbAngle(Vec3 normal) const { return std::abs(normal.y) < climbDotParameter; }

bool AnimationController::RunsIntoWall() {
    // A grip takes hold only in the air, so a run held against a wall it could climb leaps onto it, as a jump would.
    // The run must push into the wall as squarely as the sensors ask the facing to be, and for a moment, or a run
    // that brushes a building or a step past a corner would leap at it.
    const bool pressing = player && EnableClimbWalls && !superFlying && climbingSensors && HasMoveInput() &&
                          Dot(Normalized(Flat(input.camMove)), GetNode()->Forward()) >= RunIntoWallShare &&
                          climbingSensors->FacesWall();
    if (!pressing) {
        pressedOnWallSince.reset();
        return false;
    }
    if (!pressedOnWallSince) pressedOnWallSince = Time::Now();
    // The hop costs what a jump costs, so a tired hero runs on against the wall, as he would not jump either.
    return input.jumpAffordable && Time::Now() - *pressedOnWallSince >= RunIntoWallTime;
}

void AnimationController::SetHasWall(bool value) {
    if (value != hasWall) hero_camera::SetSubMode(value ? "WallClimb" : "Default");
    hasWall = value;
}

void AnimationController::WallClimbCheck() {
    if (AnimOnGround) {
        SetHasWall(false);
    } else {
        CheckClimbSensors();
    }
    if (!IsWallClimbing()) return;
    if (input.jump && wallNormal != Vec3()) {
        JumpOffTheWall();
        GetNode()->SetForward(Flat(wallNormal));  // The hero drifts forward in the air, which must not be back.
    } else if (!hasWall) {
        animState = AnimState::Move;
    }
}

void AnimationController::CheckClimbSensors() {
    if (!climbingSensors) return;
    const ClimbingSensors::Reading reading = climbingSensors->CheckWall();
    SetHasWall(reading.HasWall);

    if (input.jump && hasWall && rbody->Velocity().y > 0) {
        weaponController->ActivateFists();
    } else if (tweening) {
        return;
    } else if (IsWallClimbing() && reading.ShouldClimbToTop) {
        ClimbOverLedge();
    } else if (hasWall && !input.jump && ropeState != RopeShootState::FlyStarting && !UnderTheChute()) {
        EndRopeAction();
        animState = AnimState::WallClimb;
        rbody->SetUsesGravity(false);
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
    }
}

bool AnimationController::UnderTheChute() {
    // The chute comes down on its own and the jump control stays hidden until the landing, so a grip taken on the way
    // down would hold the hero with no way off the wall; he slides down it instead, or lands on top.
    const auto arena = GameplayFlowManager::Instance();
    return arena && arena->DropShip && arena->DropShip->HeroComingDown();
}

void AnimationController::ClimbOverLedge() {
    tweening = true;
    const Vec3 ledge = climbingSensors->TopPoint->Position() + GetNode()->Forward() * LedgeInset;
    Tweener::Instance()->MoveTo(GetNode(), ledge, LedgeTime, [self = Ref(this)] { self->tweening = false; });
}

void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (climbingSensors) climbingSensors->DisableSensorsForJumpOffTheWall();
    rbody->AddForce(wallNormal * JumpOffTheWallForce, Push::Impulse);
}

void AnimationController::OnContactStay(const Contact& contact) {
    if (!IsWallClimbing()) return;
    wallNormal = {};
    reverseTurn = false;
    for (const ContactPoint& point : contact.Points) {
        if (wallNormal != Vec3() && Dot(wallNormal, point.Normal) < CornerCosine) reverseTurn = true;
        if (IsClimbAngle(point.Normal)) wallNormal += point.Normal;
    }
    wallNormal = Normalized(wallNormal);
    if (hasWall) GetNode()->SetForward(-wallNormal);
}

void AnimationController::ApplyClimbRootMotion() {
    Vec3 local = GetNode()->DirectionToLocal(MainAnimator->Velocity());
    local.z = reverseTurn ? 0 : ClimbingForwardSpeed;
    rbody->SetVelocity(GetNode()->DirectionToWorld(local));
}

void AnimationController::ClimbStart() {
    rbody->SetUsesGravity(false);
    coll->SetEnabled(false);
}

void AnimationController::ClimbEnd() {
    animState = defAnimState;
    rbody->SetUsesGravity(true);
    coll->SetEnabled(true);
}

}  // namespace game
