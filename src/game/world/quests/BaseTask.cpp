/*
 * Plays a task's dialogs at its start and end, and asks the quest to move to a neighbouring task;
 * without a previous task, moving back fails the quest.
 */
#include "game/world/quests/BaseTask.h"

#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

void BaseTask::StartDialog(const std::string& text) { Qwest::StartSelectedDialog(text); }

void BaseTask::TaskStart() { StartDialog(DialogData); }

void BaseTask::Finished() {
    StartDialog(EndDialogData);
    Target = nullptr;
}

void BaseTask::MoveOn() { CurrentQwest->MoveToTask(NextTask); }

void BaseTask::MoveBack() {
    if (PrevTask) {
        CurrentQwest->MoveToTask(PrevTask);
    } else {
        CurrentQwest->Fail();
    }
}

}  // namespace game
