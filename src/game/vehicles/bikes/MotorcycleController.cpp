/*
 * Turns the hero's input into motorcycle riding, split between frame and physics step. OnFrame
 * reads the axes, turns front wheel and handlebar and updates the sounds; OnStep then drives,
 * shifts and brakes with the input that the last frame stored. OnAfterAnimation adds the lean by
 * writing the body's roll, which is frozen for physics while mounted. Gears, engine pitch and
 * brake effects come from CarController, fed through the shared speed and isBraking.
 */
#include "game/vehicles/bikes/MotorcycleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"

using namespace engine;

namespace game {

namespace {

constexpr float DropSpeed = 15;
constexpr float SteerRate = 4;  // Per second.
// The steering closes this many times more of its gap to the stick once the stick is released.
constexpr float CentringFactor = 5;
constexpr float SteerSpeedRate = 0.25f;  // The share of the steering that is lost at top speed.
constexpr float PushForce = 1000;        // Newtons, each frame.
constexpr float ReverseTorqueShare = 0.25f;

constexpr float MinGearEffect = 0.1f;

constexpr float LeanRate = 4;  // Per second.
constexpr float LeastLeanInput = 0.5f;
constexpr float GroundLeanTorque = 2000;
constexpr float AirLeanTorque = 5000;

}  // namespace

void MotorcycleController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    CarController::Init(drivableVehicle);
    motorcycleSpecific = VehicleSpecific.As<MotorcycleSpecific>();
    // Steer adds its turn to this rest rotation instead of to the current one, so the turns don't
    // pile up, and DeInit puts it back.
    helmStartRotation = motorcycleSpecific->Helm->LocalEuler();
    wheelPair = WheelPair::Mount(*drivableVehicle);
    if (const auto follower = wheelPair.Front->GetNode()->Get<SimpleWheelController>())
        follower->WheelPoint = motorcycleSpecific->FrontWheelPoint;
    ResetWheels();
    maxSpeed = TopSpeed();
    motorInput = steerInput = leanInput = 0;
    // The id is kept because DeInit must cancel a call still pending: PutHandsOnHelm dereferences
    // motorcycleSpecific, which is null by then.
    seating = CallAfter(motorcycleSpecific->GetOutAnimationTime, [this] { PutHandsOnHelm(); });
}

void MotorcycleController::DeInit(Callback callbackAfterDeInit) {
    CancelCall(seating);
    if (const auto part = std::exchange(motorcycleSpecific, nullptr)) {
        part->Helm->SetLocalEuler(helmStartRotation);
        if (part->HandsController) part->HandsController->LetGo();
    }
    // The point belongs to the detailed part, which goes back to its pool.
    for (const auto& follower : DrivableVehicle->GetNode()->GetAllInChildren<SimpleWheelController>())
        follower->WheelPoint = nullptr;
    RestoreMassDistribution();
    CarController::DeInit(std::move(callbackAfterDeInit));
    // Has to follow the car's teardown, which puts its own weaker hand brake on all wheels and
    // would overwrite this torque.
    wheelPair.Park(Brake);
}

void MotorcycleController::PutHandsOnHelm() const {
    const auto hands = motorcycleSpecific->HandsController;
    const auto rider = PlayerManager::Instance()->CurrentStuffHelper;
    if (!hands || !rider) return;
    hands->SetArms(rider->LeftUpperArm, rider->LeftForeArm, rider->RightUpperArm, rider->RightForeArm);
    hands->spine.spineTransform = rider->Spine;
    hands->spine.chestTransform = rider->Chest;
}

void MotorcycleController::ResetWheels() const {
    for (const auto& wheel : {wheelPair.Front, wheelPair.Rear}) {
        if (const auto follower = wheel->GetNode()->Get<SimpleWheelController>()) follower->ResetWheelCollider();
    }
}

void MotorcycleController::OnFrame() {
    if (!IsInitialized || Time::Delta() == 0) return;
    speed = DrivableVehicle->Speed();
    Inputs();
    ResetWheels();
    Steer();
    ProceedEnginePitchSound(motorInput);
    BrakeEffect();
}

// Falls evenly from 1 at rest to 0.75 at top speed; 90 of 180 km/h leaves 0.875. Inputs uses it to
// slow the steering and Steer to narrow it. Without a top speed the full share stands in for a
// division by zero.
float MotorcycleController::SteerShare() const {
    return maxSpeed > 0 ? 1 - SteerSpeedRate * std::abs(speed) / maxSpeed : 1;
}

void MotorcycleController::Inputs() {
    if (DrivableVehicle->IsSunk()) {
        // With zero throttle Drive gives no torque and Braking applies just its idle drag.
        motorInput = 0;
        StopEngineSound();
        return;
    }
    leanInput = Controls::GetAxis("Lean");
    motorInput = Controls::GetAxis("Vertical");
    // Pulling back at 20 km/h brakes; below 0.36 km/h it reverses, and goes on doing so while the
    // speed is negative.
    reversing = motorInput < 0 && speed < WheelPair::StandingSpeed;

    const float steer = Controls::GetAxis("Horizontal");
    steerInput = Lerp(steerInput, steer, Time::Step * SteerRate * SteerShare() * (steer == 0 ? CentringFactor : 1));
}

void MotorcycleController::Steer() const {
    const float lock = steerInput * SteerShare();
    wheelPair.Front->SteerAngle = lock * SteerAngle;
    motorcycleSpecific->Helm->SetLocalEuler(helmStartRotation + Vec3(0, 0, lock * motorcycleSpecific->HelmAngle));
}

void MotorcycleController::Drive() const {
    if (speed > maxSpeed || !EngineEnabled()) {
        wheelPair.Rear->MotorTorque = 0;
    } else if (reversing) {
        wheelPair.Reverse(motorInput * EngineTorque * ReverseTorqueShare, speed);
    } else {
        const float throttle = Clamp01(motorInput);
        // The floor keeps a tenth of the torque however low gearEffect drops. At full throttle a
        // gearEffect of 0.5, as set by an upshift, gives 750 of the default 1500 Nm.
        wheelPair.Rear->MotorTorque = EngineTorque * throttle * std::max(gearEffect, MinGearEffect);
        if (throttle > 0 && wheelPair.AnyGrounded())
            MainRigidbody->AddLocalForce(axis::Forward * PushForce * Pull() * throttle);
    }
}

void MotorcycleController::Braking() {
    isBraking = wheelPair.Brake(motorInput, reversing, Brake);
    // motorInput is negative while braking, so this pushes backwards, with 2500 N at full pull and
    // the default Brake.
    if (isBraking && wheelPair.AnyGrounded()) MainRigidbody->AddLocalForce(axis::Forward * motorInput * Brake);
}

// The pushes last one step each, and the gear timer counts steps: given once a frame, a slow device would ride at a
// fraction of the speed.
void MotorcycleController::OnStep() {
    // Goes past CarController::OnStep, whose car forces would add to those below and whose own
    // ShiftGears call would run the gear timer twice a step.
    VehicleController::OnStep();
    if (!IsInitialized) return;
    speed = DrivableVehicle->Speed();
    Drive();
    ShiftGears(motorInput);
    Braking();
    // Leaning pitches the bike about its right axis. Input up to one half does nothing; 0.8 gives
    // 1600 on the ground and 4000 in the air.
    if (std::abs(leanInput) <= LeastLeanInput) return;
    MainRigidbody->AddLocalTorque(axis::Right * leanInput *
                                  (wheelPair.AnyGrounded() ? GroundLeanTorque : AirLeanTorque));
}

void MotorcycleController::OnAfterAnimation() {
    if (!IsInitialized || !wheelPair.AnyGrounded()) return;
    const Ref<Node> body = DrivableVehicle->GetNode();
    if (body->Up().y < 0) return;
    // Up to speedToNextGear the lean grows with speed, beyond it the lean is full. With a top
    // speed of 180 the limit is 25.2: full steering aims at 3.5 of 35 degrees at 18 km/h, and at
    // all 35 at 30 km/h.
    const float leanShare = speed > speedToNextGear || maxSpeed <= 0 ? 1 : speed / maxSpeed;
    const Vec3 angles = body->Euler();
    body->SetEuler(
        {angles.x, angles.y,
         LerpAngle(angles.z, -motorcycleSpecific->MaxLeanAngle * steerInput * leanShare, LeanRate * Time::Delta())});
}

void MotorcycleController::DropFromSpeed(float relativeSpeed) {
    if (IsInitialized && (std::abs(relativeSpeed) >= DropSpeed || !wheelPair.AnyGrounded())) DropFrom();
}

void MotorcycleController::DropFrom() {
    const auto interactions = PlayerInteractionsManager::Instance();
    // A refused exit leaves the rider seated and the roll frozen.
    if (!IsInitialized || !interactions->IsPossibleGetOut()) return;
    MainRigidbody->SetFrozen(Freeze::None);
    // The player is lifted clear and detached before becoming a ragdoll, which is handed the
    // bike's velocity.
    player->GetNode()->Move(axis::Up);
    player->GetNode()->SetParent({});
    interactions->ResetCharacterHipsPlace();
    player->ReplaceOnRagdoll(true, MainRigidbody->Velocity());
    interactions->GetOutFromVehicle(true);
}

}  // namespace game
