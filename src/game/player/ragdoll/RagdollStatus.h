#pragma once

#include <vector>

#include "game/player/HitEntity.h"

namespace game {

class CharacterWaterSensor;
class RagdollDamageReciever;
class RagdollWakeUper;

/// The health of a character for as long as it lies as a ragdoll.
class RagdollStatus : public HitEntity {
public:
    engine::Ref<RagdollWakeUper> wakeUper;  ///< The one on its own node when empty.
    engine::Ref<engine::Node> BoneSource;   ///< The template of a sensor to hang on each main bone.
    engine::Ref<CharacterWaterSensor> WaterSensor;

    void Init(float maxHp, float currentHp, const game::Defence& defence, engine::Ref<engine::Node> rootObject,
              game::Faction faction);
    void DeInit();
    /// Starts watching for the body to lie still enough to get up.
    void CheckWakeUpAbility();
    /// Also takes back a death that the hero has been saved from.
    void Heal(float amount);
    /// Changes the velocity of the whole ragdoll, and that of the struck bone most.
    void ApplyForce(engine::Ref<engine::RigidBody> struck, engine::Vec3 force);

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    void OnDie() override;

private:
    void AddHitBox(engine::Ref<engine::Node> bone, engine::Ref<engine::Node> rootObject);
    bool LiesStill() const;
    engine::Routine WaitUntilStill();

    std::vector<engine::Ref<RagdollDamageReciever>> damageRecievers;
    std::vector<engine::Ref<engine::RigidBody>> rigidbodies;
    engine::TaskId wakeUpCheck{};
};

/// The hit-box on one of a ragdoll's main bones.
class RagdollDamageReciever : public HitEntity {
public:
    engine::Ref<RagdollStatus> RdStatus;
    engine::Ref<engine::Node> RecieverSensor;
    engine::Ref<engine::Node> rootParent;  ///< The ragdoll.
    float DamageMultiplier = 1;

    engine::Ref<engine::RigidBody> BodyPartRigidbody() const;
    /// The bone's speed.
    float Magnitude() const;
    /// Returns its sensor and removes itself.
    void DeInit();

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnDie() override {}

    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
