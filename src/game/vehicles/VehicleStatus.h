#pragma once

#include <optional>
#include <vector>

#include "game/player/HitEntity.h"

namespace game {

class DrivableVehicle;

enum class SmokeState { None, Low, Medium, Critical };

struct Smoke {
    game::SmokeState SmokeState = game::SmokeState::None;
    engine::Ref<engine::Node> SmokeParticle{};  ///< A template.
};

/// A vehicle's health, on a child of its root. It smokes, catches fire, and at last explodes into a wreck.
class VehicleStatus : public HitEntity {
public:
    bool IsArmored = false;  ///< The driver cannot be hit.
    std::vector<engine::Ref<engine::Collider>>
        AdditionalColliders;  ///< The camera ignores these too while the hero drives.
    engine::Ref<engine::Node>
        DestroyReplace;  ///< The wreck. Without it, or without the explosion, a dead vehicle just stays.
    engine::Vec3 DestroyOffset{};
    engine::Ref<engine::Node> SmokePoint;  ///< Without it there is neither smoke nor fire.
    std::vector<Smoke> CarSmokes;
    engine::Ref<engine::Node> Explosion;
    float ReplacementDestroyTime = 5;  ///< Seconds that the wreck stays.

    engine::Ref<DrivableVehicle> rootDrivableVehicle;

    /// The share of its health that is left, to the nearest tenth.
    float HealthProcent() const;
    SmokeState CurrentSmokeState() const { return currentSmokeState; }
    /// A share of 0 keeps the present level.
    SmokeState CalculateSmokeState(float currentHpProcent) const;
    bool IsBurning() const { return burned; }
    /// The seat; empty without a driver.
    engine::Ref<HitEntity> GetVehicleDriver() const;

    /// Also puts out a fire.
    void Repair(float amount);
    /// From now on its health is the robot's own. An empty robot gives it back what it had.
    void ShareHealthWith(engine::Ref<HitEntity> robot);
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();

    void Initialization(bool setUpHealth = true) override;
    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void SpecifficEffect(engine::Vec3 hitPos) override;
    void OnDie() override;

    /// Whole again, as its vehicle goes back to the pool.
    void DeInit();
    void OnCreate() override;
    void OnStep() override { ReadSharedHealth(); }

private:
    void UpdateSmokeState();
    void ReturnSmoke();
    void IgniteCar();
    void PutOutFire();
    engine::Routine CarBurned();
    engine::Ref<engine::Node> LeaveWreck() const;
    void DeInitOnExplosion();
    void ReadSharedHealth();
    void WriteSharedHealth() const;

    SmokeState currentSmokeState = SmokeState::None;
    engine::Ref<engine::Node> currentSmoke;
    std::vector<engine::Ref<engine::Component>> ignoreCollisionsInstance;
    engine::Ref<HitEntity> sharedWith;
    std::optional<CharacterStat> ownHealth;  ///< Kept aside while it shares.
    bool burned = false;
    bool dying = false;
};

/// On the root of a robot's car form: gives it the health, defence and worth of that robot.
class CarTransformer : public engine::Component {
public:
    engine::Ref<engine::Node> NPCRobotPrefab;

    void OnCreate() override;
};

}  // namespace game
