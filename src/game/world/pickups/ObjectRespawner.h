#pragma once

#include "engine/scene/Component.h"
#include "game/vehicles/traffic/PrefabDistribution.h"

namespace game {

enum class AmmoTypes;

enum class RespawnedObjectType { None = -1, Entity, Pickup, CollectionItem };

/// A spot that keeps one guard, pickup or collectible alive. It spawns when it is enabled, that is, with its sector.
/// Its first child is only a placeholder, and is removed.
class ObjectRespawner : public engine::Component {
public:
    engine::Ref<engine::Node> ObjectPrefab;
    RespawnedObjectType ObjectType = RespawnedObjectType::Entity;
    float RespawnTime = 60;  ///< Seconds from a kill or take until it may spawn again.
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    bool DebugVal = false;
    PrefabDistribution Distribution;  ///< When it has entries, it chooses `ObjectPrefab`.

    bool isTaken = false;  ///< Its collectible is gone for good.

    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }
    void SetIsTaken(bool taken) { isTaken = taken; }

    void OnCreate() override;
    void OnEnable() override;

protected:
    /// Whether its object may appear now. One that cannot waits, and comes as soon as it may.
    virtual bool RoomToSpawn() const { return true; }

    engine::Ref<engine::Node> controlledObject;
    float lostControllTime = 0;  ///< Game time.
    bool firstEnable = true;

private:
    void Spawn();
    engine::Routine SpawnOnceThereIsRoom();
    void SetUpNpc();
    void PlaceAdditionalAmmo();

    int ammoCount = 0;
    AmmoTypes ammoType{};
    bool weaponChecked = false;
    engine::TaskId waitingForRoom{};
};

}  // namespace game
