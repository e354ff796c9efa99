/*
 * Implements the panel swap and the steps that walk the hero, hold the camera and fade the screen.
 * Each step calls the base StartScene to be marked as playing, works in its frame callbacks while
 * that mark is set, and undoes its changes in EndScene. EndScene can come from the step itself or
 * from the manager, so the clean-up belongs there and not where the goal is reached. The camera
 * step also looks ahead in the manager's frames to avoid a jump between two camera steps.
 */
#include "game/world/cutscenes/CutsceneSteps.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/core/PoolManager.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

namespace {

constexpr float ReplanPeriod = 0.25f;  // Seconds.

}  // namespace

// Inactive objects are included, so the panel is found even while it is hidden.
Ref<CutscenePanel> CutscenePanel::Instance() { return SceneInstance<CutscenePanel>::GetOrFind(Inactive::Include); }

void CutscenePanel::Open() {
    // Clears what an earlier fade left, before the panel comes into view.
    FadeImage()->Tint = colors::Clear;
    MenuManager->OpenPanel(CutsceneAnimator);
}

void CutscenePanel::Close() { MenuManager->OpenPanel(mainAnimator); }

Ref<ui::Image> CutscenePanel::FadeImage() const {
    return CutsceneAnimator->GetNode()->GetInChildren<ui::Image>(Inactive::Include);
}

void CutscenePlayerMoveToPoint::StartScene() {
    Cutscene::StartScene();
    // A new filter drops the directions of an earlier walk, which would otherwise bend the first
    // steps.
    velocityFilter = InputFilter(10, 1);
    player = PlayerManager::Instance()->Player;
    // The hero's own component is off while the agent plans for him; EndScene swaps them back.
    player->SetEnabled(false);
    player->agent->SetEnabled(true);
    StartRoutine(KeepPathFresh());
    // Any first distance is below infinity, so the first check sets the mark and does not count as
    // a stall.
    closest = std::numeric_limits<float>::infinity();
    stalled = 0;
}

Routine CutscenePlayerMoveToPoint::KeepPathFresh() {
    while (player) {
        player->agent->SetDestination(EndPosition->Position());
        // Planning again four times a second follows an end point that moves and a hero who is
        // pushed off his path.
        co_await Seconds(ReplanPeriod);
    }
}

void CutscenePlayerMoveToPoint::OnFrame() {
    if (!IsPlaying || !player) return;
    const Vec3 position = player->GetNode()->Position();
    const Vec3 end = EndPosition->Position();
    // Arrival is tested before the stall, so a hero already at the point ends the step normally.
    if (Distance(position, end) <= DistanceToPoint) return EndScene(true);
    if (MakesNoHeadway()) return mainManager->StopAllFrame();

    // Aims at the next corner of the path, or straight at the end without a path. Only x and z go
    // into the filter, so height does not affect the heading.
    const Vec3 ahead = (player->agent->HasPath() ? player->agent->SteeringTarget() : end) - position;
    velocityFilter.AddSample({ahead.x, ahead.z});
    const Vec2 heading = Normalized(velocityFilter.GetValue()) * MoveSpeed;
    PlayerManager::Instance()->AnimationController->Move(
        {.camMove = {heading.x, 0, heading.y}, .lookPos = end + axis::Up});
}

float CutscenePlayerMoveToPoint::DistanceLeft() const {
    if (player->agent->HasPath()) return player->agent->RemainingDistance();
    return Distance(player->GetNode()->Position(), EndPosition->Position());
}

bool CutscenePlayerMoveToPoint::MakesNoHeadway() {
    // Small gains do not count until they add up. With a mark of 10 m and Headway 0.5, 9.6 m still
    // counts as stalled, while 9.4 m becomes the new mark and resets the clock.
    if (const float left = DistanceLeft(); left < closest - Headway) {
        closest = left;
        stalled = 0;
        return false;
    }
    stalled += Time::Delta();
    return stalled > GiveUpTime;
}

void CutscenePlayerMoveToPoint::EndScene(bool isCheck) {
    // Before the report, which may start another walk.
    StopAllRoutines();
    // The hero may be gone by now; the step still has to end and report.
    if (player) {
        player->agent->SetEnabled(false);
        player->SetEnabled(true);
    }
    Cutscene::EndScene(isCheck);
}

void CustscenCameraControl::StartScene() {
    Cutscene::StartScene();
    const auto director = CameraManager::Instance();
    cameraMode = PoolManager::Instance()->GetFromPool(CameraMode);
    director->SetMode(cameraMode, false);
    director->SetCameraTarget(PlayerManager::Instance()->Player->GetNode());
    // Places the camera at once instead of waiting for the next turn of this callback.
    OnAfterAnimation();
}

void CustscenCameraControl::OnAfterAnimation() {
    // Its turn as well: the mode looked at the hero once, from wherever the camera was before.
    if (IsPlaying) Camera::Main()->GetNode()->SetPose(CameraPosition->Position(), CameraPosition->Rotation());
}

bool CustscenCameraControl::NextFrameHasCamera() const {
    const std::size_t next = mainManager->CurrentIndex() + 1;
    // After a stop the manager is no longer inited, so there is no next frame to wait for and the
    // camera goes back.
    if (!mainManager->Inited() || next >= mainManager->Scenes.size()) return false;
    return std::ranges::any_of(mainManager->Scenes[next].Scenes, &Ref<Cutscene>::Is<CustscenCameraControl>);
}

void CustscenCameraControl::EndScene(bool isCheck) {
    const auto director = CameraManager::Instance();
    // When the next frame has a camera step too, the start mode is left out so that the view does
    // not flick back between them.
    if (!NextFrameHasCamera()) director->SetMode(director->ActivateModeOnStart, false);
    // The exchange empties the member, so ending the step twice returns the mode only once.
    if (cameraMode) PoolManager::Instance()->ReturnToPool(std::exchange(cameraMode, nullptr)->GetNode());
    Cutscene::EndScene(isCheck);
}

void AnimatePanel::StartScene() {
    Cutscene::StartScene();
    img = CutscenePanel::Instance()->FadeImage();
    img->Tint = currentColor = StartColor;
    timer = 0;
}

void AnimatePanel::OnFrame() {
    if (!IsPlaying) return;
    // A fade that has run its time still writes its colour below, so that this stays on screen.
    if (timer > TimeOut) EndScene(true);
    timer += Time::Delta();
    // The weight grows with the time run and applies to what is left of the way. At 0.5 s, with a
    // frame of 0.02 s and Speed 1, it is 0.01, so the colour nears EndColor without a fixed moment
    // of arrival.
    currentColor = Lerp(currentColor, EndColor, Time::Delta() * timer * Speed);
    img->Tint = currentColor;
}

void AnimatePanel::EndScene(bool isCheck) {
    Cutscene::EndScene(isCheck);
    // When the manager ends the step, this clears the screen; the step's own ending in OnFrame
    // writes its colour again afterwards.
    img->Tint = colors::Clear;
}

}  // namespace game
