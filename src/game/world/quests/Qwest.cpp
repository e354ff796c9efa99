/*
 * Runs one quest as a chain of tasks, with one task current at a time. Init starts the first,
 * MoveToTask closes the current one and opens the next, and MoveToTask without a task leads to
 * Complete. Along the way it drives dialogs, log messages and the countdown of a timed quest.
 * Complete and Fail both end by reporting to GameEventManager.
 */
#include "game/world/quests/Qwest.h"

#include "engine/base/Text.h"
#include "game/frontend/InGameLogManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/dialogs/DialogManager.h"
#include "game/world/quests/BaseTask.h"
#include "game/world/quests/QwestCompletePanel.h"
#include "game/world/quests/QwestTimerManager.h"

using namespace engine;

namespace game {

void Qwest::StartSelectedDialog(const std::string& text) {
    // With the limit at 2, "ab" stays silent and "abc" is shown.
    if (text.size() > MinCharDialogLength) DialogManager::Instance()->StartDialog(text);
}

std::string Qwest::GetQwestStatus() const { return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : ""); }

Ref<Node> Qwest::GetQwestTarget() const { return currentTask ? currentTask->TaskTarget() : nullptr; }

void Qwest::AppendTask(Ref<BaseTask> task) {
    if (!TasksList.empty()) {
        task->PrevTask = TasksList.back();
        TasksList.back()->NextTask = task;
    }
    TasksList.push_back(task);
}

void Qwest::Init() {
    FailReason.clear();
    StartSelectedDialog(StartDialog);
    // The whole chain gets its Init before the first TaskStart, so no task runs while a later one
    // is still unprepared.
    for (const Ref<BaseTask>& task : TasksList) task->Init(this);
    if (IsTimeQwest()) QwestTimerManager::Instance()->StartCountdown(TimerValue, this);
    InGameLogManager::Announce(MessageType::QuestStart, QwestTitle);
    // Throws on an empty list, so a quest needs at least one task before it starts.
    currentTask = TasksList.at(0);
    currentTask->TaskStart();
}

void Qwest::MoveToTask(Ref<BaseTask> task) {
    if (currentTask) currentTask->Finished();
    if (!task) return Complete();

    currentTask = task;
    if (IsTimeQwest() && task->AdditionalTimer > 0) {
        QwestTimerManager::Instance()->AddAdditionalTime(task->AdditionalTimer);
        InGameLogManager::Announce(MessageType::AddQuestTime, WholeText(task->AdditionalTimer));
    }
    task->TaskStart();
    GameEventManager::Instance()->RefreshQwestArrow();
}

void Qwest::Complete() {
    // The completion panel stays hidden while a dialog shows, so the closing words start before
    // the panel is called.
    StartSelectedDialog(EndDialog);
    InGameLogManager::Announce(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest()) QwestTimerManager::Instance()->EndCountdown();
    Rewards.GiveReward();
    if (ShowQwestCompletePanel) QwestCompletePanel::Instance()->ShowCompletedQwestInfo("Mission complete", Rewards);
    GameEventManager::Instance()->QwestResolved(this);
}

void Qwest::Fail(std::string reason) {
    // Stored before the hub is told, so the reason is already this failure's when the hub handles
    // it. The default empty text clears an older reason.
    FailReason = std::move(reason);
    if (IsTimeQwest()) QwestTimerManager::Instance()->QwestCanceled(this);
    GameEventManager::Instance()->QwestFailed(this);
}

}  // namespace game
