#include "game/frontend/menu/LevelGoal.h"

#include "engine/base/OrderedMap.h"
#include "game/core/PoolManager.h"
#include "game/frontend/UIGame.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"

using namespace engine;

namespace game {

void LevelGoal::OnStart() {
    const auto hub = GameEventManager::Instance();
    hub->DefferedQuestInit();
    goal = hub->AllQwests().at(0);
    if (const auto start = hub->GetNode()->GetInChildren<QwestStart>()) {
        PoolManager::Instance()->ReturnToPool(start->GetNode());
    }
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

void LevelGoal::OnFrame() {
    // After a win this changes nothing: a level ends once.
    if (!Contains(GameEventManager::Instance()->ActiveQwests, goal)) UIGame::Instance()->Loose();
}

}  // namespace game
