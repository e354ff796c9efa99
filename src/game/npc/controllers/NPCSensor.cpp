/*
 * Finds what has come near a fighting NPC by comparing the colliders in a sphere with those
 * remembered from the last look. Refresh reports departures, then arrivals, and Entered and Left
 * turn these into targets added or removed. The obstacle triggers below keep no memory and pass
 * each contact straight to the controller.
 */
#include "game/npc/controllers/NPCSensor.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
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

bool SeesInside(const std::vector<Ref<Collider>>& colliders, const Ref<Collider>& collider) {
    return std::ranges::find(colliders, collider) != colliders.end();
}

}  // namespace

void NPCSensor::Refresh() {
    if (!SmartNpcController->IsInited) return;
    const std::vector<Ref<Collider>> now = Physics::OverlapSphere(GetNode()->Position(), Radius, {SensedLayers, false});

    // Those gone first, as a trigger would report them, and then the newcomers in the order in which they were found.
    const std::vector<Ref<Collider>> before = std::exchange(sensed, {});
    // Rebuilds the list in its old order. A reference that has become empty is dropped without a
    // report, as it has no node left from which to find an entity.
    for (const auto& collider : before) {
        if (collider && SeesInside(now, collider)) {
            sensed.push_back(collider);
        } else if (collider) {
            Left(collider);
        }
    }
    for (const auto& collider : now) {
        // Searches the list as it grows, so a collider is reported once, on the look that first
        // finds it.
        if (SeesInside(sensed, collider)) continue;
        sensed.push_back(collider);
        Entered(collider);
    }
}

void NPCSensor::Entered(Ref<Collider> other) {
    if (DebugLog) Log::Info("Sensed {}", other->GetNode()->Name());
    SmartNpcController->AddTarget(EntityAbove(other));

    const auto vehicle = other->GetNode()->GetInParents<DrivableVehicle>();
    if (!vehicle) return;
    // A driver who can be hurt is a target himself; one who can't is fought through his vehicle's
    // status. An empty vehicle counts only when the controller takes vehicles as targets.
    if (vehicle->CurrentDriver && vehicle->DriverIsVulnerable()) {
        SmartNpcController->AddTarget(vehicle->CurrentDriver, true);
    } else if (vehicle->CurrentDriver) {
        SmartNpcController->AddTarget(vehicle->GetVehicleStatus());
    }
    if (SmartNpcController->VehiclesAsTargets) SmartNpcController->AddTarget(vehicle->GetVehicleStatus(), true);
}

void NPCSensor::Left(Ref<Collider> other) { SmartNpcController->RemoveTarget(EntityAbove(other), true); }

void SmartHumanoidCollisionTrigger::OnTriggerStay(Ref<Collider> other) {
    HumanoidController->UpdateSensorInfo(SensorType, other);
}

}  // namespace game
