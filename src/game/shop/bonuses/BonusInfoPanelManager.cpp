/*
 * Finds the scene's panel and destroys each child of its ContentContainer, which must be set
 * before ShowInfo runs.
 */
#include "game/shop/bonuses/BonusInfoPanelManager.h"

#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

Ref<BonusInfoPanelManager> BonusInfoPanelManager::Instance() {
    return SceneInstance<BonusInfoPanelManager>::GetOrFind();
}

void BonusInfoPanelManager::ShowInfo() {
    for (const Ref<Node>& line : ContentContainer->Children()) Destroy(line);
}

}  // namespace game
