/*
 * Fills a container with pooled nodes and empties it again through the shared PoolManager.
 */
#include "game/world/PooledLines.h"

#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace game {

Ref<Node> AddPooledLine(Ref<Node> prefab, Ref<Node> container) {
    const Ref<Node> line = PoolManager::Instance()->GetFromPool(prefab);
    line->SetParent(container, Keep::LocalPose);
    // A reused line may still have the scale of its last use or a changed one from its new parent.
    line->SetLocalScale(Vec3(1));
    return line;
}

void ReturnPooledLines(Ref<Node> container) {
    for (const Ref<Node>& line : container->Children()) PoolManager::Instance()->ReturnToPool(line);
}

}  // namespace game
