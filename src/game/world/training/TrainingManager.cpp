/*
 * Decides which training runs and when, and shows its panel, texts and frames. Trainings enter a
 * queue at the scene's start or when a watched element appears, and OnFrame takes the front one if
 * none is running and the pause between trainings is over. A started training ends itself through
 * EndTraining, which comes back to TrainingEnd to record it and free the place for the next. The
 * completed names are kept both in the profile and in a local list, which is what StartTraining
 * checks.
 */
#include "game/world/training/TrainingManager.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/core/BaseProfile.h"
#include "game/frontend/BackButton.h"
#include "game/world/training/TrainingBase.h"

using namespace engine;

namespace game {

namespace {

constexpr char CompletedTrainingsArrayName[] = "CompletedTrainingsArray";
constexpr float OffSceneDelay = 0.5f;  // Real seconds.

/// The element's screen rectangle, grown over what it draws beyond its edges, such as the cap that shows its key, so
/// that a frame round it leaves that in sight.
Rect2 ShownArea(Ref<Node> element) {
    const Rect2 own = element->Get<ui::Rect>()->ScreenRect();
    Vec2 low = own.Min;
    Vec2 high = own.Max();
    for (const Ref<Node>& part : element->Children()) {
        // Hidden children and those without a graphic draw nothing, so they must not widen the
        // area.
        if (!part->ActiveInScene() || !part->Get<ui::Graphic>()) continue;
        const Rect2 drawn = part->Get<ui::Rect>()->ScreenRect();
        // An element from x = 100 to 200 with a child from 190 to 230 gives an area from 100 to
        // 230.
        low = glm::min(low, drawn.Min);
        high = glm::max(high, drawn.Max());
    }
    return {low, high - low};
}

}  // namespace

Ref<TrainingManager> TrainingManager::Instance() { return SceneInstance<TrainingManager>::Get(); }

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray(CompletedTrainingsArrayName); }

void TrainingManager::OnCreate() {
    SceneInstance<TrainingManager>::Set(this);
    trainingSkipped = BaseProfile::SkipTraining();
    completedTrainings = BaseProfile::ResolveArray<std::string>(CompletedTrainingsArrayName);
}

void TrainingManager::OnStart() { StartRoutine(QueueStartTrainings()); }

Routine TrainingManager::QueueStartTrainings() {
    co_await Seconds(TimeToStartTrainings);
    for (const auto& training : StartTrainings) {
        // Start trainings are queued outright and also watched, while those in OnActiveTrainings
        // wait until their element's tracker reports.
        AddTrainingInQueue(training);
        WatchedAtObject(training->ObjectForActive, training);
    }
    for (const auto& training : OnActiveTrainings) WatchedAtObject(training->ObjectForActive, training);
}

void TrainingManager::WatchedAtObject(Ref<Node> element, Ref<TrainingBase> training) {
    // An element keeps the first training registered for it; later ones for the same element are
    // ignored.
    if (!element || trackedObjects.Contains(element)) return;
    // Entered before the tracker is added, because the tracker's OnEnable looks the training up
    // here.
    trackedObjects.Add(element, training);
    element->Add<TrainingObjectTracker>();
}

void TrainingManager::InitOffSceneTraining(Ref<TrainingBase> training) {
    WatchedAtObject(training->ObjectForActive, training);
    StartRoutine(ReportOffSceneElement(training->ObjectForActive));
}

Routine TrainingManager::ReportOffSceneElement(Ref<Node> element) {
    co_await RealSeconds(OffSceneDelay);
    // The element may have been destroyed or hidden during the wait.
    if (element && element->ActiveInScene()) TrackedObjectActivated(element->Get<TrainingObjectTracker>());
}

void TrainingManager::TrackedObjectActivated(Ref<TrainingObjectTracker> tracker) {
    const auto* training = trackedObjects.Find(tracker->GetNode());
    if (trainingSkipped || !training) return;
    // Restarts the pause, so the training begins TimeBetweenTrainings after its element appeared
    // and not at once.
    lastTrainingEndTime = Time::RealNow();
    AddTrainingInQueue(*training);
}

void TrainingManager::TrackedObjectDestroyed(Ref<TrainingObjectTracker> tracker) {
    // A training still waiting in the queue has nothing left to point at once its element is gone.
    if (const auto* training = trackedObjects.Find(tracker->GetNode())) RemoveFirst(trainingsQueue, *training);
    trackedObjects.Remove(tracker->GetNode());
}

void TrainingManager::AddTrainingInQueue(Ref<TrainingBase> training) {
    if (!Contains(trainingsQueue, training)) trainingsQueue.push_back(training);
}

void TrainingManager::OnFrame() {
    if (trainingsQueue.empty() || currentTraining) return;
    // With a pause of 2 s and a last end at 10, the next training starts on the first frame at 12
    // or later, in real time, so a paused game doesn't hold it up.
    if (Time::RealNow() - lastTrainingEndTime >= TimeBetweenTrainings) StartTraining(trainingsQueue.front());
}

void TrainingManager::StartTraining(Ref<TrainingBase> training) {
    if (trainingSkipped) return;
    const bool visible = training && training->ObjectForActive && training->ObjectForActive->ActiveInScene();
    // A training that can't be shown leaves the queue so that it doesn't block those behind it. If
    // its element is watched, it is queued again when that next appears.
    if (!visible || Contains(completedTrainings, training->TrainingName)) {
        RemoveFirst(trainingsQueue, training);
        return;
    }
    // Set before the training starts, since TrainingEnd does nothing while there is no current
    // training.
    currentTraining = training;
    TrainingPanel->SetActive(true);
    training->GetNode()->SetActive(true);
    MessageText->Content = training->ObjectDescription;
    ToContinueMessageText->Content = training->GetContinueMessage();
    PointAt(*training);
    training->StartTraining();
    BackButton::SetBackButtonsActive(false);
}

void TrainingManager::PointAt(const TrainingBase& training) {
    if (Pointers.empty()) return;
    const Rect2 area = training.ObjectForActive->Get<ui::Rect>()->ScreenRect();
    const Rect2 shown = ShownArea(training.ObjectForActive);
    const Vec2 middle(0.5f);
    for (const Ref<ui::Rect>& frame : Pointers) {
        // The first frame carries the element's likeness, which must lie over it; the others go round all it shows.
        const Rect2& around = frame == Pointers.front() ? area : shown;
        // Screen pixels are turned into units of the frame's parent. An element 200 pixels wide
        // under a scale of 2, with an AdditionalPointerScalling of 0.1, gets a frame of 200 / 2 *
        // 1.1 = 110.
        const Vec2 pixelsPerUnit(frame->GetNode()->Parent()->Scale());
        frame->SetAnchors(middle, middle);
        frame->SetPivot(middle);
        frame->SetSizeOffset(around.Size / pixelsPerUnit * (1 + training.AdditionalPointerScalling));
        frame->GetNode()->SetPosition(Vec3(around.Center(), 0));
    }
    const auto original = training.ObjectForActive->Get<ui::Image>();
    const auto copy = Pointers.front()->GetNode()->Get<ui::Image>();
    copy->Picture = original ? original->Picture : nullptr;
    // The copy is reused from one training to the next, so it is given a value even when this
    // element has no image.
    copy->KeepsAspect = !original || original->KeepsAspect;
    if (original) copy->Type = original->Type;
    copy->SetEnabled(bool(copy->Picture));  // Without a picture it would cover the element with a blank.
}

void TrainingManager::TrainingEnd() {
    // Taking the training out first makes a second call return below, so a name is not recorded
    // twice.
    const Ref<TrainingBase> ended = std::exchange(currentTraining, nullptr);
    if (!ended) return;
    BaseProfile::StoreLastElementOfArray(ended->TrainingName, CompletedTrainingsArrayName);
    // The local list is filled from the profile only at creation, so it has to be kept in step by
    // hand.
    completedTrainings.push_back(ended->TrainingName);
    RemoveFirst(trainingsQueue, ended);
    ended->GetNode()->SetActive(false);
    TrainingPanel->SetActive(false);
    lastTrainingEndTime = Time::RealNow();
    BackButton::SetBackButtonsActive(true);
}

void TrainingManager::SkipTraining() {
    // Set ahead of the rest, so that nothing new is queued by an element appearing or started
    // while the current training closes.
    trainingSkipped = true;
    BaseProfile::SetSkipTraining(true);
    // Ends by the usual way, which also resumes the game if the training had paused it. The
    // current training counts as completed, while those still queued are dropped without being
    // recorded.
    CompleteThisTraining();
    trainingsQueue.clear();
}

void TrainingManager::CompleteThisTraining() {
    if (currentTraining) currentTraining->EndTraining();
}

void TrainingManager::ClickOnBlockerPanel() {
    // The training decides what a tap means: a plain one ends, and TrainingInput ignores it.
    if (currentTraining) currentTraining->ClickOnPanel();
}

}  // namespace game
