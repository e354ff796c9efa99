/*
 * Takes one object from a pool when the node is enabled, and decides at later enables whether it
 * is time for another. Spawn hangs a hook on the object that lets go of it on its return and
 * restarts the clock only after a kill or a take. No timer runs between enables, so an overdue
 * respawn waits for the next one.
 */
#include "game/world/pickups/ObjectRespawner.h"

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HitEntity.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/world/pickups/PickUp.h"

using namespace engine;

namespace game {

namespace {

constexpr float RespawnSlack = 1;  // Seconds by which a respawn may come early.
constexpr int MaxExtraAmmo = 3;
constexpr float ExtraAmmoRadius = 0.5f;  // Metres.
constexpr float RoomCheckPeriod = 1;     // Seconds.

}  // namespace

void ObjectRespawner::OnCreate() {
    if (!Distribution.Chances.empty()) ObjectPrefab = Distribution.GetRandomPrefab();
    if (GetNode()->ChildCount() > 0) DestroyNow(GetNode()->Child(0));
    // Backdated by a full RespawnTime, so the first enable finds the wait already over.
    lostControllTime = Time::Now() - RespawnTime;
    if (ObjectPrefab && ObjectPrefab->Get<CollectionPickup>()) {
        SetCollectionRespawner();
        if (DebugVal) Log::Info("isTaken = {}", isTaken);
    }
}

void ObjectRespawner::OnEnable() {
    const bool collectible = ObjectType == RespawnedObjectType::CollectionItem;
    if (!ObjectPrefab || (collectible && isTaken)) return;
    // With RespawnTime 60 and a kill at 100 s, an enable at 159 s may spawn (159 + 1 >= 100 + 60),
    // but one at 150 s may not.
    if (!controlledObject && Time::Now() + RespawnSlack >= lostControllTime + RespawnTime) {
        if (RoomToSpawn()) {
            Spawn();
        } else {
            StopRoutine(waitingForRoom);
            waitingForRoom = StartRoutine(SpawnOnceThereIsRoom());
        }
    }
    if (controlledObject) {
        controlledObject->SetParent(GetNode()->Parent());
        controlledObject->SetActive(true);
    }
    if (collectible) CollectionPickUpsManager::Instance()->OnPickupCreate(this, controlledObject);
    if (DebugVal) {
        Log::Info("controlledObject = {}", controlledObject ? controlledObject->Name() : "");
        Log::Info("respawner = {}", GetNode()->Name());
    }
    firstEnable = false;
}

Routine ObjectRespawner::SpawnOnceThereIsRoom() {
    do co_await Seconds(RoomCheckPeriod);
    while (!RoomToSpawn());
    // An enable that found room in the meantime has spawned already without stopping this routine.
    if (controlledObject) co_return;
    Spawn();
    controlledObject->SetParent(GetNode()->Parent());
    controlledObject->SetActive(true);
}

void ObjectRespawner::Spawn() {
    const auto pools = PoolManager::Instance();
    controlledObject = pools->GetFromPool(ObjectPrefab, GetNode()->Position(), GetNode()->Rotation());
    PlaceAdditionalAmmo();

    Ref<HitEntity> entity;
    Ref<PickUp> pickup;
    if (ObjectType == RespawnedObjectType::Entity) {
        entity = controlledObject->GetInChildren<HitEntity>(Inactive::Include);
        SetUpNpc();
    } else if ((pickup = controlledObject->Get<PickUp>())) {
        // A reused pickup may still carry the mark of its last take, which the hook below would
        // count as a new one.
        PickUpManager::Instance()->ClearTakenMark(pickup);
    }
    pools->AddBeforeReturnEvent(controlledObject, [self = Ref(this), entity, pickup](Ref<Node> returned) {
        if (!self) return;
        const bool taken = pickup && PickUpManager::Instance()->PickupWasTaked(pickup);
        const bool killed = entity && EntityManager::Instance()->EntityWasKilled(entity);
        // An object that went back for another reason, such as leaving the active sector, leaves
        // the clock alone, so the next enable can replace it.
        if (taken || killed) self->lostControllTime = Time::Now();
        if (self->controlledObject == returned) self->controlledObject = nullptr;
    });
}

void ObjectRespawner::SetUpNpc() {
    using Kind = BaseNPC::NPCControllerType;
    const auto npc = controlledObject->Get<BaseNPC>();
    if (!npc) return;
    npc->QuietControllerType = Kind::Simple;
    const auto fighter =
        npc->ChangeController(SpawnGuardNpc ? Kind::Smart : Kind::Simple).As<SmartHumanoidController>();
    if (!fighter) return;
    if (!SpawnGuardNpc) fighter->InitBackToDummyLogic();
    fighter->IsManiac = SpawnManiacNpc || SpawnGuardNpc;
}

void ObjectRespawner::PlaceAdditionalAmmo() {
    const auto pickup = controlledObject->Get<WeaponPickup>();
    if (!pickup) return;
    // Spawns within the first enable get no ammunition, as OnEnable clears firstEnable at its end.
    // The count is rolled once and reused by later spawns; it stays 0 for a weapon without
    // ammunition.
    if (!firstEnable && !weaponChecked) {
        const auto item = ItemsManager::Find(pickup->GameItemWeaponId).As<GameItemWeapon>();
        ammoType = item ? item->Weapon->AmmoType : AmmoTypes::None;
        if (ammoType != AmmoTypes::None) ammoCount = Random().Int(1, MaxExtraAmmo + 1);
        weaponChecked = true;
    }
    for (int i = 0; i < ammoCount; ++i) {
        // Spaces the ammunition evenly on a circle: a count of 2 gives 0 and 180 degrees, that is,
        // 0.5 m to either side along x.
        const float angle = 2 * Pi * float(i) / float(ammoCount);
        const Vec3 offset = Vec3(std::cos(angle), 0, std::sin(angle)) * ExtraAmmoRadius;
        PickUpManager::Instance()->GenerateBulletsOnPoint(GetNode()->Position() + offset, ammoType);
    }
}

}  // namespace game
