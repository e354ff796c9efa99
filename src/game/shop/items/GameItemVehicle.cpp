/*
 * Keeps the best top speed and acceleration among the vehicles taken in so far. Each `Init` raises
 * the shared records where its vehicle beats them, so the two getters give final figures only
 * after the last `Init`, and 0 before the first.
 */
#include "game/shop/items/GameItemVehicle.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Node.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

struct VehicleRecords {
    float MaxSpeed = 0;
    float MaxAcceleration = 0;
};

}  // namespace

float GameItemVehicle::MaxSpeed() { return ProcessState<VehicleRecords>().MaxSpeed; }

float GameItemVehicle::MaxAcceleration() { return ProcessState<VehicleRecords>().MaxAcceleration; }

void GameItemVehicle::Init() {
    const auto vehicle = VehiclePrefab ? VehiclePrefab->Get<DrivableVehicle>() : nullptr;
    // An item without a drivable prefab leaves the records alone.
    if (!vehicle) return;
    auto& [maxSpeed, maxAcceleration] = ProcessState<VehicleRecords>();
    maxSpeed = std::max(maxSpeed, vehicle->MaxSpeed);
    maxAcceleration = std::max(maxAcceleration, vehicle->Acceleration);
}

bool GameItemVehicle::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, VehiclePrefab);
}

}  // namespace game
