/*
 * Drives a car from the hero's input. Each physics step updates speed and braking, then gears,
 * engine pitch and finally the forces, while each frame just turns the steering wheels. Gear
 * choice, pitch and brake sound are all measured against speedToNextGear, the width of one gear's
 * speed band, which Init derives from the top speed. MotorcycleController reuses the gears and
 * sounds but replaces the driving, so changes to those affect both.
 */
#include "game/vehicles/cars/CarController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/effects/HitEffects.h"
#include "game/core/PoolManager.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/VehicleType.h"
#include "game/vehicles/cars/CarSpecific.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float SteerMaxAngle = 30;
constexpr float ReverseSpeedShare = 0.5f;
// These four are scaled by the step's length and then applied as forces.
constexpr float EngineTorque = 30000;
constexpr float PullForce = 800000;
constexpr float RotateForce = 1000;
constexpr float StabilizationForce = 3000000;
constexpr float FootBrakeTorque = 800000;
constexpr float HandBrakeTorque = 100;

constexpr int GearsCount = 6;
constexpr float LastGearOverallPercentage = 0.3f;
// The first five bands take 0.14 of the top speed each, and the last gear has the remaining 0.3.
constexpr float BandShare = (1 - LastGearOverallPercentage) / (GearsCount - 1);
// About 1.19 seconds.
constexpr float ShiftGearTimeOut = 1 / (BandShare * GearsCount);  // Seconds.
constexpr float PullAfterShift = 0.5f;
constexpr float LeastThrottleToShift = 0.2f;
constexpr float LeastSpeedToShift = 0.1f;

constexpr float StartPitch = 0.7f;
constexpr float IdleThrottle = 0.1f;
constexpr float PitchRate = 5;  // Per second.
constexpr float PitchTolerance = 0.01f;

constexpr float MinScratchVelocity = 3;
constexpr float NormalizedImpactAngle = 0.7f;
constexpr float SparksLifetime = 1;

struct PitchBand {
    float Low;
    float Target;
    float High;
};

/// The speed is in widths of one gear's band.
PitchBand PitchInGear(int gear, float speed, float offset) {
    // The target falls on each upshift, as an engine's revs do: at 2.1 bands and no offset it is
    // 1.05 in gear 2 but 0.7 in gear 3.
    if (gear > 1) return {offset + 0.45f, offset + speed / float(gear), offset + 2};
    const float low = offset + 0.4f;
    // Gears 0 and 1 climb from their low pitch instead: without an offset, 0.4 at rest and 0.8
    // after one band.
    return {low, low + (std::abs(speed) + offset) * low, offset + 1.5f};
}

}  // namespace

void CarController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    const Ref<Node> body = drivableVehicle->GetNode();
    wheels = body->GetAllInChildren<SprungWheel>();
    if (const auto steering = body->GetInChildren<SteeringWheels>()) steerWheels = steering->Wheels;
    // Releases the hand brake that StopVehicle leaves on, and needs the wheels collected above.
    SetBrakes(0);
    // A top speed of 180 gives bands of 25.2 km/h.
    speedToNextGear = TopSpeed() * BandShare;

    carSpecific = VehicleSpecific.As<CarSpecific>();
    if (!carSpecific) return;
    if (const auto sounds = drivableVehicle->SoundsPrefab) {
        if (!carSpecific->EngineSounds.empty()) sounds->EngineSounds = carSpecific->EngineSounds;
        if (carSpecific->GearShiftSound) sounds->GearShiftSound = carSpecific->GearShiftSound;
    }
    if (BrakeAudioSource && carSpecific->BrakeSound) {
        BrakeAudioSource->Clip = carSpecific->BrakeSound;
        BrakeAudioSource->Loops = true;
    }
    if (EngineAudioSource) EngineAudioSource->Pitch = StartPitch;
}

void CarController::DeInit(Callback callbackAfterDeInit) {
    // Must come before the wheel list is cleared, since the brakes are set through it. The
    // velocity is kept, so a moving car rolls to a halt.
    StopVehicle(false);
    StopEngineSound();
    if (BrakeAudioSource) BrakeAudioSource->Stop();
    wheels.clear();
    steerWheels.clear();
    EnableEngine();

    // The part is given up at once, even if the rest of the teardown waits for the exit animation;
    // the callback is handed on to whichever teardown runs.
    const auto part = std::exchange(carSpecific, nullptr);
    if (part && part->CarAnimator && DrivableVehicle->AnimateGetInOut) {
        part->OpenDoor(VehicleDoor::LeftDoor, false);
        DeInitAfter(part->GetOutAnimationTime, std::move(callbackAfterDeInit));
    } else {
        VehicleController::DeInit(std::move(callbackAfterDeInit));
    }
}

void CarController::Animate(Ref<game::DrivableVehicle> drivableVehicle) {
    if (carSpecific && drivableVehicle->AnimateGetInOut) carSpecific->OpenDoor(VehicleDoor::LeftDoor, true);
}

// With no wheels, as after DeInit, this is true, whereas EnabledToExit is false.
bool CarController::OnGround() const { return std::ranges::all_of(wheels, &SprungWheel::IsGrounded); }

bool CarController::EnabledToExit() const { return std::ranges::any_of(wheels, &SprungWheel::IsGrounded); }

// Driving

void CarController::OnFrame() {
    if (!IsInitialized) return;
    for (const auto& wheel : steerWheels) wheel->SteerAngle = Controls::GetAxis("Horizontal") * SteerMaxAngle;
}

void CarController::OnStep() {
    VehicleController::OnStep();
    if (!IsInitialized) return;
    speed = DrivableVehicle->Speed();
    const float pedal = Controls::GetAxis("Vertical");
    // Truncating lets the car change direction from a near standstill: pulling back at 5.6 km/h
    // brakes, at 0.8 it already reverses.
    isBraking = pedal * std::trunc(speed) < 0;
    BrakeEffect();

    const float throttle = EngineEnabled() ? pedal : 0;
    ShiftGears(throttle);
    if (!DrivableVehicle->IsSunk()) {
        ProceedEnginePitchSound(throttle);
        const float limit = TopSpeed() * (speed < 0 ? ReverseSpeedShare : 1);
        // Past the limit, which is halved in reverse, throttle still gets through if it opposes
        // the motion; otherwise a car that is too fast could not be slowed.
        if (std::abs(speed) < limit || throttle * speed < 0) ApplyThrottle(throttle);
    }
    // The sign turns the yaw around in reverse, where steered wheels swing the car the other way.
    MainRigidbody->AddLocalTorque(axis::Up * Sign(speed) * Controls::GetAxis("Horizontal") * RotateForce * Time::Step);
    DrivableVehicle->ApplyStabilization(StabilizationForce * Time::Step);
}

void CarController::ApplyThrottle(float throttle) const {
    // When braking, the throttle points against the motion, so this push helps the brakes.
    if (OnGround())
        MainRigidbody->AddLocalForce(axis::Forward * throttle * PullForce * Time::Step * gearEffect * Pull());
    for (const auto& wheel : wheels) {
        // Full throttle with a step of 0.02 s and four wheels gives 150 per wheel.
        wheel->MotorTorque = isBraking ? 0 : throttle * EngineTorque * Time::Step / float(wheels.size());
        wheel->BrakeTorque = isBraking ? FootBrakeTorque : 0;
    }
}

void CarController::ShiftGears(float throttle) {
    shiftGearTimer -= Time::Step;
    // Returning here also holds gearEffect, so the weaker pull after an upshift lasts for the
    // whole timeout before it starts to recover.
    if (shiftGearTimer > 0 || speedToNextGear <= 0) return;
    if (std::abs(throttle) < LeastThrottleToShift || std::abs(speed) < LeastSpeedToShift) return;

    const float bands = speed / speedToNextGear;
    const auto gear = float(currGear);
    // Recovery slows towards the top of a gear: gear 2 gives 0.58 at 1.5 bands and 0.33 at 2. It
    // is worked out for the gear held before a shift.
    float recovery = 1 - (gear / GearsCount + bands - (gear - 1)) / 2;
    const int previous = currGear;
    // Gear 0 serves standstill and reverse.
    if (speed <= 0 && currGear != 0) {
        currGear = 0;
        recovery = 1;
    } else if (currGear < GearsCount && bands > std::max(1.0f, gear)) {
        ++currGear;
        gearEffect = PullAfterShift;
    } else if (currGear >= 2 && bands + 0.5f < gear - 1) {
        --currGear;
    }
    if (currGear != previous) shiftGearTimer = ShiftGearTimeOut;
    gearEffect = Lerp(gearEffect, 1, std::abs(recovery) * Time::Step);
}

void CarController::StopVehicle(bool inMoment) {
    if (!DrivableVehicle) return;
    if (inMoment) MainRigidbody->SetVelocity({});
    SetBrakes(HandBrakeTorque);
    if (const auto hull = DrivableVehicle->GetVehicleStatus()->MainCollider) hull->SetSurface(standartFrictionMaterial);
}

void CarController::Drowning() {
    VehicleController::Drowning();
    StopEngineSound();
    SetBrakes(HandBrakeTorque);
}

void CarController::SetBrakes(float torque) const {
    for (const auto& wheel : wheels) {
        wheel->MotorTorque = 0;
        wheel->BrakeTorque = torque;
    }
}

// Sounds and sparks

void CarController::ProceedEnginePitchSound(float throttle) {
    if (!EngineAudioSource || speedToNextGear <= 0) return;
    // The pitch follows a smoothed speed, so sudden jumps in speed aren't heard.
    averageSpeed = Lerp(averageSpeed, speed, Time::Step);
    const PitchBand band =
        PitchInGear(currGear, averageSpeed / speedToNextGear, carSpecific ? carSpecific->PitchOffset : 0);
    const bool pressed = std::abs(throttle) >= IdleThrottle;
    if (pressed) ProceedEngineSound(currGear);

    float& pitch = EngineAudioSource->Pitch;
    if (isBraking || !pressed) {
        // Marks that the pitch has left its target. When the pedal is pressed again it glides
        // back, and follows the target directly once within 0.01 of it.
        reducePitch = true;
        pitch = Lerp(pitch, band.Low, PitchRate * Time::Step);
    } else if (reducePitch) {
        pitch = Clamp(Lerp(pitch, band.Target, PitchRate * Time::Step), band.Low, band.High);
        reducePitch = std::abs(pitch - band.Target) > PitchTolerance;
    } else if (OnGround()) {
        pitch = Clamp(band.Target, band.Low, band.High);
    } else {
        // With a wheel in the air the pitch drifts to half of the band's upper limit: without an
        // offset, 1 in gear 2 and above.
        pitch = Lerp(pitch, band.High / 2, band.High * Time::Step);
    }
}

void CarController::ProceedEngineSound(int id) const {
    const auto sounds = DrivableVehicle->SoundsPrefab;
    if (!sounds || sounds->EngineSounds.empty()) return;
    // Higher gears share the last clip if there are too few: with four clips, gear 6 plays the one
    // at index 3.
    const AudioClipPtr& clip = sounds->EngineSounds[ClampInt(id, 0, static_cast<int>(sounds->EngineSounds.size()) - 1)];
    const bool shifted = EngineAudioSource->Clip != clip;
    if (shifted && sounds->GearShiftSound)
        PointSoundManager::Instance()->PlaySoundAtPoint(GetNode()->Position(), sounds->GearShiftSound);
    EngineAudioSource->Clip = clip;
    if (shifted || !EngineAudioSource->IsPlaying()) EngineAudioSource->Play();
}

void CarController::BrakeEffect() const {
    if (!carSpecific || carSpecific->Taillights.empty()) return;
    carSpecific->ShowTaillights(isBraking);
    if (!BrakeAudioSource) return;
    if (!isBraking || !OnGround()) {
        BrakeAudioSource->Stop();
    } else if (!BrakeAudioSource->IsPlaying() && std::abs(speed) > speedToNextGear) {
        BrakeAudioSource->Play();
    }
}

void CarController::Particles(const Contact& collision) {
    if (!ScratchParticles || collision.Points.empty()) return;
    const Vec3 velocity = collision.RelativeVelocity;
    const Vec3 along = Normalized(ProjectOnPlane(velocity, collision.Points.front().Normal));
    // The first product is the sliding speed, the second the cosine of the angle to the surface.
    // An impact at 10 gives sparks at 30 degrees (8.7 and 0.87) but none at 60 (5 and 0.5), which
    // is a hit and not a scrape.
    if (Dot(along, velocity) <= MinScratchVelocity || Dot(along, Normalized(velocity)) <= NormalizedImpactAngle) return;
    const auto pools = PoolManager::Instance();
    pools->ReturnToPoolWithDelay(
        pools->GetFromPool(ScratchParticles, collision.Points.front().Position, LookRotation(along + velocity)),
        SparksLifetime);
}

void CarController::OnHit(Vec3 point) const {
    PointSoundManager::Instance()->PlaySoundAtPoint(point, "Hit");
    if (const auto sparks = SparksHitEffect::Instance()) sparks->Emit(point);
}

}  // namespace game
