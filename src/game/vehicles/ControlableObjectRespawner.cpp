/*
 * Swaps the object that a respawner hands out, and holds a vehicle back until its place is free.
 */
#include "game/vehicles/ControlableObjectRespawner.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

constexpr float SpawnClearance = 0.5f;  // Metres round a vehicle's hull.

}  // namespace

bool ControlableObjectRespawner::RoomToSpawn() const {
    if (!ObjectPrefab || !ObjectPrefab->Get<DrivableVehicle>()) return true;
    // Round all of its solid shapes, tail and rotor hubs too, in its own space.
    const Mat4 toPrefab = glm::inverse(ObjectPrefab->WorldMatrix());
    Bounds hull = Bounds::Empty();
    for (const auto& collider : ObjectPrefab->GetAllInChildren<Collider>(Inactive::Include)) {
        if (!collider->IsTrigger()) hull.Include(collider->WorldBounds().Transformed(toPrefab));
    }
    // The bounds are still inverted when no solid collider was added, and nothing can then be in
    // the way.
    if (hull.Min.x > hull.Max.x) return true;
    const Ref<Node> spot = GetNode();
    const LayerMask occupants{layers::Character, layers::BigDynamic};
    // The clearance is added on every side: a hull 2 m wide has a half size of 1, is tested with
    // 1.5, and so needs 3 m.
    return Physics::OverlapBox(spot->PointToWorld(hull.Center()), hull.HalfSize() + Vec3(SpawnClearance),
                               spot->Rotation(), {occupants, false})
        .empty();
}

void ControlableObjectRespawner::SetNewObject(Ref<Node> newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    if (controlledObject && instantReturn) PoolManager::Instance()->ReturnToPool(controlledObject);
    ObjectPrefab = newObject;
    ObjectType = newObjectType;
    // Dates the loss back by two respawn times, so a wait of one is already over: with 30 s it
    // seems to have happened a minute ago.
    lostControllTime = Time::Now() - 2 * RespawnTime;
    if (IsLive()) OnEnable();
}

}  // namespace game
