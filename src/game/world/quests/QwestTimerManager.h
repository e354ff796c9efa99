#pragma once

#include "engine/scene/Component.h"

namespace game {

class Qwest;

/// The countdown of a timed quest.
class QwestTimerManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TimerText;  ///< Its node shows only during a countdown.

    /// Throws when the scene has none.
    static engine::Ref<QwestTimerManager> Instance();

    float CurrentTimerValue() const { return currentTimerValue; }
    void StartCountdown(float seconds, engine::Ref<Qwest> qwest);
    void EndCountdown();
    void AddAdditionalTime(float seconds) { currentTimerValue += seconds; }
    /// Adds a share of the quest's whole time, and says so in the feed.
    void AddAdditionalTimeOfProcentMaxTime(float fraction);
    /// Ends the countdown if it is this quest's.
    void QwestCanceled(engine::Ref<Qwest> qwest);

    void OnCreate() override;
    void OnStep() override;

private:
    void UpdateDisplayedTime();

    bool countdown = false;
    float currentTimerValue = 0;
    float maxTimerValue = 0;
    engine::Ref<Qwest> currentQwest;
};

}  // namespace game
