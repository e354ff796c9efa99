#include "game/frontend/menu/LevelGoal.h"

#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/frontend/UIGame.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"

using namespace engine;

namespace game {

namespace {

/// The hub marks where an available quest can be taken up, which a level's never is.
void RemoveStartPoint() {
    for (const auto& start : GameEventManager::Instance()->GetNode()->GetAllInChildren<QwestStart>()) {
        PoolManager::Instance()->ReturnToPool(start->GetNode());
    }
}

}  // namespace

void LevelGoal::OnStart() {
    const auto hub = GameEventManager::Instance();
    hub->DefferedQuestInit();
    goal = hub->AllQwests().at(0);
    RemoveStartPoint();
    hub->QwestLost.Subscribe(this, &LevelGoal::OnLost);
    hub->QwestCompleted.Subscribe(this, &LevelGoal::OnCompleted);
    hub->StartQwest(goal);
}

void LevelGoal::OnCompleted() {
    // A level can be played again, so its quest does not stay on record.
    QwestProfile::StatusTable completed = QwestProfile::QwestStatus();
    completed.Remove(goal->Name);
    QwestProfile::SetQwestStatus(completed);
    UIGame::Instance()->Win();
}

void LevelGoal::OnLost() {
    RemoveStartPoint();
    // Death starts the level over rather than losing it, so what fails a level is the clock or the player.
    if (ReasonText) ReasonText->Content = goal->FailReason;
    UIGame::Instance()->Loose();
}

void LevelGoal::OnFrame() { TaskText->Content = goal->GetQwestStatus(); }

}  // namespace game
