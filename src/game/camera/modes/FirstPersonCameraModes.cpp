/*
 * Places the camera for a view out of the target's eyes and for free flight. The first takes its
 * position from the target in each frame and turns on from where the camera already looks, while a
 * countdown started by activation or reset holds it to the target's own heading. The second keeps
 * its view between frames and moves the camera node itself.
 */
#include "game/camera/modes/FirstPersonCameraModes.h"

#include "engine/scene/Time.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ModeSteps.h"
#include "game/camera/utils/Compatibility.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {

using namespace mode_steps;

namespace {

constexpr float ActivationHold = 1;  ///< Seconds.
constexpr float ResetHold = 0.1f;
constexpr float FullFlyingSpeed = 10;  ///< Metres per second at a "MoveSpeed" of 1.
constexpr float AxisPerMouseCount = 0.1f;

float KeyAxis(Key positive, Key negative) { return float(Devices::IsHeld(positive) - Devices::IsHeld(negative)); }

}  // namespace

void FPSCameraMode::SetCameraTarget(Ref<Node> target) {
    HideTarget(false);
    Target = target;
    // The director names the target before it initialises the mode, which is then placed by its activation.
    if (config && GetNode()->ActiveInScene()) LookAlongTarget();
}

void FPSCameraMode::OnActivate() {
    LookAlongTarget();
    activateTimeout = ActivationHold;
}

void FPSCameraMode::Reset() { activateTimeout = ResetHold; }

Vec3 FPSCameraMode::Eye() const {
    return Target->Position() + (config->IsVector3("TargetOffset") ? config->GetVector3("TargetOffset") : Vec3(0));
}

void FPSCameraMode::LookAlongTarget() {
    if (!Target) return;
    view = Math::ToSpherical(Target->Forward());
    CameraNode().SetPose(Eye(), LookRotation(Target->Forward()));
}

void FPSCameraMode::HideTarget(bool hide) {
    // Acts only on a change, since PostUpdate asks in each frame. SetCameraTarget shows the old
    // target before it swaps Target, or that one would stay hidden.
    if (std::exchange(targetHide, hide) != hide) Compatibility::SetVisible(Target, !hide, true);
}

void FPSCameraMode::PostUpdate() {
    if (!Target) return;
    if (activateTimeout < 0) HideTarget(config->GetBool("HideTarget"));
    UpdateFOV();
    if (input->GetInput(InputType::Rotate).Valid) {
        const Vec2 turn = input->GetInput(InputType::Rotate, Vec2(0)) * MouseTurnScale;
        view = WithinPitchLimits(*config, Turned(*config, Math::ToSpherical(CameraNode().Forward()), turn));
    }
    CameraNode().SetPose(Eye(), LookRotation(Math::ToCartesian(view)));
    // Until the hold runs out this replaces the pose just set, so turns made meanwhile are lost.
    // At 0.25 s a frame, ActivationHold covers three frames: 0.75, 0.5 and 0.25 are left, then 0.
    if ((activateTimeout -= Time::Delta()) > 0) LookAlongTarget();
}

Vec3 FPSCameraMode::DrawOffset() const { return Target ? Target->DrawOffset() : Vec3(0); }

void DebugCameraMode::OnActivate() {
    CameraNode().LookAt(cameraTarget);
    // Read back after the turn, so that the first PostUpdate does not swing the camera elsewhere.
    view = Math::ToSpherical(CameraNode().Forward());
}

void DebugCameraMode::PostUpdate() {
    UpdateFOV();
    if (CursorLocking::IsLocked())
        view = Turned(*config, view, Devices::MouseDelta() * AxisPerMouseCount * MouseTurnScale);
    // In the camera's own axes, so W also climbs while it looks up.
    const Vec3 way = CameraNode().DirectionToWorld({KeyAxis(Key::D, Key::A), 0, KeyAxis(Key::W, Key::S)});
    CameraNode().Move(Normalized(way) * config->GetFloat("MoveSpeed") * FullFlyingSpeed * Time::Delta());
    CameraNode().SetForward(Math::ToCartesian(view));
}

}  // namespace game
