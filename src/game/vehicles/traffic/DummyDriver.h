#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/npc/DriverStatus.h"

namespace game {

class BaseNPC;
class DrivableVehicle;
class HumanoidStatusNPC;
class SmartHumanoidController;

/// The driver of a traffic car: a posed figure with a hit-box. Only to leave the car does it become a real NPC.
class DummyDriver : public engine::Component {
public:
    // Templates
    engine::Ref<engine::Node> DriverModel;  ///< The figure, with its hips at "metarig/hips".
    engine::Ref<engine::Node> DriverNPC;
    engine::Ref<engine::Node> DriverVehStatusPrefab;
    float getOutAnimationLength = 2.8f;  ///< Seconds.

    bool DriverDead = false;
    engine::Ref<game::DriverStatus> DriverStatus;  ///< The hit-box, for as long as it is this driver's.
    engine::Event<> DummyExitEvent;                ///< Once, when it has got out.

    /// Seats it in the car, under which it already hangs.
    void InitDriver(engine::Ref<DrivableVehicle> car);
    /// Hands back all that it has borrowed, as it does when it returns to its pool.
    void DeInitDriver();
    void DeInitTrafficDriver();
    /// The figure is in the car, though perhaps about to leave.
    bool HaveDriver() const { return bool(initedDriverModel); }
    bool IsSeated() const { return HaveDriver() && driverOnVehicle; }
    /// The NPC that is climbing out.
    engine::Ref<HumanoidStatusNPC> InitedStatusNPC() const { return initedStatusNpc; }

    /// It slumps in its seat, and the car stops.
    void DriverDie();
    /// It climbs out, or with `force` is pulled out, and then turns on the disturber if there is one. With `farSide`
    /// it leaves by the far side of the car, as when its own door is blocked.
    void InitOutOfVehicle(bool force, engine::Ref<HitEntity> disturber, bool isReplaceOnRagdoll = false,
                          bool farSide = false);
    /// It is thrown out as a ragdoll.
    void DropRagdoll(engine::Ref<HitEntity> disturber, engine::Vec3 direction, bool canWakeUp, bool isOnWater = false,
                     float waterHight = 0);

    /// Copies local poses down the tree, matching children by name.
    static void CopyTransformRecurse(engine::Ref<engine::Node> source, engine::Ref<engine::Node> target);

private:
    void AttachHitBox();
    void ReturnFigure();
    engine::Ref<BaseNPC> TakeNpc();
    engine::Routine GetOut(bool force, engine::Ref<HitEntity> disturber, bool asRagdoll, bool farSide);
    /// While held, the NPC is a ghost that moves with the car.
    void HoldNpc(engine::Ref<BaseNPC> npc);
    void ReleaseNpc();
    void LandNpc(engine::Ref<BaseNPC> npc, bool asRagdoll) const;
    void Leave();

    engine::Ref<DrivableVehicle> localDrivableVehicle;
    engine::Ref<engine::Node> initedDriverModel;
    engine::Ref<HumanoidStatusNPC> initedStatusNpc;
    engine::Ref<SmartHumanoidController> heldController;
    std::vector<engine::Ref<engine::Collider>> heldColliders;
    bool driverOnVehicle = false;
};

}  // namespace game
