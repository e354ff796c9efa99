/*
 * Shows a panel, runs the given action behind it and hides the panel some frames later, so the
 * action has not yet run when `StartWaiting` returns.
 */
#include "game/core/quality/WaitingPanelController.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

namespace {
constexpr int FramesShown = 10;

// Takes the action by value, so that the coroutine owns it across both waits.
Routine RunOnceDrawn(std::function<void()> action) {
    co_await NextFrame();
    co_await EndOfFrame();
    action();
}
}  // namespace

Ref<WaitingPanelController> WaitingPanelController::Instance() {
    return SceneInstance<WaitingPanelController>::GetOrFind();
}

void WaitingPanelController::OnCreate() { SceneInstance<WaitingPanelController>::Set(this); }

void WaitingPanelController::StartWaiting(std::function<void()> action) {
    PanelWaiting->SetActive(true);
    // Called in frame 100, the action runs at the end of frame 101 and the panel goes in frame
    // 110. Another call before then moves the hiding back.
    hideFrame = Time::FrameNumber() + FramesShown;
    StartRoutine(RunOnceDrawn(std::move(action)));
}

void WaitingPanelController::OnAfterAnimation() {
    if (hideFrame == 0 || Time::FrameNumber() < hideFrame) return;
    PanelWaiting->SetActive(false);
    hideFrame = 0;
}

}  // namespace game
