/*
 * Counts a timed quest down in fixed steps and fails it through the hub when the time is gone.
 * StartCountdown sets the time, the quest and the text together, and EndCountdown clears them
 * whether the quest ended or ran out of time. One countdown exists at a time, so a new start
 * replaces the old.
 */
#include "game/world/quests/QwestTimerManager.h"

#include "engine/base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

namespace {

constexpr float OfferHelpBelow = 5;  // Seconds.

}  // namespace

Ref<QwestTimerManager> QwestTimerManager::Instance() {
    if (const auto timer = SceneInstance<QwestTimerManager>::Get()) return timer;
    throw Error("Qwest Timer Manager not found!");
}

void QwestTimerManager::OnCreate() { SceneInstance<QwestTimerManager>::Set(this); }

void QwestTimerManager::StartCountdown(float seconds, Ref<Qwest> qwest) {
    currentTimerValue = maxTimerValue = seconds;
    countdown = true;
    currentQwest = qwest;
    UpdateDisplayedTime();
    TimerText->GetNode()->SetActive(true);
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    currentQwest = nullptr;
    currentTimerValue = 0;
    TimerText->Content.clear();
    TimerText->GetNode()->SetActive(false);
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float fraction) {
    // The share is of the starting time, not of what is left: after a start with 120 seconds, 0.25
    // adds 30 even when 10 remain.
    const float added = maxTimerValue * fraction;
    currentTimerValue += added;
    InGameLogManager::Announce(MessageType::AddQuestTime, WholeText(added));
}

void QwestTimerManager::QwestCanceled(Ref<Qwest> qwest) {
    if (qwest == currentQwest) EndCountdown();
}

void QwestTimerManager::OnStep() {
    if (!countdown) return;
    if (currentTimerValue <= 0) {
        // Copied first, because EndCountdown clears currentQwest.
        const Ref<Qwest> failed = currentQwest;
        EndCountdown();
        if (failed) failed->FailReason = "Time ran out";
        GameEventManager::Instance()->QwestFailed(failed);
        return;
    }
    currentTimerValue -= Time::Step;
    // True on every step of the last seconds, so the offer is made repeatedly, not once.
    if (currentTimerValue < OfferHelpBelow) {
        if (const auto help = HelpfullAdsManager::Instance()) help->OfferAssistance(HelpfullAdsType::Time, {});
    }
    UpdateDisplayedTime();
}

void QwestTimerManager::UpdateDisplayedTime() {
    // The last step can go below zero, and -0.01 would floor to -1. Otherwise 65.9 shows as 01:05.
    const int seconds = std::max(0, FloorToInt(currentTimerValue));
    TimerText->Content = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace game
