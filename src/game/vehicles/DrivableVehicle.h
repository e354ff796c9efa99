#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class DriverStatus;
class DummyDriver;
class HitEntity;
class Player;
class VehicleController;
class VehicleSource;
class VehicleStatus;
class WaterSensor;
struct VehicleSound;

inline constexpr float KmhPerMetrePerSecond = 3.6f;

/// Takes an object from its pool and hangs it at the parent's origin.
engine::Ref<engine::Node> BorrowAt(engine::Ref<engine::Node> prefab, engine::Ref<engine::Node> parent);

struct VehiclePointsContainer {
    engine::Ref<engine::Node> CenterOfMass;  ///< A child of the root.
    engine::Ref<engine::Node> DriverPosition;
    engine::Ref<engine::Node> TrafficDriverPosition;
    /// The door, a motorcycle's far side, the driver being pulled out, the hero pulling, and the dead driver.
    std::vector<engine::Ref<engine::Node>> EnterFromPositions;
    engine::Ref<engine::Node> JumpOutPosition;
};

/// The root of every vehicle. It has no driving logic: `Drive` borrows a `VehicleController` for as long as the hero
/// is at the wheel. Below it must be a `VehicleStatus` and a `VehicleSource`.
class DrivableVehicle : public engine::Component, public IInitable {
public:
    static constexpr float MaxSpeedToEnter = 20;  ///< Metres per second.

    engine::Ref<engine::Node> VehicleSubstrateColider;  ///< Stands in for the wheels while it is parked.
    engine::Ref<engine::Node> Wheels;
    engine::Ref<engine::Node> VehicleControllerPrefab;
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    engine::Ref<VehicleSound> SoundsPrefab;
    engine::Ref<engine::Node> SimpleModel;  ///< Shown while no detailed part is attached.
    std::vector<engine::Ref<engine::Renderer>> BodyRenderers;
    std::vector<engine::MaterialPtr> BodyMaterials;
    bool Tuning = false;  ///< Paints the body with one of those at random.
    float Acceleration = 1;
    float MaxSpeed = 100;  ///< Kilometres per hour.
    float DamagePerSpeed = 10;
    float SpeedForImpact = 7;           ///< Metres per second from which a contact does damage.
    bool DamagingFromCollision = true;  ///< Walls and the ground damage it.
    VehiclePointsContainer VehiclePoints;
    engine::Ref<game::WaterSensor> WaterSensor;  ///< Looked up among the children when empty.
    float MaxAcceptableWaterHigh = 0.8f;         ///< Metres above the root.
    float ToSitPositionLerpTic = 0.15f;
    float ExitRightMinDistance = 0;  ///< Metres of room needed to get out.
    float ExitLeftMinDistance = 0;
    float ExitUpMinDistance = 3;  ///< Metres up at which the driver leaves when both sides are blocked.
    /// Metres from the hull to the middle of the hero within which it offers itself: a player looks for the get-in
    /// button a step or two away, not only once he bumps into the vehicle, which is as far as his own sensor reaches.
    /// A vehicle drawn wider than its hull, as the spider mech with its legs, reaches as much farther.
    float OfferReach = 2.2f;

    bool OnGround = false;
    bool DeepInWater = false;
    bool AnimateGetInOut = true;
    engine::Ref<DriverStatus> CurrentDriver;
    engine::Ref<game::DummyDriver> DummyDriver;
    engine::Ref<VehicleController> controller;  ///< Only while the hero drives.

    // What it is
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    VehicleList ModelName() const { return VehicleSpecificPrefab ? VehicleSpecificPrefab->Name : VehicleList::None; }
    virtual bool HasEnterAnimation() const { return true; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool IsControlsPlayerAnimations() const { return false; }
    engine::Ref<engine::RigidBody> MainRigidbody() const;
    engine::Ref<VehicleStatus> GetVehicleStatus() const;
    engine::Ref<VehicleSource> GetVehicleSource() const;
    bool DriverIsVulnerable() const;
    /// Kilometres per hour, negative in reverse.
    float Speed() const;
    /// Deep in water that its sensor still feels.
    bool IsSunk() const;

    // Getting in and out
    virtual bool IsAbleToEnter() const;
    /// True on the side of the first entry point, which is that of the body's right axis.
    virtual bool PointOnTheLeft(engine::Vec3 pointPosition) const;
    /// The offset leads to where there is room to get out.
    virtual bool IsDoorBlockedOffset(engine::LayerMask blockedLayerMask, engine::Ref<engine::Node> driver,
                                     engine::Vec3& offset, bool horizontalCheckOnly = true) const;
    virtual void OpenVehicleDoor(VehicleDoor /*door*/, bool /*isGettingIn*/) {}
    virtual void Drive(engine::Ref<Player> driver);
    /// The controller may stay attached a while longer, to close the door.
    virtual void GetOut();
    void ResetDriver();
    /// Also puts it on its wheels.
    virtual void SetDummyDriver(engine::Ref<game::DummyDriver> driver);
    virtual void OnDriverStatusDamageEvent(float /*damage*/, engine::Ref<HitEntity> /*owner*/) {}
    /// False when it has one already.
    virtual bool AddObstacle();
    virtual void RemoveObstacle();

    // The body
    virtual void StopVehicle();
    virtual void ApplyStabilization(float /*force*/) {}
    virtual void SteerStabilization(float /*steer*/) {}
    virtual void ConstraintsSetup(bool /*isIn*/) {}
    /// True parks it on the substrate, and false puts it on its wheels.
    void ChangeSubstrate(bool isSubstrate);
    void ApplyCenterOfMass(engine::Ref<engine::Node> newCenterOfMass);
    /// That of a solid box as big as the status's collider.
    void CalculateInertiaTensor();

    // The looks
    engine::MaterialPtr GetBodyMaterial();
    /// Of several materials it replaces the last whose name begins with "Body".
    void ChangeBodyColor(const std::vector<engine::Ref<engine::Renderer>>& renderers);
    /// Takes a detailed part from its pool, in this vehicle's paint. Empty without a template.
    engine::Ref<VehicleSpecific> BorrowSpecific(engine::Ref<engine::Node> parent);

    void Init() override;
    void DeInit() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

protected:
    virtual void CheckLocationOnGround() { OnGround = true; }
    /// After a contact that was hard enough to do damage.
    virtual void OnCollisionSpecific(const engine::Contact&) {}
    /// The closing speed along the normal of a contact that has points.
    static float ImpactOf(const engine::Contact& contact);
    /// The vehicle's status that the other collider belongs to, if any.
    static engine::Ref<VehicleStatus> OtherVehicle(const engine::Contact& contact);
    bool IsSideBlocked(float side, float distance, engine::LayerMask mask) const;
    void ShowSimpleModel(bool show) const;

private:
    void FinishGetOut();
    void ReturnController(engine::Ref<VehicleController> used);
    void Effects(const engine::Contact& contact);
    void CheckWaterDepth();
    void DrownDrivers();
    void VerySlowUpdate();
    /// Puts it among the vehicles near the hero while he is within reach of it.
    void OfferToHero();

    mutable engine::Ref<engine::RigidBody> mainRigidbody;
    mutable engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<VehicleController> oldController;  ///< Closing the door after a get-out.
    engine::Ref<engine::NavObstacle> obstacle;
    SlowUpdateProc verySlowUpdateProc;
    SlowUpdateProc waterUpdateProc;
    SlowUpdateProc offerUpdateProc;
    int bodyMaterialIndex = -1;
    float waterDepth = -1000;  ///< The height of the surface.
    float hitTimer = 1;
    bool isTransformer = false;
    bool everInited = false;
};

}  // namespace game
