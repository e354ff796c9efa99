#include "game/npc/controllers/NPCSensor.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/npc/DriverStatus.h"
#include "game/player/HitEntity.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

using namespace engine;

namespace game {

namespace {

Ref<HitEntity> EntityAbove(Ref<Collider> collider) {
    return WholeEntity(collider->GetNode()->GetInParents<HitEntity>());
}

}  // namespace

void NPCSensor::OnTriggerEnter(Ref<Collider> other) {
    if (!SmartNpcController->IsInited) return;
    if (DebugLog) Log::Info("Sensed {}", other->GetNode()->Name());
    SmartNpcController->AddTarget(EntityAbove(other));

    const auto vehicle = other->GetNode()->GetInParents<DrivableVehicle>();
    if (!vehicle) return;
    if (vehicle->CurrentDriver && vehicle->DriverIsVulnerable()) {
        SmartNpcController->AddTarget(vehicle->CurrentDriver, true);
    } else if (vehicle->CurrentDriver) {
        SmartNpcController->AddTarget(vehicle->GetVehicleStatus());
    }
    if (SmartNpcController->VehiclesAsTargets) SmartNpcController->AddTarget(vehicle->GetVehicleStatus(), true);
}

void NPCSensor::OnTriggerExit(Ref<Collider> other) { SmartNpcController->RemoveTarget(EntityAbove(other), true); }

void SmartHumanoidCollisionTrigger::OnTriggerStay(Ref<Collider>) { HumanoidController->UpdateSensorInfo(SensorType); }

}  // namespace game
