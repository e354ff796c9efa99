/*
 * Copies the marked quest's status to the screen on every frame, so no event has to announce a
 * change, and hides the line without a hub or marked quest.
 */
#include "game/world/quests/QwestTaskLine.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

void QwestTaskLine::OnFrame() {
    if (!Line) return;
    const auto hub = SceneInstance<GameEventManager>::Get();
    const Ref<Qwest> marked = hub ? hub->MarkedQwest : nullptr;
    Line->GetNode()->SetActive(bool(marked));
    if (marked) Line->Content = marked->GetQwestStatus();
}

}  // namespace game
