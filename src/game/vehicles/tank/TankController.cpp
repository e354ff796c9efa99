/*
 * Drives a tank on two rows of wheels, turning the player's axes into motor and brake torques, and
 * gives it moving tracks, engine sound and smoke. Within a physics step, Engine and Braking work
 * with the inputs, speed and reverse flag left by the step before; Inputs then renews them for the
 * sound and the smoke. OnFrame just poses the tracks. The wheel list has to be filled before the
 * effects start and outlast the final braking, as both go through it.
 */
#include "game/vehicles/tank/TankController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SprungWheel.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/input/Controls.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float MaxAngularVelocity = 5;
constexpr float MaxTurnRate = 1;  // Radians per second.
// The speed limits below are compared with the velocity times this, so a limit of 30 means 10
// units per second.
constexpr float ToShowSpeedMultipler = 3;
constexpr float MaxReverseSpeed = 30;
constexpr float MaxWheelRpm = 1000;
constexpr float RollingRpm = 50;  // Above it pulling back brakes, and below it reverses.
constexpr float MoveDownRpm = -10;
constexpr float AccelerationReducer = 10;
constexpr float IdleInput = 0.1f;

constexpr float SmoothBrakeSpeed = 25;
constexpr float SmoothBrakeTorqueReducer = 5;
constexpr float DeInitBrakeMultipler = 10;

constexpr float EngineRpmMultipler = 5;
constexpr float LeastEffort = 0.35f;
constexpr float MostEffort = 0.85f;
constexpr float LowestPitch = 0.4f;
constexpr float SoundRate = 2;  // Per second.
constexpr float SmokeInitMinSpeed = 25;
constexpr float NormalExhaustMaxSpeed = 15;

constexpr float DegreesPerSecondPerRpm = 6;
constexpr float DegreesPerTrackRepeat = 1000;

void SetEmission(Ref<Node> smoke, bool on) {
    if (!smoke) return;
    for (const auto& emitter : smoke->GetAllInChildren<ParticleEmitter>()) emitter->EmissionOn = on;
}

// The first wheel speaks for its whole track. A track needs at least one, since at() throws on an
// empty list.
float Rpm(const TankTrack& track) { return track.WheelColliders.at(0)->Rpm(); }

}  // namespace

void TankController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    tank = drivableVehicle.As<DrivableTank>();
    // Left wheels first, then right; wheelParticles follows the same order.
    allWheelColliders = tank->Left.WheelColliders;
    allWheelColliders.insert(allWheelColliders.end(), tank->Right.WheelColliders.begin(),
                             tank->Right.WheelColliders.end());
    MainRigidbody->SetMaxAngularSpeed(MaxAngularVelocity);
    motorInput = steerInput = speed = lastVelocity = 0;
    if (EngineEnabled()) StartEngineEffects();
}

void TankController::DeInit(Callback callbackAfterDeInit) {
    StopEngineEffects();
    // Torques stay on the wheels once the controller lets go, so the motors are cut and strong
    // brakes hold the tank. Both calls need the wheel list, which is cleared after them.
    CutMotors();
    SetBrakes(BrakeTorque * DeInitBrakeMultipler);
    allWheelColliders.clear();
    tank = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void TankController::EnableEngine() {
    // Asked before the base's call, while the answer still tells whether the effects are running.
    // Starting them twice would borrow a second set of smoke.
    if (IsInitialized && !EngineEnabled()) StartEngineEffects();
    VehicleController::EnableEngine();
}

void TankController::DisableEngine() {
    VehicleController::DisableEngine();
    StopEngineEffects();
    // OnStep leaves the wheels alone while the engine is off, so the last torque would go on
    // driving them.
    CutMotors();
}

void TankController::Drowning() {
    VehicleController::Drowning();
    SetBrakes(BrakeTorque);
}

void TankController::OnStep() {
    VehicleController::OnStep();
    if (!IsInitialized || !EngineEnabled()) return;
    Engine();
    Braking();
    Inputs();
    EngineSound();
    UpdateSmoke();
}

// Driving

void TankController::Inputs() {
    motorInput = Controls::GetAxis("Vertical");
    steerInput = Controls::GetAxis("Horizontal");
    reversing = motorInput < 0 && Rpm(tank->Left) < RollingRpm;
    // Covers a tank that rolls backwards without being driven so, for which Engine does not flip
    // the steering. Both tracks must run back, since in a turn on the spot one of them does.
    if (!reversing && Rpm(tank->Left) < MoveDownRpm && Rpm(tank->Right) < MoveDownRpm) steerInput = -steerInput;

    const Vec3 velocity = MainRigidbody->Velocity();
    speed = Length(velocity) * ToShowSpeedMultipler;
    const float forward = Dot(velocity, tank->GetNode()->Forward());
    // The exchange yields the forward speed of the last step and stores this one.
    const float acceleration = (forward - std::exchange(lastVelocity, forward)) / Time::Step;
    // Drag grows with forward acceleration: from 2 to 2.1 in a step of 0.02 is 5, which gives 0.5.
    // Slowing down gives 0.
    MainRigidbody->SetDrag(Clamp01(acceleration / AccelerationReducer));
}

void TankController::Engine() {
    if (speed > TopSpeed()) {
        CutMotors();
    } else {
        PowerTrack(tank->Left, 1);
        PowerTrack(tank->Right, -1);
    }
    const bool grounded =
        tank->Left.WheelColliders.at(0)->IsGrounded() && tank->Right.WheelColliders.at(0)->IsGrounded();
    // The turning torque stops at 1 radian per second, which keeps it from spinning the tank ever
    // faster.
    if (grounded && std::abs(Dot(MainRigidbody->AngularVelocity(), tank->GetNode()->Up())) < MaxTurnRate) {
        MainRigidbody->AddLocalTorque(axis::Up * (reversing ? -steerInput : steerInput) * SteerTorque,
                                      Push::Acceleration);
    }
}

void TankController::PowerTrack(const TankTrack& track, float side) const {
    // The side is 1 for the left track and -1 for the right. Before the curve, full throttle with
    // steering 0.5 gives 1 on the left, clamped from 1.5, and 0.5 on the right. Without throttle
    // it gives 0.5 and -0.5, and the tank turns on the spot.
    const float ahead = Clamp(Clamp01(motorInput) + steerInput * side, -1, 1) * EngineTorqueCurve.Evaluate(speed);
    for (const auto& wheel : track.WheelColliders) {
        // In reverse both tracks pull alike, and the steering is left to the torque added in
        // Engine.
        if (reversing) {
            wheel->MotorTorque = speed < MaxReverseSpeed ? motorInput * EngineTorque : 0;
        } else {
            // A wheel in the air gets no torque, as nothing would hold back its spin.
            wheel->MotorTorque = wheel->IsGrounded() && std::abs(wheel->Rpm()) < MaxWheelRpm ? ahead * EngineTorque : 0;
        }
    }
}

void TankController::CutMotors() const {
    for (const auto& wheel : allWheelColliders) wheel->MotorTorque = 0;
}

void TankController::Braking() const {
    // Without throttle a slow tank is braked gently, but a fast one coasts, and steering releases
    // the brakes so that it can turn on the spot.
    if (motorInput == 0) {
        SetBrakes(speed < SmoothBrakeSpeed && std::abs(steerInput) < IdleInput ? BrakeTorque / SmoothBrakeTorqueReducer
                                                                               : 0);
    } else {
        // The input is negative here, so pulling halfway back gives half the brake torque.
        SetBrakes(motorInput < -IdleInput && Rpm(tank->Left) > RollingRpm ? BrakeTorque * -motorInput : 0);
    }
}

void TankController::SetBrakes(float torque) const {
    for (const auto& wheel : allWheelColliders) wheel->BrakeTorque = torque;
}

// Looks and sound

void TankController::OnFrame() {
    if (!IsInitialized) return;
    ShowTrack(tank->Left);
    ShowTrack(tank->Right);
}

void TankController::ShowTrack(const TankTrack& track) const {
    const Vec3 up = tank->GetNode()->Up();
    for (std::size_t i = 0; i < track.WheelColliders.size(); ++i) {
        const auto& wheel = track.WheelColliders[i];
        if (i < track.WheelTransforms.size())
            track.WheelTransforms[i]->SetPose(wheel->HubPosition(), wheel->HubRotation());
        // Puts the bone under the hub, where the track runs: with a radius of 0.4 and an offset of
        // 0.05 it lies 0.35 below.
        if (i < track.TrackBoneTransforms.size())
            track.TrackBoneTransforms[i]->SetPosition(wheel->HubPosition() + up * (TrackOffset - wheel->Radius));
    }

    // One turn per minute is 6 degrees per second, so 100 rpm over 0.02 seconds gives 12 degrees.
    const float turned = Rpm(track) * DegreesPerSecondPerRpm * Time::Delta();
    for (const auto& gear : track.UselessGearTransforms) gear->Rotate({turned, 0, 0});
    if (!track.TrackObject) return;
    float& scroll = track.TrackObject->OwnMaterial().PictureOffset.x;
    // Those 12 degrees move the picture by 0.012 times the multiplier. Wrapping at 1 keeps the
    // offset from growing without end.
    scroll = Repeat(scroll + turned / DegreesPerTrackRepeat * TrackScrollSpeedMultipler, 1);
}

void TankController::EngineSound() const {
    if (!EngineRunningAudioSource) return;
    // The tracks are summed before the sign is dropped, so in a turn on the spot they cancel out
    // and the load below carries the sound.
    const float engineRpm = Clamp(MinEngineRPM + std::abs(Rpm(tank->Left) + Rpm(tank->Right)) * EngineRpmMultipler,
                                  MinEngineRPM, MaxEngineRPM);
    // Stays above 0 even when idling: with limits of 1000 and 5000 it runs from 0.06 to 0.72.
    const float revs = (engineRpm - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM);
    const float load = Clamp(Clamp01(motorInput) + std::min(std::abs(steerInput), 0.5f), LeastEffort, MostEffort);
    const float loudness = Clamp(std::abs(motorInput) + std::abs(steerInput), LeastEffort, MostEffort);

    const SoundManager& levels = SoundManager::Instance();
    const float level = levels.SoundMuted() || levels.GameSoundMuted() ? 0 : levels.GetSoundValue();
    AudioSource& source = *EngineRunningAudioSource;
    // Pitch and volume close 4 percent of the gap in a step of 0.02 seconds, so the engine fades
    // in from the volume of 0 it starts with.
    source.Pitch = Lerp(source.Pitch, Lerp(LowestPitch, 1, revs + load), SoundRate * Time::Step);
    source.Volume = Lerp(source.Volume, loudness * level, SoundRate * Time::Step);
}

void TankController::UpdateSmoke() const {
    // There is either no wheel smoke at all or one for each wheel in the same order, so one index
    // serves both lists.
    for (std::size_t i = 0; i < wheelParticles.size(); ++i)
        SetEmission(wheelParticles[i], speed > SmokeInitMinSpeed && allWheelColliders[i]->IsGrounded());
    SetEmission(initedNormalExhaustGas, speed < NormalExhaustMaxSpeed);
    SetEmission(initedHeavyExhaustGas, std::abs(motorInput) > IdleInput || std::abs(steerInput) > IdleInput);
}

void TankController::StartEngineEffects() {
    if (EngineRunningAudioSource) {
        EngineRunningAudioSource->Clip = EngineRunningAudioClip;
        EngineRunningAudioSource->Loops = true;
        EngineRunningAudioSource->Volume = 0;
        EngineRunningAudioSource->Play();
    }
    if (NormalExhaustGas) initedNormalExhaustGas = BorrowAt(NormalExhaustGas, tank->ExhaustGasPoint);
    if (HeavyExhaustGas) initedHeavyExhaustGas = BorrowAt(HeavyExhaustGas, tank->ExhaustGasPoint);
    // The wheels come last because a missing prefab ends the method here.
    if (!WheelSlipPrefab) return;
    for (const auto& wheel : allWheelColliders) wheelParticles.push_back(BorrowAt(WheelSlipPrefab, wheel->GetNode()));
}

void TankController::StopEngineEffects() {
    if (EngineRunningAudioSource) EngineRunningAudioSource->Stop();
    // The fields are emptied before the nodes go back, so a DeInit after DisableEngine does not
    // return them twice.
    std::vector<Ref<Node>> smokes = std::exchange(wheelParticles, {});
    smokes.push_back(std::exchange(initedNormalExhaustGas, nullptr));
    smokes.push_back(std::exchange(initedHeavyExhaustGas, nullptr));
    for (const auto& smoke : smokes) {
        if (smoke) PoolManager::Instance()->ReturnToPool(smoke);
    }
}

}  // namespace game
