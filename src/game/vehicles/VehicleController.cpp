/*
 * Ties the hero's driving logic to one vehicle, from getting in to letting go. Init borrows the
 * detailed model and sets up controls, camera, centre of mass and engine sound; OnStep then works
 * only while IsInitialized is set. Leaving has two stages: DeInit or DeInitAfter clears that flag
 * at once, and FinishDeInit, now or after a delay, drops the references and runs the callback.
 * TopSpeed, Pull and the mass helpers rely on what Init stored.
 */
#include "game/vehicles/VehicleController.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/frontend/DangerIndicator.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/stats/StatsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/cars/CarSpecific.h"

using namespace engine;

namespace game {

namespace {

constexpr float OverturnedCosine = 0.3f;    ///< Of its up with the world's, below which it lies on its roof or side.
constexpr float OverturnedRestSpeed = 1;    ///< Metres per second.
constexpr float OverturnedRestSpin = 0.5f;  ///< Radians per second.
constexpr float OverturnedWait = 2;         ///< Seconds at rest before it is put back on its wheels.
constexpr float RightingLift = 1;           ///< Metres, so that it drops onto its wheels rather than into the ground.

}  // namespace

void VehicleController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    DrivableVehicle = drivableVehicle;
    MainRigidbody = drivableVehicle->MainRigidbody();
    VehicleSpecific = drivableVehicle->BorrowSpecific(GetNode());
    // Read before ApplyCenterOfMass changes it below, or RestoreMassDistribution would give back
    // the altered centre.
    primordialCenterOfMass = MainRigidbody->CenterOfMass();
    player = CurrentHero();
    // A vehicle entered while on fire starts with its engine off.
    engineEnabled = !drivableVehicle->GetVehicleStatus()->IsBurning();
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(drivableVehicle);
    drivableVehicle->ApplyCenterOfMass(drivableVehicle->VehiclePoints.CenterOfMass);

    const auto carPart = VehicleSpecific.As<CarSpecific>();
    if (EngineAudioSource && carPart && !carPart->EngineSounds.empty()) {
        EngineAudioSource->Clip = carPart->EngineSounds.front();
        EngineAudioSource->Play();
    }
    IsInitialized = true;
}

void VehicleController::DeInit(Callback callbackAfterDeInit) {
    IsInitialized = false;
    deInitAction = std::move(callbackAfterDeInit);
    FinishDeInit();
}

void VehicleController::DeInitAfter(float delay, Callback callbackAfterDeInit) {
    IsInitialized = false;
    deInitAction = std::move(callbackAfterDeInit);
    // The vehicle and its body stay referenced during the delay, though OnStep already does
    // nothing.
    CallAfter(delay, [this] { FinishDeInit(); });
}

void VehicleController::FinishDeInit() {
    // The empty reference marks a finished release, so a second call neither returns the model
    // twice nor repeats the callback.
    if (!DrivableVehicle) return;
    // When the release is forced early, this removes the delayed call that DeInitAfter left.
    CancelAllCalls();
    StopEngineSound();
    if (EngineAudioSource) EngineAudioSource->Clip = nullptr;
    MainRigidbody = nullptr;
    DrivableVehicle = nullptr;
    if (const auto part = std::exchange(VehicleSpecific, nullptr)) PoolManager::Instance()->ReturnToPool(part);
    // The action is taken out of its field before it runs, so a callback that starts another
    // release can store a new one without it being wiped afterwards.
    if (const Callback done = std::exchange(deInitAction, nullptr)) done();
}

void VehicleController::OnStep() {
    if (!IsInitialized) return;
    // The hero's own step, which does this on foot, is off while he drives.
    if (player) {
        if (RiderRests()) player->stats.stamina.DoFixedUpdate();
        player->Health.DoFixedUpdate();
    }

    const auto banner = SceneInstance<DangerIndicator>::Get();
    if (DrivableVehicle->IsSunk()) {
        Drowning();
        if (banner) banner->Activate(DangerReason::Drowning);
        return;
    }
    // Repeated on each step out of deep water, so an engine that Drowning switched off comes back
    // once the vehicle is no longer sunk. A burning one stays off.
    if (!DrivableVehicle->GetVehicleStatus()->IsBurning()) EnableEngine();
    if (banner) banner->Deactivate(DangerReason::Drowning);
    RightIfOverturned();
}

void VehicleController::RightIfOverturned() {
    const game::VehicleType type = GetVehicleType();
    if (type != game::VehicleType::Car && type != game::VehicleType::Tank) return;
    const Ref<Node> body = DrivableVehicle->GetNode();
    const bool atRest = Length(MainRigidbody->Velocity()) < OverturnedRestSpeed &&
                        Length(MainRigidbody->AngularVelocity()) < OverturnedRestSpin;
    // A cosine of 0.3 is a tilt of about 73 degrees. The time has to build up without a break: one
    // step upright or moving too fast sets it back to 0.
    overturnedTime = body->Up().y < OverturnedCosine && atRest ? overturnedTime + Time::Step : 0;
    if (overturnedTime < OverturnedWait) return;
    overturnedTime = 0;
    const Vec3 ahead = Flat(body->Forward());
    // Keeps only the heading: a flat forward of (1, 0, 0) gives 90 degrees. With the nose straight
    // up or down nothing is left to measure, and the yaw falls back to 0.
    const float yaw = Length(ahead) > 1e-3f ? std::atan2(ahead.x, ahead.z) * RadToDeg : 0;
    body->SetPose(body->Position() + axis::Up * RightingLift, FromEuler(0, yaw, 0));
    MainRigidbody->SetVelocity({});
    MainRigidbody->SetAngularVelocity({});
}

void VehicleController::SetCameraFollowTarget(Ref<game::DrivableVehicle> drivableVehicle) {
    const auto camera = SceneInstance<CameraManager>::Get();
    if (!camera) return;
    camera->SetCameraTarget(drivableVehicle->GetNode());
    // The mode is switched first, because the two calls after it act on whichever mode is current.
    camera->SetMode(CameraModeType, false);
    camera->GetCurrentCameraMode()->SetCameraConfigMode(ConfigName);
    // A mech keeps the hero's own mode, which would otherwise go on from where he stood, as before its front: its view
    // starts behind it, as every view does.
    camera->GetCurrentCameraMode()->Reset();
}

float VehicleController::TopSpeed() const {
    // The stat is a plain factor: a MaxSpeed of 100 with a stat of 1.2 gives 120. The hero must
    // have been found by Init.
    return DrivableVehicle->MaxSpeed * player->stats.GetPlayerStat(StatsList::DrivingMaxSpeed);
}

float VehicleController::Pull() const {
    return DrivableVehicle->Acceleration * player->stats.GetPlayerStat(StatsList::CarAcceleration);
}

void VehicleController::RestoreMassDistribution() const {
    MainRigidbody->SetCenterOfMass(primordialCenterOfMass);
    MainRigidbody->ResetInertia();
}

void VehicleController::StopEngineSound() const {
    if (EngineAudioSource) EngineAudioSource->Stop();
}

}  // namespace game
