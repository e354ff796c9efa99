/*
 * Turns the player's input into the motion of a bicycle, and throws the rider off in a crash. Each
 * frame reads the input, charges stamina, and then sets steering, motor and brakes; leaning works
 * per physics step. The crashed flag links the two classes: while it is set, motor and steering
 * input read as zero. The animator side sets it at the start of a ride, blends the hero's skeleton
 * into the driver's, plays the sitting down, and only then clears it.
 */
#include "game/vehicles/bikes/BikeController.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/CharacterStat.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

constexpr float DropSpeed = 14.8f;
constexpr float DropFromTimeOut = 0.05f;
constexpr float DropHeight = 2;
constexpr float StaminaPerSecond = 1;
constexpr float StaminaPerJump = 3;
constexpr float LeastStaminaToPedal = 10;
constexpr float JumpForce = 160000;
constexpr float LeastLeanInput = 0.3f;
constexpr float LeanTorque = 5000;
constexpr float MostLeanPitch = 35;  ///< Degrees of nose up or down at which leaning stops lifting a wheel further.
constexpr float ReverseTorqueShare = 0.2f;

constexpr float MaxAnimatorSpeed = 4;
constexpr float TweakingTimeout = 0.3f;

}  // namespace

void BikeController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    wheelPair = WheelPair::Mount(*drivableVehicle);
    maxSpeed = TopSpeed();
    // Cleared before the animator side starts, which sets it again until the rider sits; the other
    // way round he could pedal too early.
    crashed = false;
    if (const auto pedalling = GetNode()->Get<BikeAnimatorController>())
        pedalling->Init(drivableVehicle.As<TwoWheeler>()->animator());
}

void BikeController::DeInit(Callback callbackAfterDeInit) {
    // A drop still waiting out its delay would otherwise throw a rider who has already left.
    StopRoutine(dropping);
    MainRigidbody->SetFrozen(Freeze::None);
    RestoreMassDistribution();
    MotorInput = 0;
    // The member is emptied as the wheels are parked, so this controller keeps no hold on them.
    std::exchange(wheelPair, {}).Park(Brake);
    if (const auto pedalling = GetNode()->Get<BikeAnimatorController>()) pedalling->DeInit();
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void BikeController::OnFrame() {
    // Its forces are per frame, and would pile up in pause.
    if (!IsInitialized || Time::Delta() == 0) return;
    // The order matters: Inputs needs the new speed to tell reversing from braking, and stamina
    // may cancel the motor input before Drive turns it into torque.
    Speed = DrivableVehicle->Speed();
    Inputs();
    ProceedStamina();
    Drive();
    wheelPair.Brake(MotorInput, reversing, Brake);
}

// A lean's torque lasts one step: given once a frame, it lifted a wheel only half as far at 15 frames a second.
void BikeController::OnStep() {
    VehicleController::OnStep();
    if (IsInitialized) Lean();
}

void BikeController::Inputs() {
    if (Controls::GetButtonDown("Jump")) Jump();
    MotorInput = crashed ? 0 : Controls::GetAxis("Vertical");
    steerInput = crashed ? 0 : Controls::GetAxis("Horizontal");
    // Pulling back while still rolling is not yet reversing; Drive then gives no motor torque,
    // since a negative input clamps to 0.
    reversing = MotorInput < 0 && Speed < WheelPair::StandingSpeed;
}

void BikeController::Lean() const {
    const float lean = Controls::GetAxis("Lean");
    // MotorInput is what the last frame left, so a crash or spent stamina also ends the lean.
    if (std::abs(lean) <= LeastLeanInput || MotorInput <= 0) return;
    // Leaning back lifts the nose and leaning forward the tail; the pull fades out towards the steepest pitch, so that
    // a held button lifts a wheel rather than turning the bicycle over onto its rider.
    const float noseUp = std::asin(Clamp(DrivableVehicle->GetNode()->Forward().y, -1.0f, 1.0f)) * RadToDeg;
    const float towardLean = lean < 0 ? noseUp : -noseUp;
    // Leaning fully back at 17.5 degrees nose up leaves half the torque, 2500, and at 35 none.
    // With the nose down the share stays at 1.
    const float share = Clamp01(1 - towardLean / MostLeanPitch);
    MainRigidbody->AddLocalTorque(axis::Right * lean * LeanTorque * share);
}

// Coasting, he gets his breath back in the shared step, once a step.
void BikeController::ProceedStamina() {
    if (MotorInput <= 0) return;
    CharacterStat& stamina = player->stats.stamina;
    stamina.SetAmount(-StaminaPerSecond * Time::Delta());
    // Pedalling stops at 10, not at 0; a jump does not check this limit.
    if (stamina.Current <= LeastStaminaToPedal) MotorInput = 0;
}

void BikeController::Jump() {
    // Only the rear wheel counts, so a bicycle with its front wheel lifted can still jump.
    if (!wheelPair.Rear->IsGrounded()) return;
    player->stats.stamina.SetAmount(-StaminaPerJump);
    MainRigidbody->AddForce(axis::Up * JumpForce);
}

void BikeController::Drive() {
    wheelPair.Front->SteerAngle = steerInput * SteerAngle;
    if (reversing) {
        // Half input backward gives a tenth of the engine torque: 0.5 times the share of 0.2.
        wheelPair.Reverse(MotorInput * EngineTorque * ReverseTorqueShare, Speed);
    } else {
        wheelPair.Rear->MotorTorque = Speed > maxSpeed ? 0 : EngineTorque * Clamp01(MotorInput);
    }
}

void BikeController::OnAfterAnimation() {
    if (!IsInitialized || !wheelPair.AnyGrounded()) return;
    const Ref<Node> body = DrivableVehicle->GetNode();
    // Takes out the roll, so it stays upright while a wheel touches the ground; in the air it may
    // roll freely.
    body->SetEuler(body->Euler() * Vec3(1, 1, 0));
}

void BikeController::DropFromSpeed(float relativeSpeed) {
    // The sign of the speed does not matter, and with both wheels off the ground even a slow hit
    // throws the rider.
    if (IsInitialized && (std::abs(relativeSpeed) >= DropSpeed || !wheelPair.AnyGrounded())) DropFrom();
}

void BikeController::DropFrom() {
    // The pending check keeps a second hit during the delay from starting another drop.
    if (IsInitialized && !IsPending(dropping) && PlayerInteractionsManager::Instance()->IsPossibleGetOut())
        dropping = StartRoutine(DropFromDelay());
}

Routine BikeController::DropFromDelay() {
    // Set before the wait, so that the motor and steering go dead at once.
    crashed = true;
    co_await Seconds(DropFromTimeOut);

    const auto interactions = PlayerInteractionsManager::Instance();
    const Ref<Node> bike = DrivableVehicle->GetNode();
    // Detached first, or the bicycle would go on carrying him after he is placed above it.
    player->GetNode()->SetParent({});
    player->GetNode()->SetPosition(bike->Position() + axis::Up * DropHeight);
    interactions->SwitchSkeletons(false, false);
    player->ResetRotation();
    player->ReplaceOnRagdoll(true);
    interactions->GetOutFromVehicle(true);
}

void BikeAnimatorController::Init(Ref<Animator> anim) {
    tweakingTimer = 0;
    bikeController = GetNode()->Get<BikeController>();
    bikeController->crashed = true;
    animator = anim;
    animator->SetEnabled(true);
}

void BikeAnimatorController::DeInit() {
    StopAllRoutines();
    sit = isTweaking = false;
    if (!animator) return;
    animator->Rebind();
    animator->SetEnabled(false);
    animator = nullptr;
}

void BikeAnimatorController::OnFrame() {
    if (!animator) return;
    // The exchange starts the sitting once per ride, and only after the hero counts as in the
    // vehicle; DeInit resets it.
    if (PlayerInteractionsManager::Instance()->inVehicle && !std::exchange(sit, true)) StartRoutine(Sitting());
    // Maps steering from -1..1 to 0..1, so straight ahead is 0.5.
    animator->SetFloat("Steer", (bikeController->steerInput + 1) / 2);
    // Truncation drops partial input: 0.9 gives 0, and only a full push gives 1 or -1.
    animator->SetInt("Direction", TruncateToInt(bikeController->MotorInput));
    // Scaled so that top speed reads 4 and half of it 2; the check avoids dividing by zero.
    animator->SetFloat("Speed", bikeController->maxSpeed > 0
                                    ? bikeController->Speed * MaxAnimatorSpeed / bikeController->maxSpeed
                                    : 0);
    animator->SetBool("Revers", bikeController->reversing);
}

Routine BikeAnimatorController::Sitting() {
    isTweaking = true;
    // The rebind at the end of the tweaking clears the parameters.
    while (isTweaking) co_await NextFrame();
    animator->SetBool("Enter", true);
    co_await Seconds(TimeToSit);
    animator->SetBool("Sit", true);
    bikeController->crashed = false;
}

void BikeAnimatorController::OnAfterAnimation() {
    if (!isTweaking) return;
    const auto interactions = PlayerInteractionsManager::Instance();
    tweakingTimer += Time::Delta();
    // Blended after the animation, which would otherwise overwrite the pose in the same frame.
    interactions->TweakingSkeleton(interactions->CharacterHips(), interactions->DriverHips(), tweakingTimer);
    if (tweakingTimer < TweakingTimeout) return;
    interactions->SwitchSkeletons(true, true);
    // Releases Sitting, which waits on this flag, only once the skeletons are switched.
    isTweaking = false;
}

}  // namespace game
