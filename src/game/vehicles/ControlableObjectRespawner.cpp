#include "game/vehicles/ControlableObjectRespawner.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace game {

void ControlableObjectRespawner::SetNewObject(Ref<Node> newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    if (controlledObject && instantReturn) PoolManager::Instance()->ReturnToPool(controlledObject);
    ObjectPrefab = newObject;
    ObjectType = newObjectType;
    lostControllTime = Time::Now() - 2 * RespawnTime;
    if (IsLive()) OnEnable();
}

}  // namespace game
