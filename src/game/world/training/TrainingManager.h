#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

class TrainingBase;
class TrainingObjectTracker;

/// Explains each on-screen element once per profile, one at a time, under a covering panel.
class TrainingManager : public engine::Component {
public:
    std::vector<engine::Ref<TrainingBase>> StartTrainings;
    std::vector<engine::Ref<TrainingBase>> OnActiveTrainings;  ///< Queued when their elements appear.
    float TimeToStartTrainings = 0;                            ///< Seconds.
    float TimeBetweenTrainings = 0;                            ///< Real seconds.
    engine::Ref<engine::Node> TrainingPanel;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Text> ToContinueMessageText;
    /// Frames laid around the explained element. The first has an image, which takes the element's picture.
    std::vector<engine::Ref<engine::ui::Rect>> Pointers;

    /// Empty when the scene has none.
    static engine::Ref<TrainingManager> Instance();
    /// Deletes the stored names of the completed trainings.
    static void ClearCompletedTrainingsInfo();

    engine::Ref<TrainingBase> CurrentTraining() const { return currentTraining; }
    bool TrainingOff() const { return trainingSkipped; }
    /// Whether a training runs or waits its turn.
    bool Busy() const { return currentTraining || !trainingsQueue.empty(); }
    void ClearLocalCompletedTrainingsInfo() { completedTrainings.clear(); }
    void SetTrainingStatus(bool activate) { trainingSkipped = !activate; }

    // The panel's buttons, and the panel itself
    void SkipTraining();
    void CompleteThisTraining();
    void ClickOnBlockerPanel();

    void WatchedAtObject(engine::Ref<engine::Node> element, engine::Ref<TrainingBase> training);
    void InitOffSceneTraining(engine::Ref<TrainingBase> training);
    void TrackedObjectActivated(engine::Ref<TrainingObjectTracker> tracker);
    void TrackedObjectDestroyed(engine::Ref<TrainingObjectTracker> tracker);
    void AddTrainingInQueue(engine::Ref<TrainingBase> training);
    void StartTraining(engine::Ref<TrainingBase> training);
    void TrainingEnd();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine QueueStartTrainings();
    engine::Routine ReportOffSceneElement(engine::Ref<engine::Node> element);
    void PointAt(const TrainingBase& training);

    std::vector<engine::Ref<TrainingBase>> trainingsQueue;
    engine::OrderedMap<engine::Ref<engine::Node>, engine::Ref<TrainingBase>> trackedObjects;
    engine::Ref<TrainingBase> currentTraining;
    std::vector<std::string> completedTrainings;
    float lastTrainingEndTime = 0;  ///< Real time.
    bool trainingSkipped = false;
};

}  // namespace game
