/*
 * Seats a posed figure with a hit-box in a traffic car and swaps it for a pooled NPC when it has
 * to leave. There are two ways out: `InitOutOfVehicle` runs the `GetOut` routine, which carries
 * the NPC along as a ghost on the car during the animation and then lands it, while `DropRagdoll`
 * throws it out in one step. Both fetch the NPC through `TakeNpc`, which clears `driverOnVehicle`,
 * so once it has run neither exit can start until `InitDriver` seats a driver again. Both finish
 * in `Leave`. What was borrowed goes back in `DeInitDriver`, which also runs when the pool takes
 * this node.
 */
#include "game/vehicles/traffic/DummyDriver.h"

#include "engine/physics/Physics.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float CorpseFallAnimationLength = 1.7f;  // Seconds.
constexpr float DropForce = 20'000;                // Newtons.

// Indices into a vehicle's `EnterFromPositions`
constexpr std::size_t OwnDoor = 0;
constexpr std::size_t FarSide = 1;
constexpr std::size_t PulledOutSpot = 2;
constexpr std::size_t CorpseSpot = 4;

bool IsPlayers(Ref<HitEntity> entity) { return entity && entity->Faction == Faction::Player; }

// The push scales with the length of `direction`: a unit vector gives the full 20,000 newtons, one
// of length 0.5 half of that. A ragdoll without hips just falls.
void ThrowAsRagdoll(HumanoidStatusNPC& status, bool canWakeUp, Vec3 direction) {
    status.ReplaceOnRagdoll(canWakeUp);
    if (const Ref<Node> hips = status.GetRagdollHips()) hips->Get<RigidBody>()->AddForce(direction * DropForce);
}

}  // namespace

void DummyDriver::CopyTransformRecurse(Ref<Node> source, Ref<Node> target) {
    target->SetLocalPose(source->LocalPosition(), source->LocalRotation());
    target->SetLocalScale(source->LocalScale());
    for (const Ref<Node>& child : source->Children()) {
        // A child without a namesake is skipped with everything below it, so the two trees need
        // not match.
        if (const Ref<Node> twin = target->Find(child->Name())) CopyTransformRecurse(child, twin);
    }
}

void DummyDriver::InitDriver(Ref<DrivableVehicle> car) {
    if (!DriverModel) return;
    const auto pools = PoolManager::Instance();
    localDrivableVehicle = car;
    driverOnVehicle = true;
    DriverDead = false;
    // The return hook is added together with the figure, so seating a driver whose figure is still
    // there does not add a second one.
    if (!initedDriverModel) {
        initedDriverModel = pools->GetFromPool(DriverModel, car->GetNode()->Position(), car->GetNode()->Rotation());
        initedDriverModel->SetParent(GetNode());
        pools->AddBeforeReturnEvent(GetNode(), [self = Ref(this)](Ref<Node>) { self->DeInitDriver(); });
    }
    // Needs both the car and the figure: the box takes its pose from the first and hangs on the
    // hips of the second.
    if (!DriverStatus) AttachHitBox();
    DriverStatus->Init(GetNode(), car->DriverIsVulnerable());
    car->SetDummyDriver(this);
    // The figure's root takes the skeleton's local pose too, which replaces the car's pose that it
    // was fetched with.
    CopyTransformRecurse(car->VehicleSpecificPrefab->Skeleton, initedDriverModel);
}

void DummyDriver::AttachHitBox() {
    const VehicleSpecific& details = *localDrivableVehicle->VehicleSpecificPrefab;
    const Ref<Node> box = PoolManager::Instance()->GetFromPool(DriverVehStatusPrefab);
    box->SetParent(initedDriverModel->Find("metarig/hips"));
    box->SetLocalPose(details.DriverStatusPosition, FromEuler(details.DriverStatusRotation));
    DriverStatus = box->Get<game::DriverStatus>();
    // Whoever returns the box, the pointer is cleared here, so `ReturnFigure` cannot return it a
    // second time.
    PoolManager::Instance()->AddBeforeReturnEvent(box, [self = Ref(this)](Ref<Node>) {
        if (self) self->DriverStatus = nullptr;
    });
}

// The box goes first, because it hangs under the figure and would otherwise go into the pool with
// it. Calling this again does nothing.
void DummyDriver::ReturnFigure() {
    if (DriverStatus) PoolManager::Instance()->ReturnToPool(DriverStatus->GetNode());
    if (initedDriverModel) PoolManager::Instance()->ReturnToPool(std::exchange(initedDriverModel, nullptr));
}

void DummyDriver::DeInitDriver() {
    ReturnFigure();
    // The car is going while its driver is still climbing out.
    if (initedStatusNpc) PoolManager::Instance()->ReturnToPool(initedStatusNpc->GetNode());
    driverOnVehicle = false;
    localDrivableVehicle = nullptr;
    // Listeners belong to one driver. Left in place, they would hear of the next one's exit when
    // this node is reused.
    DummyExitEvent.Clear();
}

// Needs `localDrivableVehicle`, so it has to run before `DeInitDriver` forgets the car.
void DummyDriver::DeInitTrafficDriver() {
    const auto driver = localDrivableVehicle->GetNode()->GetInChildren<TrafficDriver>();
    if (driver) PoolManager::Instance()->ReturnToPool(driver->GetNode());
}

void DummyDriver::DriverDie() {
    if (!HaveDriver()) return;
    const Ref<DrivableVehicle> car = localDrivableVehicle;
    if (const Ref<Node> slumped = car->VehicleSpecificPrefab->SkeletonDead)
        CopyTransformRecurse(slumped, initedDriverModel);
    // Set before the autopilot is told, so that an exit begun from there already counts as a dead
    // driver's, with zero health and a ragdoll at the end.
    DriverDead = true;
    DeInitTrafficDriver();
    if (const auto autopilot = car->GetNode()->GetInChildren<Autopilot>()) autopilot->DropPassangers();
    car->StopVehicle();
}

// Must run while the figure is still there, since the NPC takes over its pose. `HaveDriver` stays
// true afterwards; only `IsSeated` turns false.
Ref<BaseNPC> DummyDriver::TakeNpc() {
    driverOnVehicle = false;
    const Ref<Node> body =
        PoolManager::Instance()->GetFromPool(DriverNPC, initedDriverModel->Position(), initedDriverModel->Rotation());
    const auto npc = body->Get<BaseNPC>();
    if (npc->WaterSensor) npc->WaterSensor->Reset();
    // Wounds carry over: a driver shot down to 40 in the seat steps out with 40. One that is dead
    // or has lost its hit-box starts at 0.
    npc->StatusNpc->Health.Current = DriverStatus && !DriverDead ? DriverStatus->Health.Current : 0;
    if (!DriverDead) TrafficManager::Instance()->CountAsPedestrian(body);
    return npc;
}

void DummyDriver::InitOutOfVehicle(bool force, Ref<HitEntity> disturber, bool isReplaceOnRagdoll, bool farSide) {
    if (IsSeated()) StartRoutine(GetOut(force, disturber, isReplaceOnRagdoll, farSide));
}

Routine DummyDriver::GetOut(bool force, Ref<HitEntity> disturber, bool asRagdoll, bool farSide) {
    // Kept in a local because `DeInitDriver` may clear the field during one of the waits below.
    const Ref<DrivableVehicle> car = localDrivableVehicle;
    if (!car->controller) car->GetVehicleStatus()->Faction = Faction::NoneFaction;
    const Ref<BaseNPC> npc = TakeNpc();
    if (!DriverDead) {
        PoolManager::Instance()->AddBeforeReturnEvent(npc->GetNode(), [npc](Ref<Node>) {
            if (npc->WaterSensor) npc->WaterSensor->Reset();
        });
    }
    HoldNpc(npc);
    heldController->AnimationController->StartInCar(car->GetVehicleType(), force, DriverDead);
    // The figure is still in the car during this wait, so `DriverDie` can still strike.
    // `DriverDead` is read afresh below, and such a death still ends in a ragdoll.
    co_await EndOfFrame();

    // From here on the NPC may go back to its pool at any wait, and then it is no longer held.
    if (initedStatusNpc) {
        heldController->WeaponController->HideWeapon();
        heldController->GetNode()->SetActive(false);
        const auto& spots = car->VehiclePoints.EnterFromPositions;
        // Force outranks death, and death outranks the far side. A car with three spots has no
        // index 4, so its corpse comes out at spot 0. With no spots at all, the NPC stays where
        // the figure sat.
        const std::size_t index = force ? PulledOutSpot : DriverDead ? CorpseSpot : farSide ? FarSide : OwnDoor;
        if (!spots.empty()) {
            const Ref<Node> spot = spots[index < spots.size() ? index : OwnDoor];
            npc->GetNode()->SetPose(spot->Position(), spot->Rotation());
        }
    }
    // Done even if the NPC has vanished meanwhile, or the figure would stay in the seat during the
    // next wait.
    ReturnFigure();
    // Here death outranks force, unlike in the choice of the spot: a corpse that is pulled out is
    // placed at spot 2 but waits 1.7 seconds.
    co_await Seconds(DriverDead ? CorpseFallAnimationLength
                     : force    ? car->VehicleSpecificPrefab->forceGetOutAnimationLength
                                : getOutAnimationLength);

    if (initedStatusNpc) {
        // Must come before `Leave`: as long as `initedStatusNpc` is set, `DeInitDriver` would send
        // the NPC back to its pool.
        ReleaseNpc();
        LandNpc(npc, asRagdoll);
        // A corpse's alarm would stir the corpse itself.
        if (disturber && !DriverDead) {
            npc->StatusNpc->OnStatusAlarm(disturber);
            if (const auto fighter = npc->CurrentController().As<SmartHumanoidController>())
                fighter->AddPersonalTarget(disturber);
        }
    }
    if (force && IsPlayers(disturber)) FactionsManager::Instance()->CommitedACrime();
    // The event is detached before it is raised, so a listener may cause it to be cleared without
    // disturbing the round. It has to precede `Leave`, whose cleanup empties the event.
    std::exchange(DummyExitEvent, {}).Raise();
    Leave();
}

void DummyDriver::HoldNpc(Ref<BaseNPC> npc) {
    const Ref<Node> body = npc->GetNode();
    initedStatusNpc = npc->StatusNpc.As<HumanoidStatusNPC>();
    heldController = npc->Provoke();
    npc->NPCRigidbody->SetKinematic(true);
    heldColliders = body->GetAllInChildren<Collider>();
    // Only the solid colliders are remembered. Otherwise `ReleaseNpc` would make the NPC's own
    // triggers solid as well.
    std::erase_if(heldColliders, [](const Ref<Collider>& collider) { return collider->IsTrigger(); });
    for (const Ref<Collider>& collider : heldColliders) collider->SetTrigger(true);
    body->SetParent(localDrivableVehicle->GetNode());
    // An NPC that returns to its pool halfway must be let go first, or its next user would get it
    // kinematic and without solid colliders. The comparison keeps the hook idle once the hold has
    // ended or another NPC is held.
    PoolManager::Instance()->AddBeforeReturnEvent(body, [self = Ref(this), status = initedStatusNpc](Ref<Node>) {
        if (self && self->initedStatusNpc == status) self->ReleaseNpc();
    });
}

// Needs a held NPC, which both callers check. The fields are emptied on the way, so the pool hook
// does not release it again.
void DummyDriver::ReleaseNpc() {
    const Ref<BaseNPC> npc = std::exchange(initedStatusNpc, nullptr)->BaseNPC;
    // If the NPC has changed its controller since, the old one is left switched off.
    if (const auto controller = std::exchange(heldController, nullptr); controller == npc->CurrentController()) {
        controller->GetNode()->SetActive(true);
        controller->WeaponController->ShowWeapon();
    }
    npc->GetNode()->SetParent({});
    for (const Ref<Collider>& collider : std::exchange(heldColliders, {})) {
        if (collider) collider->SetTrigger(false);
    }
    npc->NPCRigidbody->SetKinematic(false);
}

void DummyDriver::LandNpc(Ref<BaseNPC> npc, bool asRagdoll) const {
    const auto status = npc->StatusNpc.As<HumanoidStatusNPC>();
    // A dead driver becomes a ragdoll that cannot wake up, whatever `asRagdoll` says.
    if (DriverDead) {
        status->ReplaceOnRagdoll(false);
        return;
    }
    npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    if (const auto fighter = npc->CurrentController().As<SmartHumanoidController>()) fighter->InitBackToDummyLogic();
    if (asRagdoll) {
        ThrowAsRagdoll(*status, true, -GetNode()->Forward());
    } else {
        // Only the heading is kept, so that the NPC stands upright beside a tilted car: a pitch of
        // 20 and a heading of 90 become 0 and 90.
        npc->GetNode()->SetEuler({0, npc->GetNode()->Euler().y, 0});
    }
}

void DummyDriver::DropRagdoll(Ref<HitEntity> disturber, Vec3 direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
    if (!IsSeated()) return;
    const Ref<BaseNPC> npc = TakeNpc();
    const auto status = npc->StatusNpc.As<HumanoidStatusNPC>();
    npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    if (const auto fighter = disturber ? npc->Provoke() : nullptr) fighter->AddPersonalTarget(disturber);
    // With the player as disturber exactly one of these two applies: an attack if the victim can
    // wake up, a crime if it cannot.
    if (IsPlayers(disturber) && canWakeUp) FactionsManager::Instance()->PlayerAttackHuman(status);
    if (IsPlayers(disturber) && !canWakeUp) FactionsManager::Instance()->CommitedACrime();

    // Only the bones: the NPC's body already stands where the figure does.
    const Ref<Node> seated = localDrivableVehicle->VehicleSpecificPrefab->Skeleton->Find("metarig");
    CopyTransformRecurse(seated, npc->GetNode()->FindDescendant("metarig"));
    status->IsInWater = isOnWater;
    status->LastWaterHeight = waterHight;
    ThrowAsRagdoll(*status, canWakeUp, direction);
    // This NPC was not held, so the cleanup leaves it alone and returns only the figure and its
    // box.
    Leave();
}

void DummyDriver::Leave() {
    // The car may have gone during a wait of `GetOut`, and then `DeInitDriver` has already done
    // the work.
    if (!localDrivableVehicle) return;
    DeInitTrafficDriver();
    localDrivableVehicle->StopVehicle();
    // If the pool does not take the node, the cleanup is done directly here.
    if (!PoolManager::Instance()->ReturnToPool(GetNode())) DeInitDriver();
}

}  // namespace game
