#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

class ControlableObjectRespawner;
class DrivableVehicle;
class GameItemVehicle;

/// The garage's trigger. It swaps the parked vehicle as soon as that harms no one.
/// It must see nothing but people and the vehicles' source boxes.
class GarageSensor : public engine::Component {
public:
    engine::Ref<ControlableObjectRespawner> GarageRespawner;

    /// Parks this template's vehicle now, or as soon as the garage is clear.
    void SpawnNewVehicle(engine::Ref<engine::Node> prefab);
    /// Clears out the vehicles that can go, and tells whether the garage is empty then.
    bool CheckSpawnAvaible();

    void OnEnable() override;
    void OnDisable() override { spawnRequest = false; }
    void OnStep() override { slowUpdateProc.ProceedOnFixedUpdate(); }
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

private:
    void SlowUpdate();

    std::vector<engine::Ref<DrivableVehicle>> enteredVehicles;
    engine::Ref<engine::Node> newVehicle;  ///< The template that waits to be parked.
    SlowUpdateProc slowUpdateProc;
    bool garageOccupied = false;
    bool spawnRequest = false;
};

/// Remembers the player's chosen vehicle, and keeps it parked in the garage.
class GarageManager : public engine::Component {
public:
    engine::Ref<ControlableObjectRespawner> MainRespawner;
    engine::Ref<game::GarageSensor> GarageSensor;

    /// Empty when the scene has none.
    static engine::Ref<GarageManager> Instance();

    void SetVehicle(engine::Ref<GameItemVehicle> item);
    /// Parks the stored one.
    void ResetVehicle();

    void OnStart() override { ResetVehicle(); }
};

}  // namespace game
