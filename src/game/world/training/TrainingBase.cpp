/*
 * Runs single trainings and links them to TrainingManager, which starts them and is told of their
 * end through TrainingEnd. A plain training pauses the game until its panel is tapped, while
 * TrainingInput counts how long its controls are held. The small components beside them report to
 * the manager that an element has appeared or gone, or that the player has switched training on or
 * off.
 */
#include "game/world/training/TrainingBase.h"

#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/core/BaseProfile.h"
#include "game/frontend/GameplayUtils.h"
#include "game/input/Controls.h"
#include "game/world/training/TrainingManager.h"

using namespace engine;

namespace game {

namespace {

// An axis at -0.4 counts as held only with CanBeNegative; without it the value must be above zero.
bool IsHeld(const TrainingInput::TestAxis& test) {
    if (test.IsButton) return Controls::GetButton(test.AxisName);
    const float value = Controls::GetAxis(test.AxisName);
    return test.CanBeNegative ? value != 0 : value > 0;
}

}  // namespace

void TrainingBase::StartTraining() {
    // A game that was already paused is left to whoever paused it, so EndTraining won't resume it.
    timeWasFreezed = !GameplayUtils::OnPause();
    if (timeWasFreezed) GameplayUtils::PauseGame();
}

void TrainingBase::EndTraining() {
    if (std::exchange(timeWasFreezed, false)) GameplayUtils::ResumeGame();
    TrainingManager::Instance()->TrainingEnd();
}

void TrainingInput::EndTraining() {
    running = false;
    // Cleared so that a training which runs again asks for the full time.
    for (TestAxis& test : TestableAxis) test.CurrentHoldTime = 0;
    TrainingBase::EndTraining();
}

void TrainingInput::OnFrame() {
    if (!running) return;
    // Controls count side by side, each against its own HoldTime. With an empty list the training
    // ends on its first frame.
    for (TestAxis& test : TestableAxis) {
        if (IsHeld(test)) test.CurrentHoldTime += Time::Delta();
    }
    const auto complete = [](const TestAxis& test) { return test.CurrentHoldTime >= test.HoldTime; };
    if (std::ranges::all_of(TestableAxis, complete)) EndTraining();
}

void TrainingOffSceneObject::OnStart() {
    if (const auto manager = TrainingManager::Instance()) manager->InitOffSceneTraining(this);
}

void TrainingObjectTracker::OnEnable() {
    if (const auto manager = TrainingManager::Instance()) manager->TrackedObjectActivated(this);
}

void TrainingObjectTracker::OnDestroy() {
    if (const auto manager = TrainingManager::Instance()) manager->TrackedObjectDestroyed(this);
}

void TrainingToggle::OnCreate() { GetNode()->Get<ui::Toggle>()->Changed.Subscribe(this, &TrainingToggle::Switch); }

// Set quietly, because merely showing the setting must not run Switch, which would clear the list
// of completed trainings.
void TrainingToggle::OnEnable() { GetNode()->Get<ui::Toggle>()->SetOnQuietly(!BaseProfile::SkipTraining()); }

void TrainingToggle::Switch(bool on) {
    BaseProfile::SetSkipTraining(!on);
    if (on) TrainingManager::ClearCompletedTrainingsInfo();
    if (const auto manager = TrainingManager::Instance()) {
        manager->SetTrainingStatus(on);
        manager->ClearLocalCompletedTrainingsInfo();
    }
}

}  // namespace game
