/*
 * Pilots a mech: in each physics step it reads the controls into inputs, hands them to the
 * animation controller and chooses the loop that the engine's source plays. Footsteps runs before
 * the new inputs are read, so the sound follows those of the step before. One variant adds sounds
 * for turns, which hold the steps back through a shared timer. The spider finds its tilt in OnStep
 * and eases into it in OnFrame.
 */
#include "game/vehicles/mechs/MechController.h"

#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/input/Controls.h"
#include "game/input/GameInput.h"
#include "game/input/InputManager.h"
#include "game/input/panels/ControlPanels.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float WalkingInput = 0.2f;
constexpr float FastestPace = 1.2f;
constexpr float TurnBackInputValue = -0.8f;

constexpr float SurfaceRayDistance = 2;
constexpr float SurfaceRayLift = 0.2f;  // Keeps the ray from starting under the ground.
constexpr float AlignRate = 5;          // Per second.
constexpr float CameraOffset = -100;    // The upper body faces -z, so it looks at a point behind the camera.

/// Steps come faster when turning on the spot, and slower on a diagonal.
float Pace(Vec2 move) {
    // A turn nearly on the spot: x 0.9 with y 0.2 gives 1.2. With both at 0.9 the length is 1.27,
    // which gives 0.7.
    if (std::abs(move.y) <= 0.45f && std::abs(move.x) >= 0.75f) return FastestPace;
    return Length(move) < 1.25f ? 1 : 0.7f;
}

void PlayLoop(AudioSource& source, const AudioClipPtr& clip, float pitch) {
    // The exchange puts the new clip in and yields the old one. A loop that is already playing
    // just changes its pitch and is not restarted.
    const bool changed = std::exchange(source.Clip, clip) != clip;
    source.Pitch = pitch;
    if (changed || !source.IsPlaying()) source.PlayAt(Audio::Now() + pitch);
}

}  // namespace

void MechController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    animationController = GetNode()->GetInParents<MechAnimationController>();
    animationController->SetEnabled(true);
    animationController->StandUp();
    PlayOnce(StadUp);
}

void MechController::DeInit(Callback callbackAfterDeInit) {
    MainRigidbody->ResetInertia();
    // The animator keeps the last values it was given, so it gets empty inputs before it sits
    // down.
    inputs = {};
    animationController->Move(inputs);
    animationController->Down();
    PlayOnce(SitDown);
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void MechController::OnStep() {
    if (IsInitialized && DrivableVehicle->DeepInWater) PlayerInteractionsManager::Instance()->GetOutFromVehicle(false);
    // Getting out may have shut this controller down, so the flag is read again.
    if (!IsInitialized) return;
    if (EngineAudioSource) Footsteps();
    inputs = {.move = InputManager::Instance()->GetInput(InputType::Move, Vec2()),
              .right90 = Controls::GetButton("TurnRight"),
              .left90 = Controls::GetButton("TurnLeft"),
              .fire = Controls::GetButton("Fire")};
    animationController->Move(inputs);
}

void MechController::Footsteps() {
    // The sound of a turn holds the source until this runs out.
    if (timerForSpecialSound > 0) {
        timerForSpecialSound -= Time::Step;
    } else if (std::abs(inputs.move.x) > WalkingInput || std::abs(inputs.move.y) > WalkingInput) {
        // A full turn on the spot gives 1 * 1.2 / 1.2 = 1. Walking straight ahead at 1 gives 0.83,
        // and with the default limits a pitch of about 1.07.
        const float effort = Length(inputs.move) * Pace(inputs.move) / FastestPace;
        PlayLoop(*EngineAudioSource, FootStepsClip, minMovePitch + effort * (maxMovePitch - minMovePitch));
    } else if (animationController->IsLive()) {
        PlayLoop(*EngineAudioSource, IdleClip, IdlePitch);
    }
}

void MechController::PlayOnce(const AudioClipPtr& clip) const {
    if (clip) PointSoundManager::Instance()->PlayCustomClipAtPoint(GetNode()->Position(), clip);
}

void MechBigfootController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    MechController::Init(drivableVehicle);
    if (const auto panel = SceneInstance<MechControlPanel>::Get()) panel->EnableToSideRotationButtons();
}

void MechBigfootController::Footsteps() {
    if (inputs.right90 || (inputs.left90 && timerForSpecialSound <= 0)) PlayTurn(toSideRotation);
    if (inputs.move.y <= TurnBackInputValue && timerForSpecialSound <= 0) PlayTurn(toBackRotation);
    // Comes last, so that a turn begun above already silences the steps in this same step.
    MechController::Footsteps();
}

void MechBigfootController::PlayTurn(const AudioClipPtr& clip) {
    // Without a clip the timer is left alone too, and the steps go on.
    if (!clip) return;
    EngineAudioSource->Clip = clip;
    // The timer below relies on it: at another pitch the clip would not last its own length.
    EngineAudioSource->Pitch = 1;
    EngineAudioSource->Play();
    timerForSpecialSound = clip->Length;
}

void MechSpiderController::OnStep() {
    MechController::OnStep();
    // The base's step can end the ride in deep water.
    if (!IsInitialized) return;
    const Ref<Node> body = DrivableVehicle->GetNode();
    // Cast along the body's own down and not the world's, so a tilted mech still finds the slope
    // it stands on. The ray starts 0.2 above the body's position and reaches 2 below it.
    const auto surface = Physics::Raycast({body->Position() + body->Up() * SurfaceRayLift, -body->Up()},
                                          SurfaceRayDistance + SurfaceRayLift, {GroundMask, false});
    // The correction is multiplied from the left because both vectors are in world space.
    targetRotation = surface ? FromToRotation(body->Up(), surface->Normal) * body->Rotation() : Quat();
}

void MechSpiderController::OnFrame() {
    if (!IsInitialized) return;
    const Ref<Node> body = DrivableVehicle->GetNode();
    // Covers a share of the remaining turn: at 60 frames a second 5 / 60, about 8 percent.
    body->SetRotation(Lerp(body->Rotation(), targetRotation, Time::Delta() * AlignRate));

    const Ref<Node> camera = Camera::Main()->GetNode();
    if (const Ref<Node> upperBody = DrivableVehicle.As<DrivableMech>()->rotatedPart)
        upperBody->LookAt(camera->Position() + camera->Forward() * CameraOffset);
}

}  // namespace game
