// The hero's share of using a vehicle: the walk to the door, the seat, the ways out and the seat proxy.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/DontGoThroughThings.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"

using namespace engine;

namespace game {

namespace {
// GetInOutVehicle compares the same timer with this limit, and skips the door animation once it is
// reached.
constexpr float MoveToCarTimeout = 10;      // Seconds after which the hero is simply put in.
constexpr float BlocketMoveToCarSpeed = 7;  // Km/h. Chasing anything faster never times out.
constexpr float RangeToStop = 15;           // Metres.
// Compared with a squared length, so the hero counts as at the door from about 0.71 metres.
constexpr float DistanceForDoor = 0.5f;     // Square metres.
/// A push of the move stick below this share of its reach is the stick coming to rest, not a call to stop.
constexpr float StickAtRest = 0.25f;

/// What takes the place at a door: anything the hero cannot walk through, from the height of a step up to his head.
constexpr float EntryStepHeight = 0.4f;  // Metres, like the next.
constexpr float EntryHeadHeight = 1.8f;
constexpr float EntryRadius = 0.3f;

constexpr float JumpOutSpeedFactor = 3;
constexpr float JumpOutLift = 0.2f;  // Metres per second.
}  // namespace

// Runs one step of the walk to CarToMove and leaves the wanted direction in move. The walk can end
// by arrival, by timeout, by a taken entry, by distance or by the player's own push of the stick.
void Player::MoveToCarFunction(Vec2 moveInput) {
    const auto interactions = PlayerInteractionsManager::Instance();
    const auto vehicle = interactions->LastDrivableVehicle;
    if (!vehicle || !CarToMove) return StopWalkingToCar();

    moveToCarTimer += Time::Step;
    if (vehicle->Speed() > BlocketMoveToCarSpeed) {
        // The limit counts only time without a chase: after 9 seconds of walking, one step with
        // the vehicle above 7 km/h starts the count again.
        moveToCarTimer = 0;
    } else if (moveToCarTimer >= MoveToCarTimeout && vehicle->IsAbleToEnter()) {
        // The timer is left at its limit on purpose of the entry: a GetInOutVehicle that follows
        // reads it and seats him without the animation.
        StopWalkingToCar();
        return interactions->InteractionWithVehicle();
    }

    const Vec3 position = GetNode()->Position();
    if (Distance(position, vehicle->GetNode()->Position()) > RangeToStop) StopWalkingToCar();
    // The stick that brought him to the car is often still held, or still easing back, as the button is pressed: only
    // a push made once it has come to rest calls the walk off.
    if (Length(moveInput) <= StickAtRest) {
        stickRestedOnWayToCar = true;
    } else if (stickRestedOnWayToCar) {
        // A stick held at 0.8 from the start does not get here. Once it has dropped to 0.1, the
        // next push to 0.6 does.
        StopWalkingToCar();
        return interactions->RemoveObstacles();
    }

    // Something that moved into the door's place on the way, such as a bike he shoved, blocks it as a wall would.
    if (MoveToCar && vehicle->IsAbleToEnter() && IsEntryTaken(vehicle, CarToMove)) {
        StopWalkingToCar();
        return interactions->InteractionWithVehicle();
    }

    const Vec3 door = CarToMove->Position();
    Vec3 heading = door;
    if (agent) {
        agent->SetEnabled(true);
        // If no path can be set, heading keeps the door itself and he walks straight at it.
        if (agent->SetDestination(door)) heading = agent->SteeringTarget();
        // The mesh stops short of the vehicle, so the last of the way is walked straight.
        if (agent->RemainingDistance() <= agent->CornerRadius) heading = door;
    }
    // Being near is not enough: the vehicle must accept him and the door must be free, or the walk
    // goes on and the test is repeated at the next step.
    if (LengthSquared(door - position) <= DistanceForDoor && vehicle->IsAbleToEnter() && !IsDoorBlocked(vehicle)) {
        StopWalkingToCar();
        interactions->InteractionWithVehicle();
    }
    move = SmoothVelocityVector(Normalized(heading - position));
}

void Player::StopWalkingToCar() {
    MoveToCar = false;
    if (agent) agent->SetEnabled(false);
}

Vec3 Player::SmoothVelocityVector(Vec3 direction) {
    // Only the ground plane is filtered, so the y of the Vec2 carries the world's z.
    velocityFilter.AddSample({direction.x, direction.z});
    const Vec2 smoothed = velocityFilter.GetValue();
    // A blend of unit vectors can be shorter than one: halfway between (1, 0) and (0, 1) the
    // length is about 0.71. Normalising keeps the direction and restores the length.
    return Normalized(Vec3(smoothed.x, 0, smoothed.y));
}

bool Player::IsDoorBlocked(Ref<DrivableVehicle> vehicle) const {
    Vec3 offset;
    // Only the answer matters here; the offset that the query also fills in is dropped.
    return vehicle->IsDoorBlockedOffset(BlockedLayerMask, GetNode(), offset, true);
}

bool Player::IsEntryTaken(Ref<DrivableVehicle> vehicle, Ref<Node> entry) const {
    const Vec3 feet = entry->Position();
    // The capsule is given by its sphere centres, at 0.4 + 0.3 = 0.7 and 1.8 - 0.3 = 1.5 metres
    // above the entry. With its radius it spans exactly 0.4 to 1.8, so kerbs and low steps do not
    // count.
    const Vec3 low = feet + axis::Up * (EntryStepHeight + EntryRadius);
    const Vec3 high = feet + axis::Up * (EntryHeadHeight - EntryRadius);
    const LayerMask solid = BlockedLayerMask | LayerMask{layers::BigDynamic};
    // The vehicle's own colliders reach into the space at its door and must not block it.
    const auto taken = [&](const Ref<Collider>& shape) { return !shape->GetNode()->IsWithin(vehicle->GetNode()); };
    return std::ranges::any_of(Physics::OverlapCapsule(low, high, EntryRadius, {solid, false}), taken);
}

void Player::SetBodyInPlay(bool inPlay) {
    animController->SetEnabled(inPlay);
    collider->SetEnabled(inPlay);
    if (dontGoThroughThings) dontGoThroughThings->SetEnabled(inPlay);
    CharacterSensor->GetNode()->SetActive(inPlay);
    // While seated, the body is kinematic, so forces and collisions do not push it about inside
    // the vehicle. A transformer's body is left as it is.
    if (!IsTransformer) rigidbody->SetKinematic(!inPlay);
}

// Switches the hero's body over and picks the animated or the instant way. Getting in is animated
// if the walk did not time out and the vehicle has an animation; getting out also needs a free
// door and no crash.
void Player::GetInOutVehicle(bool gettingIn, bool force, Ref<DrivableVehicle> vehicle, bool crash) {
    SetBodyInPlay(!gettingIn);
    if (gettingIn) {
        SetEnabled(false);
        weaponController->HideWeapon();
        if (moveToCarTimer < MoveToCarTimeout && vehicle->HasEnterAnimation()) {
            StartDoorAnimation(true, force, vehicle, {});
        } else {
            EnterToVehicleInstantly(vehicle);
            // Cleared so that the next entry may be animated again.
            moveToCarTimer = 0;
        }
    } else {
        animController->MainAnimator->SetEnabled(true);
        const bool animated = !crash && vehicle->HasExitAnimation();
        if (!animated) ShowWeapon();
        Vec3 offset;
        // Asked even without an animation, because the query also fills in the offset at which
        // ForcedOutOfTheVehicle puts the hero down.
        const bool blocked = vehicle->IsDoorBlockedOffset(BlockedLayerMask, GetNode(), offset, true);
        if (animated && !blocked) {
            StartDoorAnimation(false, force, vehicle, offset);
        } else {
            ForcedOutOfTheVehicle(offset, vehicle);
        }
        vehicle->ResetDriver();
    }
    // Raised as soon as the way is chosen, so listeners may hear it while the door animation is
    // still running.
    PlayerGetInOutVehicleEvent.Raise(gettingIn);
}

void Player::StartDoorAnimation(bool gettingIn, bool force, Ref<DrivableVehicle> vehicle, Vec3 offset) {
    vehicle->AnimateGetInOut = true;
    // The side is judged from where the hero stands, shifted by the offset when he gets out.
    // Getting in passes a zero offset.
    const bool isLeft = vehicle->PointOnTheLeft(GetNode()->Position() + offset);
    animController->GetInOutVehicle(vehicle->GetVehicleType(), gettingIn, force, isLeft, false, false);
}

void Player::EnterToVehicleInstantly(Ref<DrivableVehicle> vehicle) {
    vehicle->AnimateGetInOut = false;
    animController->MainAnimator->SetEnabled(false);
    // Needs at least one entry position; the first one is used whichever side he came from.
    GetNode()->SetPose(vehicle->VehiclePoints.EnterFromPositions.at(0)->Position(), Quat());
    if (vehicle->IsControlsPlayerAnimations()) return;

    animController->SetGetInTrigger(vehicle);
    PlayerInteractionsManager::Instance()->PoseOnSeat(1);
}

void Player::ForcedOutOfTheVehicle(Vec3 offset, Ref<DrivableVehicle> vehicle) {
    GetNode()->SetParent({});
    animController->MainAnimator->Rebind();
    vehicle->AnimateGetInOut = false;
    SetEnabled(true);
    TeleportTo(vehicle->GetNode()->Position() + offset, GetNode()->Rotation());
    // No exit animation plays here, so its start and end steps are run back to back to leave the
    // controller in the state that follows one.
    animController->ExitAnimStart();
    animController->ExitAnimEnd();
}

void Player::JumpOutFromVehicle(JumpOut jump, Ref<DrivableVehicle> vehicle) {
    if (IsTransformer) return;
    StartRoutine(JumpOutRoutine(jump));
    if (vehicle) vehicle->ResetDriver();
}

// Plays the jump in stages: start the animation, move to the exit point a step later, wait for the
// animation's length, then give the body back and hand over to the ragdoll if asked. It needs a
// last driven vehicle when it starts.
Routine Player::JumpOutRoutine(JumpOut jump) {
    const auto vehicle = PlayerInteractionsManager::Instance()->LastDrivableVehicle;
    animController->tweakStart = false;
    animController->SetEnabled(true);
    animController->ExitAnimStart();
    animController->MainAnimator->SetEnabled(true);
    animController->GetInOutVehicle(vehicle->GetVehicleType(), false, false, true, true, jump.JumpInAir);
    co_await NextStep();

    // Tested after the wait, since the vehicle may be gone or the hero dead by now.
    if (vehicle && vehicle->VehiclePoints.JumpOutPosition && !Dead) {
        GetNode()->SetPosition(vehicle->VehiclePoints.JumpOutPosition->Position());
    }
    // The hips carry the visible movement during the jump. Without a ragdoll, the camera returns
    // to the hero's node below.
    hero_camera::Follow(GetHips());
    co_await Seconds(jump.AnimationTimeLength);

    GetNode()->SetParent({});
    SetBodyInPlay(true);
    SetEnabled(true);
    animController->ExitAnimEnd();
    if (jump.ReplaceOnRagdoll) {
        ReplaceOnRagdoll(!Dead);
        const Vec3 carried = vehicle ? vehicle->MainRigidbody()->Velocity() * JumpOutSpeedFactor : Vec3();
        // The ragdoll must exist before its hips can be pushed. From a vehicle at 10 m/s he leaves
        // with an added 30 m/s along its path and 0.2 upward, whatever his mass.
        GetRagdollHips()->Get<RigidBody>()->AddForce(carried + axis::Up * JumpOutLift, Push::VelocityChange);
    } else {
        hero_camera::Follow(GetNode());
    }
    if (jump.RevertYRotateOnFinish) {
        GetNode()->SetForward(-GetNode()->Forward());
        cam->SetForward(GetNode()->Forward());
    }
    ResetRotation();
}

void Player::ProceedDriverStatus(Ref<DrivableVehicle> vehicle, bool isGettingIn, float delayedActivateTime) {
    const auto pools = PoolManager::Instance();
    if (!isGettingIn) {
        if (InitiatedDriverStatus) pools->ReturnToPool(InitiatedDriverStatus->GetNode());
        return;
    }

    const Ref<Node> seat = pools->GetFromPool(DriverStatusPrefab);
    const auto proxy = seat->Get<DriverStatus>();
    // Tidies up whoever returns the proxy. The hero may have been destroyed by then, and the
    // comparison stops an old proxy's return from clearing a newer one.
    pools->AddBeforeReturnEvent(seat, [hero = Ref(this), proxy, vehicle](Ref<Node>) {
        proxy->DamageEvent.Unsubscribe(vehicle);
        if (hero && hero->InitiatedDriverStatus == proxy) hero->InitiatedDriverStatus = nullptr;
    });
    seat->SetParent(vehicle->GetNode());
    const auto model = vehicle->controller->VehicleSpecific;
    seat->SetLocalPose(model->PlayerDriverStatusPosition, FromEuler(model->PlayerDriverStatusRotation));

    InitiatedDriverStatus = proxy;
    proxy->DamageEvent.Subscribe(vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    proxy->Init(GetNode(), vehicle->DriverIsVulnerable());
    // PlayerAsTarget reads this, so from here on enemies aim at the seat instead of the hero.
    vehicle->CurrentDriver = proxy;
    if (delayedActivateTime <= 0) return;
    seat->SetActive(false);
    CallAfter(delayedActivateTime, [this] {
        // If the proxy went back to the pool during the delay, the field is empty and nothing is
        // switched on.
        if (InitiatedDriverStatus) InitiatedDriverStatus->GetNode()->SetActive(true);
    });
}

void Player::ApplyOffset(Vec3 offset) {
    // On an inactive hero the offset is dropped, not saved for later.
    if (GetNode()->ActiveInScene()) StartRoutine(OffsetAtEndOfFrame(offset));
}

Routine Player::OffsetAtEndOfFrame(Vec3 offset) {
    co_await EndOfFrame();
    GetNode()->Move(offset);
}

}  // namespace game
