// The locomotion driver's dealings with the animator: parameters, root motion, look-at, vehicle and special moves.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Lines.h"
#include "engine/scene/Time.h"
#include "game/combat/Explosion.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {
constexpr float DampTime = 0.1f;  // Seconds.
constexpr float MovingAmount = 0.1f;
constexpr float SmoothTurnRate = 10;       // Per second.
constexpr float RobotReach = 4;            // Metres.
constexpr float ExitTimeMultipler = 0.7f;  // The share of a vehicle clip after which control returns.
}  // namespace

// Runs the writers in turn; none of them moves the body. The velocity and rotation follow in
// OnRootMotion and the rope and climbing code.
void AnimationController::UpdateAnimator() {
    Animator& animator = *MainAnimator;
    if (!animator.IsInitialized()) return;
    animator.AppliesRootMotion = AnimOnGround || superFlying || IsSwimming();
    WriteMovement(animator);
    WriteFooting(animator);
    WritePlaybackSpeed(animator);
    WriteMelee(animator);
    WriteRanged(animator);
}

void AnimationController::WriteMovement(Animator& animator) const {
    animator.SetBool("Flying", ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    animator.SetBool("NearWall", hasWall);
    animator.SetBool("Gliding", gliding);
    animator.SetBool("UseSuperheroLandings", useSuperheroLandings);
    animator.SetBool("Strafe", input.AttackState.Aim);
    animator.SetFloat("StrafeDir", strafeAmount);
    // Forward eases toward its value over DampTime, so the gait blends instead of snapping.
    // StrafeDir above is written at once.
    animator.SetFloat("Forward", forwardAmount, DampTime, Time::Delta());
    animator.SetBool("IsOnWater", IsSwimming());
    animator.SetBool("Sprint", input.sprint);
    animator.SetBool("IsFlying", superFlying);
    // Tests the raw amounts, not the damped ones: a forward amount of 0.05 without strafing still
    // counts as standing, while the slightest strafe counts as moving.
    animator.SetBool("IsMoving", strafeAmount != 0 || std::abs(forwardAmount) > MovingAmount);
    if (player && player->IsTransformer) {
        animator.SetFloat("GroundedSpeedMultiplier", player->IsDrowning ? advancedSettings.UnderWaterSpeedMult
                                                                        : advancedSettings.DefaultSpeedMult);
    }
    // While aiming, Turn and Crouch keep the values they had when the aim began.
    if (!input.AttackState.Aim) {
        animator.SetFloat("Turn", turnAmount * turnAnimMult, DampTime, Time::Delta());
        animator.SetBool("Crouch", animState == AnimState::Crouch);
    }
    if (input.reset || input.die) {
        // Death wins when both are asked for. The opposite trigger is cleared, because one left
        // set would fire later and undo this one.
        animator.SetTrigger(input.die ? "Die" : "Reset");
        animator.ResetTrigger(input.die ? "Reset" : "Die");
    }
}

void AnimationController::WriteFooting(Animator& animator) const {
    animator.SetBool("OnGround", AnimOnGround);
    if (AnimOnGround) {
        // Only the fraction of the cycle matters: a normalized time of 3.4 with an offset of 0.2
        // gives 3.6, hence 0.6. That is the second half, so JumpLeg gets the negated forward
        // amount and the jump leads with the other leg.
        const float phase = Repeat(animator.CurrentState().NormalizedTime + advancedSettings.runCycleLegOffset, 1);
        animator.SetFloat("JumpLeg", phase < 0.5f ? forwardAmount : -forwardAmount);
    } else if (!IsSwimming()) {
        animator.SetFloat("Jump", velocity.y);
    }
}

void AnimationController::WritePlaybackSpeed(Animator& animator) const {
    if (animSpeedMultiplier < 1 || !HasMoveInput()) return;
    // Speeds of 6 for super speed and 2 for normal make the clip play three times as fast as
    // animSpeedMultiplier alone. In the air and in super-flight the factor is dropped and clips
    // play at their own speed.
    const float sprintFactor = useSuperSpeed ? moveSuperSpeedMultiplier / moveSpeedMultiplier : 1;
    animator.Speed = AnimOnGround && !superFlying ? animSpeedMultiplier * sprintFactor : 1;
}

void AnimationController::WriteMelee(Animator& animator) {
    const AttackState& attack = input.AttackState;
    const bool strikes = attack.MeleeAttackState != MeleeAttackState::None;
    // A blow becomes a smash when there is a prefab for it and no robot within reach.
    // HasRobotInFront stands last so that its raycast is spent only on a blow that could be a
    // smash.
    const bool smashes = strikes && SmashPrefab && !HasRobotInFront();
    // OnPoseGoals reads this: during a smash the clip keeps the whole pose and the head is not
    // turned to the look point.
    useIKLook = !smashes;
    animator.SetBool("DoSmash", smashes);

    // The crosshair comes back one move after the last blow.
    if (const auto targeting = TargetManager::Instance(); targeting && (strikes || !meleePerformed)) {
        // On the first step after a melee blow meleePerformed is still true, so this is skipped;
        // the exchange below clears it, and the step after that shows the crosshair.
        targeting->HideCrosshair = strikes;
    }
    if (!strikes) {
        if (std::exchange(meleePerformed, false)) animator.SetBool("DoMelee", false);
        return;
    }
    animator.SetBool("DoMelee", !smashes);
    // DoMelee is already off for a smash, so the attack number and weapon type are left as they
    // were.
    if (smashes) return;
    meleePerformed = true;
    animator.SetFloat("MeleeWeaponAttackSpeed", meleeWeaponAttackSpeedMultipler);
    animator.SetInt("Melee", static_cast<int>(attack.MeleeAttackState));
    animator.SetInt("MeleeWeaponType", static_cast<int>(attack.MeleeWeaponType));
}

void AnimationController::WriteRanged(Animator& animator) const {
    const AttackState& attack = input.AttackState;
    animator.SetBool("RangedWeaponShoot", attack.RangedAttackState == RangedAttackState::Shoot);
    animator.SetBool("RangedWeaponRecharge", attack.RangedAttackState == RangedAttackState::Recharge);
    animator.SetInt("RangedWeaponType", static_cast<int>(attack.RangedWeaponType));
}

bool AnimationController::HasRobotInFront() const {
    // The offset's length serves as a height: an offset of (0, 1.2, 0.5) starts the ray 1.3 metres
    // above the feet.
    const Ray ahead{GetNode()->Position() + axis::Up * Length(player->NpcShootVectorOffset), GetNode()->Forward()};
    // One hit is looked at, so anything in the mask that stands before a robot hides it.
    const auto hit = Physics::Raycast(ahead, RobotReach, TargetManager::Instance()->ShootingLayerMask);
    return hit && (hit->GetNode()->HasTag(tags::Player) || hit->GetNode()->HasTag(tags::Robot));
}

// The part of the remaining turn to make in this step: 0.2 at a step of 0.02 seconds, or the whole
// turn without smoothing. At that step a SmoothTurnRate above 50 would overshoot. Flight uses the
// same share.
float AnimationController::TurnShare() const { return input.smoothAimRotation ? Time::Delta() * SmoothTurnRate : 1; }

void AnimationController::OnRootMotion() {
    // ApplyGroundRootMotion divides by the step's length, so a paused step must stop here. While
    // the hero gets in or out of a vehicle nothing below may steer him.
    if (isGetinOutState || !rbody || Time::Delta() <= 0) return;
    Node& self = *GetNode();
    const Vec3 look = self.DirectionToLocal(lookPos - self.Position());
    if (IsWallClimbing()) ApplyClimbRootMotion();
    if (animState == AnimState::MoveAim) self.Rotate({0, Yaw(look) * TurnShare(), 0});

    // Flight is asked first, as a flyer skimming the ground can have AnimOnGround set as well and
    // must not be given a walker's velocity.
    if (superFlying) {
        SteerFlight(look);
    } else if (AnimOnGround || IsSwimming()) {
        ApplyGroundRootMotion();
    }
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               input.AttackState.RangedAttackState != RangedAttackState::Recharge;
}

void AnimationController::ApplyGroundRootMotion() {
    // A clip that does not turn gives the identity. Writing its rotation anyway would undo the aim
    // turn just made in OnRootMotion.
    if (MainAnimator->DeltaRotation() != Quat()) GetNode()->SetRotation(MainAnimator->RootRotation());
    const float pace = useSuperSpeed ? moveSuperSpeedMultiplier : moveSpeedMultiplier;
    // Turns the clip's displacement into a speed: 0.03 metres in a 0.02 second step at a pace of 2
    // gives 3 metres per second. Flat leaves the clip's vertical part out.
    rbody->SetVelocity(Flat(MainAnimator->DeltaPosition()) * pace / Time::Delta());
}

void AnimationController::OnPoseGoals() {
    if (!rbody || !useIKLook) return;
    LookAtWeights weights = advancedSettings.IdlelookAtWeights;
    Vec2 offset{};
    if (input.AttackState.Aim || input.AttackState.CanAttack) {
        weights = superFlying ? advancedSettings.FlyAimlookAtWeights : advancedSettings.AimlookAtWeights;
        if (weaponController && weaponController->CurrentWeapon())
            offset = weaponController->CurrentWeapon()->AimOffset;
    }
    // A look target replaces the point that came with the input, and OnRootMotion then turns the
    // body toward it too. The gun's point below is not stored, so it bends only the pose.
    if (lookTarget) lookPos = lookTarget->Position();
    const Vec3 looked = GunSightsPoint().value_or(lookPos);
    const float distance = Distance(GetNode()->Position(), looked);
    // The weapon's offset grows with distance and so acts as an angle: 0.1 sideways means 1 metre
    // at 10 metres and 2 metres at 20.
    MainAnimator->LookAt(
        looked + (GetNode()->Right() * offset.x + axis::Up * offset.y) * distance,
        {weights.weight, weights.bodyWeight, weights.headWeight, weights.eyesWeight, weights.clampWeight});
}

std::optional<Vec3> AnimationController::GunSightsPoint() {
    // The look point lies ahead along the view from the hero's feet. With the camera beside his head, that line
    // misses what the crosshair covers by the camera's offset, which a gun aimed at something near would show
    // plainly. So an aimed gun looks for the crosshair's point itself, seen from the muzzle rather than the head.
    if (!player || !input.AttackState.Aim || !weaponController || !TargetManager::Instance()) return {};
    const auto gun = weaponController->CurrentWeapon().As<RangedWeapon>();
    const Ref<Node> head = MainAnimator->Bone("head");
    // An empty result sends the caller back to lookPos, as for bare hands or a melee weapon.
    if (!gun || !gun->Muzzle || !head) return {};
    // Shifting the point by head minus muzzle makes the head's line parallel to the one the gun
    // needs. With the head at 1.7, the muzzle at 1.4 and the aim point at 2.0, the head looks at
    // 2.3; both lines then rise by 0.6.
    return TargetManager::Instance()->AimPoint() + head->Position() - gun->Muzzle->Position();
}

void AnimationController::UpdateTrails() {
    if (!StuffHelper) return;
    if (useSuperSpeed) lastSprintTime = Time::Now();
    for (const auto& trail : StuffHelper->TrailRenderers) {
        if (useSuperSpeed) {
            trail->SetEnabled(true);
        } else if (Time::Now() - lastSprintTime > trail->Lifetime) {
            // Waits until the last piece laid down has had its lifetime, so the trail fades out
            // and is not cut off when the sprint ends.
            trail->SetEnabled(false);
        }
    }
}

void AnimationController::OnMessage(std::string_view name) {
    // The strings are what senders use, so renaming a method here must leave them alone. Unknown
    // names are ignored.
    if (name == "StartTweak") StartTweak();
    if (name == "Smash") Smash();
    if (name == "SuperSonicStrike") SuperSonicStrike();
    if (name == "ClimbStart") ClimbStart();
    if (name == "ClimbEnd") ClimbEnd();
}

// Vehicles

float AnimationController::ExitDelay() const {
    const AnimationClipPtr clip = MainAnimator->CurrentClip();
    // A clip of 2 seconds gives control back after 1.4. Without a clip the delay is a single step.
    return clip ? ExitTimeMultipler * clip->Length : Time::Delta();
}

void AnimationController::GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                                          bool jumpInAir) {
    Animator& animator = *MainAnimator;
    animator.SetInt("VehicleType", static_cast<int>(vehicleType));
    animator.SetBool("CharacterLeftFromVehicle", isLeft);
    animator.SetBool("JumpOut", jump);
    animator.SetTrigger(isGettingIn ? "GetIn" : "GetOut");
    animator.ResetTrigger(isGettingIn ? "GetOut" : "GetIn");  // An entry or exit without animation leaves one behind.
    if (isGettingIn || !jump) animator.SetBool("ForceGet", force);
    if (isGettingIn) return;

    if (jump && jumpInAir) animator.SetBool("OnGround", false);
    // With the animator's node inactive there is no exit clip to wait for, so the state that halts
    // root motion is not entered.
    if (!animator.GetNode()->ActiveInScene()) return;
    isGetinOutState = true;
    // A jump out ends itself, when its own time is over.
    if (!jump) ExitAnimEndDelay(ExitDelay());
}

void AnimationController::SetGetInTrigger(Ref<DrivableVehicle> vehicle) {
    MainAnimator->SetTrigger("GetIn");
    MainAnimator->SetInt("VehicleType", static_cast<int>(vehicle->GetVehicleType()));
}

void AnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    MainAnimator->SetInt("VehicleType", static_cast<int>(vehicleType));
    MainAnimator->SetBool("ForceGet", force);
    MainAnimator->SetBool("DeadInCar", driverDead);
    MainAnimator->SetTrigger("StartInCar");
    isGetinOutState = true;
    // Uses the same timed end as leaving a vehicle, so ExitAnimEnd clears the state set above.
    ExitAnimEndDelay(ExitDelay());
}

void AnimationController::ExitAnimStart() {
    // If the state is already set, as after GetInOutVehicle, the player is left as it is.
    if (std::exchange(isGetinOutState, true)) return;
    if (player) player->SetEnabled(false);
}

void AnimationController::ExitAnimEnd() {
    // Clearing the flag at the end makes a repeated call do nothing, so a delayed call that comes
    // after an earlier end is harmless.
    if (!isGetinOutState || !player) return;
    player->SetEnabled(true);
    player->collider->SetEnabled(true);
    player->ShowWeapon();
    if (!player->IsTransformer) player->GetNode()->SetParent({});
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay) {
    CallAfter(delay, [this] { ExitAnimEnd(); });
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, Ref<Node> hidedObject) { hidedObject->SetActive(!on); }

// Special moves

void AnimationController::Smash() {
    if (!SmashPrefab) return;
    // SmashOffset is in the hero's own axes, so the blast keeps its place relative to him
    // whichever way he faces.
    const Vec3 spot = GetNode()->Position() + GetNode()->DirectionToWorld(SmashOffset);
    Explosion::TakeAt(SmashPrefab, spot)->Init(player, {GetNode()});
}

void AnimationController::SuperSonicStrike() {
    MainAnimator->SetTrigger("SuperSonicStrike");
    // Both speeds must go: this one is the driver's own, which also feeds the Jump parameter, and
    // the body has another.
    velocity = {};
    rbody->SetVelocity({});
}

}  // namespace game
