/*
 * Runs the frames of a cutscene in order and makes sure that it ends through one of two callbacks.
 * A step that ends by itself reports to CheckFrame, which may stop the frame and start the next. A
 * time-out or the hero's death goes through StopAllFrame instead. The init flag marks a running
 * cutscene and makes late reports and repeated stops harmless.
 */
#include "game/world/cutscenes/CutsceneManager.h"

#include "engine/scene/Time.h"
#include "game/player/PlayerDieManager.h"
#include "game/world/cutscenes/CutsceneSteps.h"

using namespace engine;

namespace game {

namespace {

void EndSteps(const CutsceneManager::Frame& frame) {
    for (const Ref<Cutscene>& step : frame.Scenes) {
        // Passing false keeps the step from reporting back, which would re-enter CheckFrame while
        // the frame is being stopped.
        if (step->IsPlaying) step->EndScene(false);
    }
}

}  // namespace

void Cutscene::EndScene(bool isCheck) {
    // Must come before the report, because CheckFrame looks at this flag to see who still plays.
    IsPlaying = false;
    if (isCheck) mainManager->CheckFrame(this);
}

void CutsceneManager::Init(Callback onCompleted, Callback onForcedStop) {
    CutscenePanel::Instance()->Open();
    sceneIndex = 0;
    callback = std::move(onCompleted);
    fCallback = std::move(onForcedStop);
    // A second Init during play must not subscribe again, hence the test of init before it is set.
    if (const auto death = PlayerDieManager::Instance(); death && !init) {
        death->PlayerDiedEvent.Subscribe(this, &CutsceneManager::StopAllFrame);
    }
    init = true;
    StartFrame();
}

void CutsceneManager::StartFrame() {
    while (sceneIndex < std::ssize(Scenes) && Scenes[sceneIndex].Scenes.empty()) ++sceneIndex;
    if (sceneIndex >= std::ssize(Scenes)) {
        StopPlaying();
        // The copy stays alive even if the callback calls Init, which replaces the member. Playing
        // has already stopped by then, so a new cutscene can start from here.
        if (const Callback completed = callback) completed();
        return;
    }
    // Each frame gets its own time limit; running out stops the whole cutscene, not just the
    // frame.
    timer = Scenes[sceneIndex].Time;
    for (const Ref<Cutscene>& step : Scenes[sceneIndex].Scenes) {
        step->Init(this);
        step->StartScene();
    }
}

void CutsceneManager::OnFrame() {
    if (!init) return;
    timer -= Time::Delta();
    if (timer <= 0) StopAllFrame();
}

void CutsceneManager::CheckFrame(Ref<Cutscene> endedStep) {
    if (!init) return;
    const Frame& frame = Scenes[sceneIndex];
    const bool anyPlaying = std::ranges::any_of(frame.Scenes, [](const auto& step) { return step->IsPlaying; });
    if (!anyPlaying || (endedStep->IsMainAction && frame.EndMainAction)) StopFrame();
}

void CutsceneManager::StopFrame() {
    // The index moves on only after the steps have ended, since the camera step looks at
    // CurrentIndex() + 1 while ending.
    EndSteps(Scenes[sceneIndex]);
    ++sceneIndex;
    StartFrame();
}

void CutsceneManager::StopPlaying() {
    init = false;
    CutscenePanel::Instance()->Close();
    if (const auto death = PlayerDieManager::Instance()) death->PlayerDiedEvent.Unsubscribe(this);
}

void CutsceneManager::StopAllFrame() {
    if (!init) return;
    StopPlaying();
    // The caller hears of the stop first; the steps that still play end after it.
    if (const Callback stopped = fCallback) stopped();
    // All frames are walked, but EndSteps touches only steps that are playing. As init is already
    // false, a camera step hands the view back.
    for (const Frame& frame : Scenes) EndSteps(frame);
}

}  // namespace game
