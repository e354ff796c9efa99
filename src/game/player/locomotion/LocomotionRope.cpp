// The locomotion driver's rope, which pulls the hero to a wall or yanks something toward the hero.

#include "engine/animation/Animator.h"
#include "engine/physics/SprungWheel.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/frontend/InGameLogManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/Rope.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/vehicles/bikes/TwoWheeler.h"
#include "game/vehicles/cars/DrivableCar.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {
// Metres.
constexpr float NearestTarget = 1;
constexpr float LongestRope = 1000;
constexpr float LevelWithTarget = 0.5f;
constexpr float WallStandOff = 0.5f;

constexpr float TakeOffSpeed = 10;     // Metres per second.
constexpr float ArrivalSteps = 10;     // The flight ends when the target is this many steps away.
constexpr float ControlsDelay = 0.5f;  // Seconds.

// The pull is distance - 0.01 * distance² - 1: 8 at 10 metres, a peak of 24 at 50, and 15 at 80.
// It is a speed, later scaled by BodyYank or VehiclePull.
constexpr float YankFalloff = 0.01f;
constexpr float BodyYank = 6;  // The hips have to carry the rest of a ragdoll along.
constexpr float VehiclePull = 1.5f;

void PlayShot(Vec3 position) { PointSoundManager::Instance()->PlaySoundAtPoint(position, TypeOfSound::RopeShoot); }

// The order is that of the texts in SayWhyTheRopeMissed, which the value indexes; a new reason
// needs its text at the same place.
enum class RopeMiss { OutOfReach, WallNeedsClimbing, WallInFlight, NothingToHold };

/// A line in the feed, as the thin rope that flies out and back is easy to miss from behind the hero.
void SayWhyTheRopeMissed(RopeMiss miss) {
    const auto feed = SceneInstance<InGameLogManager>::Get();
    if (!feed) return;
    constexpr const char* Reasons[] = {"Out of the rope's reach", "Equip Wall climbing to fly to walls",
                                       "In flight the rope only pulls things to you", "Nothing for the rope to hold"};
    feed->RegisterNewMessage(MessageType::Item, Reasons[int(miss)]);
}
}  // namespace

Vec3 AnimationController::TargetDirection() const { return Normalized(target.Point - GetNode()->Position()); }

float AnimationController::TargetDistance() const { return Distance(target.Point, GetNode()->Position()); }

bool AnimationController::RopeCooledDown() const { return Time::Now() - cooldownStartTime > cooldownTime; }

// The common end of a rope flight, whether it arrives, is cancelled or is put away. The cooldown
// is left running and the hero's velocity is the caller's concern.
void AnimationController::EndRopeAction() {
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    if (rope) rope->Disable();
}

// Advances the rope by one step. A shot leads from Default to FlyStarting and Flying, or to
// DragStarting, and each path returns to Default. ropeStageStartTime, set by BeginRopeStage, times
// the two starting stages.
void AnimationController::HandleRopeStage() {
    if (!gliding && CharacterModel) CharacterModel->SetLocalRotation({});
    // Clearing ropeIsActive is therefore enough to end a stage; the state follows here.
    if (!ropeIsActive) ropeState = RopeShootState::Default;
    if (flyCameraEnabled && (AnimOnGround || IsWallClimbing() || IsSwimming())) {
        hero_camera::ResetMode();
        // SetHasWall sets the sub-mode only when hasWall changes, so after the reset it has to be
        // chosen again.
        if (IsWallClimbing()) hero_camera::SetSubMode("WallClimb");
        flyCameraEnabled = false;
    }
    UpdateRopeControls();

    if (!ropeIsActive) {
        if (!input.shootRope || !RopeCooledDown()) return;
        // The hero must be off the wall before the shot, since a climber cannot yank things.
        if (IsWallClimbing()) JumpOffTheWall();
        ropeIsActive = true;
    }
    const float elapsed = Time::Now() - ropeStageStartTime;
    switch (ropeState) {
        case RopeShootState::Default:
            if (input.shootRope) ShootRope();
            break;
        case RopeShootState::FlyStarting:
            if (elapsed > flyStartDelay) RopeFlyStart();
            break;
        case RopeShootState::DragStarting:
            if (elapsed > dragDelay) Drag();
            break;
        case RopeShootState::Flying: RopeFlying(); break;
    }
}

void AnimationController::UpdateRopeControls() {
    if (SprintButton) SprintButton->SetActive(!ropeIsActive && !IsWallClimbing());
    // The controls go as soon as the hero is too tired or aims, but return only after
    // ControlsDelay, so they do not flicker while stamina hovers about the cost.
    const bool usable = player->stats.stamina.Current >= StaminaCost && animState != AnimState::MoveAim;
    for (const Ref<Node>& control : ShootRopeButtons) {
        if (!control || (usable && control->ActiveSelf())) continue;
        if (usable && activateTimer < ControlsDelay) {
            activateTimer += Time::Step;
        } else {
            control->SetActive(usable);
            activateTimer = 0;
        }
    }
}

void AnimationController::PutTheRopeAway() {
    if (ropeIsActive) EndRopeAction();
    // Without the rope the sprint control still has no use on a wall.
    if (SprintButton) SprintButton->SetActive(!IsWallClimbing());
    // Those shown in flight would otherwise stay on the ground's panel, and answer nothing there.
    for (const Ref<Node>& control : ShootRopeButtons) {
        if (control && control->ActiveSelf()) control->SetActive(false);
    }
    // A wait half done must not count toward the next showing.
    activateTimer = 0;
}

// The shot

void AnimationController::RopeFlyReshoot() {
    // ropeIsActive stays true from the flight before; the new shot either begins a stage or clears
    // it on a miss.
    ropeState = RopeShootState::Default;
    ShootRope();
}

void AnimationController::ShootRope() {
    const std::string_view playing = MainAnimator->CurrentState().Name;
    // The clip of the last yank or miss is still playing. Giving up the active flag lets a later
    // press start afresh.
    if (playing == "RopeDrag" || playing == "Fail") {
        ropeIsActive = false;
        return;
    }
    if (!RopeCooledDown()) return;
    // A miss costs the cooldown too, but no stamina, which BeginRopeStage takes only for a target.
    cooldownStartTime = Time::Now();

    const Ray ray = cameraTransform->Get<Camera>()->ScreenPointToRay(TargetManager::Instance()->RopeAimPosition());
    const Vec3 direction = Normalized(ray.Direction);
    // The reach is measured over the ground, so a steep shot gets a longer rope: with 40 metres
    // and a direction 60 degrees up, the flat part is 0.5 and the length 80. Straight up the
    // division gives infinity, and LongestRope takes over.
    const float length = std::min(maxRopeXZDistance / Length(Flat(direction)), LongestRope);
    GetNode()->SetForward(Flat(direction));
    PlayShot(GetNode()->Position());

    // The blocking layers have to be in the mask, or the loop would never meet them and would
    // shoot through.
    const LayerMask layers = WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask;
    const std::vector<RayHit> hits = Physics::RaycastAll(ray, length, layers);
    bool wallPassedBy = false;
    for (const RayHit& hit : hits) {
        const Ref<Node> node = hit.GetNode();
        // Ends the search, so what lies behind a blocker is out of play. This counts on hits that
        // come nearest first.
        if (DoNotShootThroughThisLayerMask.Has(node->Layer())) break;
        // The ray starts at the camera, so it can meet the hero himself and things right in front
        // of the lens.
        if (node->HasTag(tags::Player) || node->IsWithin(GetNode()) || hit.Distance <= NearestTarget) continue;
        if (TryRopeTarget(hit)) return;
        // Reached only for a wall that TryRopeTarget refused; the message below then tells why.
        wallPassedBy |= WallsLayerMask.Has(node->Layer()) && IsClimbAngle(hit.Normal);
    }
    // The first reason that fits is shown: in super-flight a wall is blamed on the flight even if
    // climbing is not enabled either.
    SayWhyTheRopeMissed(hits.empty()                        ? RopeMiss::OutOfReach
                        : wallPassedBy && superFlying       ? RopeMiss::WallInFlight
                        : wallPassedBy && !EnableClimbWalls ? RopeMiss::WallNeedsClimbing
                                                            : RopeMiss::NothingToHold);
    rope->ShootFail(direction, length, ropeExpandTime, ropeStraighteningTime);
    if (AnimOnGround || superFlying) MainAnimator->SetTrigger("RopeFail");
    ropeIsActive = false;
}

bool AnimationController::TryRopeTarget(const RayHit& hit) {
    const Ref<Node> node = hit.GetNode();
    // Overwritten for each candidate, refused ones included, so target means something only after
    // a true result.
    target = hit;
    if (WallsLayerMask.Has(node->Layer()) && IsClimbAngle(hit.Normal) && EnableClimbWalls && !superFlying) {
        // Only the point to fly to is shifted; the rope itself is drawn to the spot that was hit.
        target.Point -= targetOffset;
        rope->ShootTarget(hit.Point, ropeExpandTime, ropeStraighteningTime);
        rbody->SetUsesGravity(false);
        BeginRopeStage(RopeShootState::FlyStarting, "ShootRopeFly");
        // A shot from the ground counts as a jump, with its speed and event. RopeFlying would
        // otherwise see AnimOnGround and cancel at once. In the air the present velocity is kept.
        if (std::exchange(AnimOnGround, false)) {
            velocity.y = TakeOffSpeed;
            JumpEvent.Raise();
        }
        return true;
    }
    if (DragLayerMask.Has(node->Layer()) && !IsWallClimbing() && !gliding) {
        // Kept so that the rope can follow the target while it moves, and so that DragVehicle can
        // pull where the rope took hold.
        movingTargetOffset = hit.Point - node->Position();
        rope->ShootMovingTarget(node, movingTargetOffset, ropeExpandTime, ropeStraighteningTime);
        BeginRopeStage(RopeShootState::DragStarting, "ShootRopeDrag");
        return true;
    }
    return false;
}

void AnimationController::BeginRopeStage(RopeShootState stage, std::string_view trigger) {
    player->stats.stamina.SetAmount(-StaminaCost);
    ropeStageStartTime = Time::Now();
    ropeState = stage;
    MainAnimator->SetTrigger(trigger);
}

// The flight

void AnimationController::RopeFlyStart() {
    // The hero may have reached a wall during the start delay. He then grips it, and the trigger
    // is cleared so that the flight clip does not start later.
    if (hasWall) {
        MainAnimator->ResetTrigger("ShootRopeFly");
        animState = AnimState::WallClimb;
        return EndRopeAction();
    }
    velocity = {};
    hero_camera::UseFlyMode(true);
    flyCameraEnabled = true;
    // A single push to get going; RopeFlying adds ropeForce at every step after it.
    rbody->AddForce(TargetDirection() * ropeStartForce, Push::Impulse);
    ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlying() {
    GetNode()->LookAt(target.Point);
    rbody->AddForce(TargetDirection() * ropeForce);
    const auto weapon = weaponController->CurrentWeapon();
    if (weapon && weapon->WeaponNameInList != WeaponNameList::Fists) weaponController->ActivateFists();
    const Vec3 flight = rbody->Velocity();
    // Once about level with the target, the driver's own velocity takes the flight's horizontal
    // part only, so the hero does not carry on up or down past it.
    if (std::abs(target.Point.y - GetNode()->Position().y) < LevelWithTarget && flight.y != 0) velocity = Flat(flight);

    // Landing, a wall or a jump comes before arrival, so on such a step the hero is let go and not
    // placed at the target.
    if (AnimOnGround || hasWall || input.jump) {
        RopeFlyCancel();
    } else if (TargetDistance() < Length(flight) * Time::Step * ArrivalSteps) {
        // The distance grows with speed, as a fast hero would pass the point between two steps: at
        // 40 metres per second and a step of 0.02 seconds it is 8 metres.
        RopeFlyFinish();
    } else if (input.shootRope && RopeCooledDown()) {
        RopeFlyReshoot();
    }
}

void AnimationController::NoteRopeContact(const Contact& contact) {
    if (ropeState != RopeShootState::Flying || !WallsLayerMask.Has(contact.Other->GetNode()->Layer())) return;
    // The wall met on the way becomes the new target, so RopeFlyFinish places the hero where he
    // touched it and not where the rope was aimed.
    target.Point = contact.Points.front().Position;
    target.Normal = contact.Points.front().Normal;
    if (IsClimbAngle(target.Normal)) {
        RopeFlyFinish();
    } else {
        RopeFlyCancel();
    }
}

void AnimationController::RopeFlyCancel() {
    // LookAt tilted the hero toward the target, so he is levelled before he falls or lands.
    GetNode()->SetForward(Flat(GetNode()->Forward()));
    EndRopeAction();
}

void AnimationController::RopeFlyFinish() {
    velocity = {};
    rbody->SetVelocity({});
    animState = AnimState::WallClimb;
    // Set by hand because OnContactStay has not yet measured this wall, and WallClimbCheck allows
    // a jump off only with a normal that is not zero.
    wallNormal = target.Normal;
    // A point at z = 20 with the normal (0, 0, -1) puts the hero at 19.5, facing the wall.
    player->TeleportTo(target.Point + target.Normal * WallStandOff, LookRotation(-target.Normal));
    EndRopeAction();
}

// The yank

float AnimationController::ForceScale(float distance) { return distance - YankFalloff * distance * distance - 1; }

Vec3 AnimationController::YankVelocity(float pull, float lift) const {
    // TargetDirection points away from the hero, hence the minus. At 10 metres ForceScale gives 8,
    // so a vehicle with a pull of 1.5 comes at 12 metres per second, plus the lift.
    return axis::Up * dragVerticalSpeedComponent * lift - TargetDirection() * ForceScale(TargetDistance()) * pull;
}

void AnimationController::Yank(Ref<RigidBody> body, float pull, float lift, Vec3 offset) const {
    if (!body) return;
    // The old motion is removed first, so the yank has the same result on a body at rest and on
    // one speeding away.
    body->SetVelocity({});
    body->AddForceAt(YankVelocity(pull, lift), body->GetNode()->Position() + offset, Push::VelocityChange);
}

void AnimationController::Drag() {
    rope->Decrease();
    ropeIsActive = false;
    ropeState = RopeShootState::Default;
    // The target was chosen dragDelay ago and may have been destroyed or switched off since.
    if (!target.Shape || !target.GetNode()->ActiveInScene()) return;

    const Ref<Node> node = target.GetNode();
    // The kinds are tried from the special to the general. The plain rigid body comes last,
    // because the others can have one too and would be pulled without their ragdoll or
    // replacement.
    if (const auto prop = node->Get<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic({}, {});
        // Looked up after the swap, which is what makes the prop dynamic.
        if (const auto body = node->GetInParents<RigidBody>()) {
            body->AddForceAt(YankVelocity(1, 1), target.Point, Push::VelocityChange);
        }
    } else if (const auto person = node->GetInParents<Human>()) {
        Ref<Node> ragdoll;
        person->ReplaceOnRagdoll(true, ragdoll);
        Yank(ragdoll->GetInChildren<RigidBody>(), BodyYank, BodyYank);
    } else if (const auto npc = node->GetInParents<HumanoidStatusNPC>()) {
        if (!npc->Ragdollable) return;
        if (const auto fighter = npc->BaseNPC->Provoke()) fighter->AddTarget(player);
        // The hips are pulled only if the swap succeeded.
        if (npc->ReplaceOnRagdoll(true)) Yank(npc->GetRagdollHips()->Get<RigidBody>(), BodyYank, BodyYank);
    } else if (node->Layer() == layers::SmallDynamic && node->Get<RigidBody>()) {
        DragLoosePart(node->Get<RigidBody>());
    } else if (const auto body = node->GetInParents<RigidBody>()) {
        DragVehicle(body);
    }
}

void AnimationController::DragLoosePart(Ref<RigidBody> part) {
    // Walks up from the limb that was hit to the node named "hips"; a loose thing without one is
    // not pulled.
    Ref<Node> hips = part->GetNode();
    while (hips && hips->Name() != "hips") hips = hips->Parent();
    if (!hips) return;
    if (const auto wakeUper = hips->GetInChildren<RagdollWakeUper>()) wakeUper->SetRagdollWakeUpStatus(false);
    const auto hipsBody = hips->Get<RigidBody>();
    // If the hips have no body, the part takes the yank, applied at the hips' position.
    Yank(hipsBody ? hipsBody : part, BodyYank, BodyYank, hips->Position() - part->GetNode()->Position());
}

void AnimationController::DragVehicle(Ref<RigidBody> body) {
    const Ref<Node> node = body->GetNode();
    if (const auto car = node->Get<DrivableCar>()) {
        // Braked wheels would hold the car against the pull.
        for (const auto& wheel : car->wheels) wheel->BrakeTorque = 0;
    }
    if (const auto motorcycle = node->Get<DrivableMotorcycle>(); motorcycle && motorcycle->DummyDriver) {
        // The freeze has to go before the yank, or the motorcycle could not move or tip freely;
        // its rider is dropped first as a ragdoll.
        body->SetFrozen(Freeze::None);
        motorcycle->DummyDriver->DropRagdoll(player, node->Up(), false, false, 0);
    }
    Yank(body, VehiclePull, 1, movingTargetOffset);
}

}  // namespace game
