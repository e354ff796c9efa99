/*
 * Gives derived drivers the basic acts of driving: pulling, steering and braking. TakeWheel must
 * come first, as the rest work on the body and wheels it collects, and MeasureSpeed must run
 * before IsBraking and Steer, which read the stored speed. DeInit lets go of the car.
 */
#include "game/vehicles/traffic/AiDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/cars/CarSpecific.h"

using namespace engine;

namespace game {

namespace {

constexpr float NoSteeringSpeed = 1.2f;  // As a share of the car's top speed.

}  // namespace

void AiDriver::TakeWheel(Ref<DrivableVehicle> car) {
    drivableVehicle = car;
    rootBody = car->MainRigidbody();
    car->ChangeSubstrate(false);
    wheels = car->GetNode()->GetAllInChildren<SprungWheel>();
    if (const auto steering = car->GetNode()->GetInChildren<SteeringWheels>()) steeringWheels = steering->Wheels;
    SetBrakes(0);
    // DeInit is virtual, so a return to the pool also runs the derived driver's own cleanup.
    PoolManager::Instance()->AddBeforeReturnEvent(GetNode(), [self = Ref(this)](Ref<Node>) { self->DeInit(); });

    if (!EngineAudioSource) EngineAudioSource = GetNode()->Get<AudioSource>();
    const auto details = car->VehicleSpecificPrefab.As<CarSpecific>();
    // Sound is optional, so setup that every car needs must stay above this return.
    if (!EngineAudioSource || !details || details->EngineSounds.empty()) return;
    EngineAudioSource->Clip = details->EngineSounds.front();
    EngineAudioSource->Loops = true;
    EngineAudioSource->Play();
}

// An override that still needs the wheels must use them before calling this, since both lists end
// up empty.
void AiDriver::DeInit() {
    if (EngineAudioSource) {
        EngineAudioSource->Stop();
        EngineAudioSource->Clip = nullptr;
    }
    for (const auto& wheel : std::exchange(wheels, {})) {
        if (wheel) wheel->MotorTorque = 0;
    }
    steeringWheels.clear();
    drivableVehicle = nullptr;
    rootBody = nullptr;
    speed = 0;
}

Vec3 AiDriver::ToLocal(Vec3 direction) const { return Normalized(rootBody->GetNode()->DirectionToLocal(direction)); }

// Sideways sliding does not count, and reversing gives a negative speed.
void AiDriver::MeasureSpeed() { speed = Dot(rootBody->Velocity(), rootBody->GetNode()->Forward()); }

// A throttle of -1 at 8 metres per second forward counts as braking.
bool AiDriver::IsBraking(float throttle) const { return Sign(throttle) != Sign(speed); }

void AiDriver::Pull(float force, float motorTorque) const {
    rootBody->AddLocalForce(axis::Forward * force * Time::Delta());
    for (const auto& wheel : wheels) wheel->MotorTorque = motorTorque * Time::Delta() / float(wheels.size());
}

float AiDriver::Steer(float steer, float rotateForce, float maxAngle) const {
    // The sign flips the turn in reverse, as with a real car.
    rootBody->AddLocalTorque(axis::Up * rotateForce * steer * Sign(speed) * Time::Delta());
    const float speedShare =
        InverseLerp(0, NoSteeringSpeed * drivableVehicle->MaxSpeed / KmhPerMetrePerSecond, std::abs(speed));
    // With a top speed of 100 km/h the angle reaches zero at 120, so at 60 a full steer with a 60
    // degree maximum gives 30.
    const float angle = steer * maxAngle * (1 - speedShare);
    for (const auto& wheel : steeringWheels) wheel->SteerAngle = angle;
    return angle;
}

void AiDriver::SetBrakes(float torque) const {
    for (const auto& wheel : wheels) {
        if (!wheel) continue;
        wheel->MotorTorque = 0;
        wheel->BrakeTorque = torque;
    }
}

}  // namespace game
