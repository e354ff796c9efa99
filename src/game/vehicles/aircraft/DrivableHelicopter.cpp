/*
 * Runs a helicopter's body with or without a pilot: its blades, their sound, its drag and its
 * return to gravity. The flight controller winds CurrentBladesRotateSpeed up; without a controller
 * it runs down here, and each step derives the pitch and the drag from it. A leaving controller
 * calls Abandon, which restores gravity at once or through a delayed tilt. Drive and DeInit cancel
 * a tilt that is still waiting.
 */
#include "game/vehicles/aircraft/DrivableHelicopter.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/player/Player.h"
#include "game/vehicles/aircraft/HelicopterController.h"

using namespace engine;

namespace game {

namespace {
constexpr float JumpOutTime = 2.7f;
constexpr float EvacuationForce = 2;
constexpr float FreeAngularDrag = 0.05f;
}  // namespace

void DrivableHelicopter::OnCreate() {
    ArmedVehicle::OnCreate();
    bladesAudioSource = GetNode()->GetInChildren<AudioSource>();
    if (bladesAudioSource) bladesAudioSource->Stop();
    // Read from the prefab, since OnStep needs the full rotor speed even while no controller
    // exists.
    const auto flight = VehicleControllerPrefab ? VehicleControllerPrefab->Get<HelicopterController>() : nullptr;
    if (flight) maxBladeRotateSpeed = flight->MaxBladesRotateSpeed;
}

void DrivableHelicopter::DeInit() {
    ArmedVehicle::DeInit();
    CancelCall(evacuation);
    StopHovering();
    CurrentBladesRotateSpeed = 0;
}

bool DrivableHelicopter::IsGrounded() const {
    const auto flight = controller.As<HelicopterController>();
    return !flight || flight->IsGrounded();
}

void DrivableHelicopter::Drive(Ref<Player> driver) {
    // A tilt left over from the last pilot would otherwise switch gravity on and shove the
    // helicopter under the new one.
    CancelCall(evacuation);
    ArmedVehicle::Drive(driver);
}

void DrivableHelicopter::Abandon(bool inTheAir) {
    if (inTheAir) {
        evacuation = CallAfter(JumpOutTime, [this] { EvacuationTilt(); });
    } else {
        StopHovering();
    }
}

void DrivableHelicopter::StopHovering() {
    MainRigidbody()->SetUsesGravity(true);
    MainRigidbody()->SetAngularDrag(FreeAngularDrag);
}

void DrivableHelicopter::EvacuationTilt() {
    StopHovering();
    MainRigidbody()->AddLocalForce(axis::Right * EvacuationForce, Push::VelocityChange);
    // A negative turn about z rolls it right, the same way as the push above.
    MainRigidbody()->AddLocalTorque(axis::Back * EvacuationForce, Push::Acceleration);
}

bool DrivableHelicopter::AddObstacle() {
    if (AdditionalObstacles) AdditionalObstacles->SetActive(true);
    return ArmedVehicle::AddObstacle();
}

void DrivableHelicopter::RemoveObstacle() {
    ArmedVehicle::RemoveObstacle();
    if (AdditionalObstacles) AdditionalObstacles->SetActive(false);
}

void DrivableHelicopter::OnStep() {
    ArmedVehicle::OnStep();
    // It loses one unit per second: a rotor at 20 takes 20 seconds to stand still.
    if (!controller) CurrentBladesRotateSpeed = std::max(0.0f, CurrentBladesRotateSpeed - Time::Step);
    if (CurrentBladesRotateSpeed > 0) {
        BigBlade->Rotate({0, CurrentBladesRotateSpeed, 0});
        SmallBlade->Rotate({CurrentBladesRotateSpeed, 0, 0});
    }
    const float rotorShare = InverseLerp(0, maxBladeRotateSpeed, CurrentBladesRotateSpeed);
    BladesSoundControl(rotorShare);
    // At 10 of a full 20 the share is 0.5, which halves both the pitch and the most drag.
    MainRigidbody()->SetDrag(RigidbodyMaxDrag * rotorShare);
}

void DrivableHelicopter::BladesSoundControl(float rotorShare) const {
    if (!bladesAudioSource) return;
    if (rotorShare <= 0) {
        bladesAudioSource->Stop();
        return;
    }
    bladesAudioSource->Pitch = rotorShare;
    if (!bladesAudioSource->IsPlaying()) bladesAudioSource->Play();
}

void DrivableHelicopter::OnTriggerStay(Ref<Collider> other) {
    // Repeated while it touches water, so the rotor cannot wind up past the cap that StopVehicle
    // sets.
    if (controller && other->GetNode()->Layer() == layers::Water) controller->StopVehicle(false);
}

void PlaneBlades::OnStep() {
    for (const auto& blade : Blades) blade->Rotate({0, 0, BladesRotateSpeed * Time::Scale()});
    if (const auto sound = GetNode()->Get<AudioSource>(); sound && !sound->IsPlaying()) sound->Play();
}

}  // namespace game
