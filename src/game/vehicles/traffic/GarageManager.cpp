/*
 * Parks the player's chosen vehicle and replaces the old one once the garage is clear.
 * `SetVehicle` stores the choice and hands its template to the sensor, which spawns it at once or
 * leaves a request that `SlowUpdate` retries every second. The trigger callbacks supply the facts
 * for that decision: `enteredVehicles` lists the vehicles inside, and `garageOccupied` tells of
 * anyone else.
 */
#include "game/vehicles/traffic/GarageManager.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/items/GameItemVehicle.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleParts.h"

using namespace engine;

namespace game {

namespace {

constexpr char VehicleKey[] = "MainVehicle";
constexpr float RetryPeriod = 1;  // Seconds.

bool HeroIsIn(Ref<DrivableVehicle> vehicle) {
    const auto interactions = PlayerInteractionsManager::Instance();
    return interactions->inVehicle && interactions->LastDrivableVehicle == vehicle;
}

Ref<DrivableVehicle> VehicleOf(Ref<Collider> collider) {
    return collider->GetNode()->Get<VehicleSource>() ? collider->GetNode()->GetInParents<DrivableVehicle>() : nullptr;
}

}  // namespace

void GarageSensor::OnEnable() {
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, RetryPeriod);
    // `OnDisable` drops the request but not the template, so an interrupted swap is taken up again
    // here.
    if (newVehicle) SpawnNewVehicle(newVehicle);
}

void GarageSensor::SpawnNewVehicle(Ref<Node> prefab) {
    newVehicle = prefab;
    if (CheckSpawnAvaible()) {
        GarageRespawner->SetNewObject(prefab, RespawnedObjectType::None, !spawnRequest);
        newVehicle = nullptr;
        spawnRequest = false;
    } else {
        GarageRespawner->ObjectPrefab = prefab;
        spawnRequest = IsLive();
    }
}

bool GarageSensor::CheckSpawnAvaible() {
    if (const Ref<Node> kept = GarageRespawner->GetControlledObject()) {
        const auto vehicle = kept->Get<DrivableVehicle>();
        // The respawner's present vehicle blocks the swap while the hero sits in it or while it is
        // outside the garage.
        if (HeroIsIn(vehicle) || !Contains(enteredVehicles, vehicle)) return false;
    }
    // Checked before anything is removed, so a bystander does not cost the garage its old vehicle.
    if (garageOccupied) return false;
    // Walks over a copy, because each return to the pool fires the hook from `OnTriggerEnter`,
    // which erases from the list itself.
    for (const auto& vehicle : std::vector(enteredVehicles)) {
        if (vehicle && !HeroIsIn(vehicle)) PoolManager::Instance()->ReturnToPool(vehicle->GetNode());
    }
    std::erase(enteredVehicles, nullptr);
    return enteredVehicles.empty();
}

void GarageSensor::SlowUpdate() {
    if (spawnRequest) SpawnNewVehicle(newVehicle);
    // Cleared after the try, not before: `OnTriggerStay` then has a whole period to set it again.
    // Cleared first, it would make each retry find nobody inside.
    garageOccupied = false;
}

void GarageSensor::OnTriggerEnter(Ref<Collider> other) {
    const auto vehicle = VehicleOf(other);
    if (!vehicle || Contains(enteredVehicles, vehicle)) return;
    enteredVehicles.push_back(vehicle);
    // A vehicle that vanishes reports no exit.
    PoolManager::Instance()->AddBeforeReturnEvent(vehicle->GetNode(), [self = Ref(this), vehicle](Ref<Node>) {
        if (self) RemoveFirst(self->enteredVehicles, vehicle);
    });
}

void GarageSensor::OnTriggerStay(Ref<Collider> other) {
    // A vehicle's other colliders are no person either.
    if (!other->GetNode()->GetInParents<DrivableVehicle>()) garageOccupied = true;
}

void GarageSensor::OnTriggerExit(Ref<Collider> other) {
    if (const auto vehicle = VehicleOf(other)) RemoveFirst(enteredVehicles, vehicle);
}

Ref<GarageManager> GarageManager::Instance() { return SceneInstance<GarageManager>::GetOrFind(); }

void GarageManager::SetVehicle(Ref<GameItemVehicle> item) {
    if (item->VehiclePrefab == MainRespawner->ObjectPrefab) return;
    BaseProfile::StoreValue(item->ID, VehicleKey);
    GarageSensor->SpawnNewVehicle(item->VehiclePrefab);
}

void GarageManager::ResetVehicle() {
    // With nothing stored the ID is 0, and unless that belongs to a vehicle item the garage is
    // left as it is.
    if (const auto item = ItemsManager::Find(BaseProfile::ResolveValue(VehicleKey, 0)).As<GameItemVehicle>()) {
        MainRespawner->SetNewObject(item->VehiclePrefab, RespawnedObjectType::None, true);
    }
}

}  // namespace game
