/*
 * Polls the marked quest every frame and shows its status, treating a missing hub, quest or task
 * as an empty text that hides the line.
 */
#include "game/frontend/hud/QuestTaskLine.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

void QuestTaskLine::OnFrame() {
    const Ref<GameEventManager> hub = SceneInstance<GameEventManager>::Get();
    const Ref<Qwest> quest = hub ? hub->MarkedQwest : nullptr;
    const std::string status = quest && quest->GetCurrentTask() ? quest->GetQwestStatus() : "";
    // Writes only a changed status, so an unchanged text is left untouched.
    if (TaskText->Content != status) TaskText->Content = status;
    TaskText->GetNode()->SetActive(!status.empty());
}

}  // namespace game
