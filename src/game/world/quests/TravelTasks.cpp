/*
 * Tasks that send the hero to a place or into a vehicle. TaskStart takes a point from the pool,
 * PlacePoint ties it to the task, and the hub's events then come back to the task, which moves on,
 * or moves back when the hero loses his vehicle. Since point events carry the task they belong to,
 * each handler compares it with itself first.
 */
#include "game/world/quests/TravelTasks.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/QwestPoints.h"

using namespace engine;

namespace game {

namespace {

bool HeroIsDriving() { return PlayerInteractionsManager::Instance()->IsDrivingAVehicle(); }

/// Waits until the hero is clear of it: he is still being unseated when the tasks hear that he got out.
Routine TakeAway(Ref<Node> vehicle) {
    const auto heroes = PlayerManager::Instance();
    // Waits at least one frame before the first test. The vehicle may vanish during any wait,
    // hence the repeated null checks.
    do {
        co_await EndOfFrame();
    } while (vehicle && (heroes->IsGettingInOrOut() || heroes->Player->GetNode()->IsWithin(vehicle)));
    if (vehicle && !PoolManager::Instance()->ReturnToPool(vehicle)) Destroy(vehicle);
}

}  // namespace

void PointTask::PlacePoint(Ref<TaskPoint> taken) {
    const Ref<Node> node = taken->GetNode();
    // Runs whoever returns the point, so the node goes back to the pool without a task, and the
    // task does not keep pointing at a node that others may reuse.
    PoolManager::Instance()->AddBeforeReturnEvent(node, [self = Ref(this), taken](Ref<Node>) {
        taken->Task = nullptr;
        // A chain that loops may have given the task a new point by now.
        if (!self || self->point != taken) return;
        self->point = nullptr;
        self->Target = nullptr;
    });
    taken->Task = this;
    node->SetParent(GameEventManager::Instance()->GetNode());
    node->SetPosition(PointPosition);
    point = taken;
    Target = node;
}

void PointTask::Finished() {
    // The callback set in PlacePoint clears point during this call.
    if (point) PoolManager::Instance()->ReturnToPool(point->GetNode());
    BaseTask::Finished();
}

void ReachPointTask::TaskStart() {
    BaseTask::TaskStart();
    PlacePoint(PoolManager::Instance()->GetFromPool(GameEventManager::Instance()->QwestPointPrefab));
    // Has to follow PlacePoint, which sets Target. An additional radius of 0 gives scale 1, and 2
    // gives scale 3.
    Target->SetLocalScale(Vec3(AdditionalPointRadius + 1));
}

void ReachPointTask::PointReachedEvent(Vec3, Ref<BaseTask> task) {
    if (task != this) return;
    // Finished returns any point still held, so forgetting it here keeps it from being returned
    // twice: QwestPoint does that itself after this event.
    point = nullptr;  // It returns itself.
    MoveOn();
}

bool VehicleRequirement::ModelMatches(const DrivableVehicle& vehicle) const {
    return SpecificVehicleName == VehicleList::None || SpecificVehicleName == vehicle.ModelName();
}

bool VehicleRequirement::Matches(const DrivableVehicle& vehicle) const {
    // Both conditions must hold; None and Any each switch off their own half.
    return ModelMatches(vehicle) && (VehicleType == game::VehicleType::Any || VehicleType == vehicle.GetVehicleType());
}

void StealAVehicleTask::GetIntoVehicleEvent(Ref<DrivableVehicle> vehicle) {
    if (Matches(*vehicle)) MoveOn();
}

void DriveToPointTask::PlaceVehiclePoint() {
    const auto taken = PoolManager::Instance()->GetFromPool(GameEventManager::Instance()->QwestVehiclePointPrefab);
    taken->SetRadius(PointRadius);
    PlacePoint(taken);
}

void DriveToPointTask::TaskStart() {
    if (!HeroIsDriving()) return MoveBack();
    BaseTask::TaskStart();
    PlaceVehiclePoint();
}

void DriveToPointTask::PointReachedByVehicleEvent(Vec3, Ref<BaseTask> task, Ref<DrivableVehicle> vehicle) {
    if (task == this && Matches(*vehicle)) MoveOn();
}

void LeaveACarAtPointTask::TaskStart() {
    BaseTask::TaskStart();
    if (!HeroIsDriving()) return MoveBack();
    PlaceVehiclePoint();
}

void LeaveACarAtPointTask::PointReachedByVehicleEvent(Vec3, Ref<BaseTask> task, Ref<DrivableVehicle> vehicle) {
    // Arriving only starts the dialogue. The task moves on when the hero gets out.
    if (task == this && ModelMatches(*vehicle)) StartDialog(AtPointDialog);
}

void LeaveACarAtPointTask::GetOutVehicleEvent(Ref<DrivableVehicle> vehicle) {
    // Measured from the vehicle's body to PointPosition, regardless of the trigger's radius: with
    // a Range of 10, leaving it at 9.9 metres counts and at 10 moves the task back.
    const bool inRange = Distance(vehicle->MainRigidbody()->GetNode()->Position(), PointPosition) < Range;
    if (!inRange || !Matches(*vehicle)) return MoveBack();
    if (!PlayerManager::Instance()->Player->IsTransformer) {
        // The hub runs the wait, so the task can move on at once.
        GameEventManager::Instance()->StartRoutine(TakeAway(vehicle->GetNode()));
    }
    MoveOn();
}

}  // namespace game
