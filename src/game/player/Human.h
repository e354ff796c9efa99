#pragma once

#include <algorithm>
#include <vector>

#include "game/core/SlowUpdateProc.h"
#include "game/player/AttackState.h"
#include "game/player/HitEntity.h"

namespace game {

class AnimationController;
class RagdollDrowning;
class Transformer;
class Weapon;
class WeaponController;

/// The damageable body of a walking character: footsteps, swimming, knock-downs and the swap for its ragdoll.
class Human : public HitEntity {
public:
    engine::Ref<engine::AudioSource> AudioSource;  ///< The body's own when empty.
    std::vector<engine::AudioClipPtr> footsteps;
    std::vector<engine::AudioClipPtr> SwimSplashes;
    float SwimOffset = -1.6f;  ///< Metres from the water's surface to the feet of a swimmer.
    float SwimLerpMult = 5;    ///< Per second: how fast it settles there.
    float DamagePerDrow = 10;  ///< Per second.
    /// The first emitter among the children when empty.
    engine::Ref<engine::ParticleEmitter> WaterEffect;
    engine::Ref<engine::Node> Ragdoll;          ///< A template.
    engine::Ref<engine::Node> RagdollWakeUper;  ///< A template. Without it contacts neither hurt nor knock down.
    float DestroyTime = 0;                      ///< Seconds until a dead ragdoll is cleared; 0 for never.
    int LayerNumber = 12;                       ///< The layer of a ragdoll's parts.
    engine::Ref<engine::Node> rootModel;        ///< The node of a child animator when empty.
    bool IsTransformer = false;
    engine::Ref<game::Transformer> Transformer;
    float OnCollisionKnockingTreshold = 10;  ///< Metres per second along the contact's normal.

    bool IsSwiming = false;
    bool IsDrowning = false;
    bool Remote = false;  ///< Driven from elsewhere: it takes no input.

    void Initialization(bool setUpHealth = true) override;
    void InitializationWithoutHPAndAnimator();
    virtual void Init();
    virtual void DeInit() { ClearCurrentRagdoll(); }
    virtual engine::Ref<engine::RigidBody> MainRigidbody();

    // Protection from being knocked down by collisions and by explosions. True adds a hold and false releases one.
    bool RDCollInvul() const { return rdCollInvulCount > 0; }
    void SetRDCollInvul(bool hold) { CountHold(rdCollInvulCount, hold); }
    bool RDExpInvul() const { return rdExpInvulCount > 0; }
    void SetRDExpInvul(bool hold) { CountHold(rdExpInvulCount, hold); }
    bool RDFullInvul() const { return RDCollInvul() && RDExpInvul(); }
    void SetRDFullInvul(bool hold);

    // The skeleton
    void SetRootModel(engine::Ref<engine::Node> model) { rootModel = model; }
    engine::Ref<engine::Node> GetMetarig();
    /// Remembered, so it is also found while it is lent to a vehicle's seat.
    engine::Ref<engine::Node> GetHips();
    static engine::Ref<engine::Node> GetHipsTransform(engine::Ref<engine::Node> model);

    // The weapon
    engine::Ref<Weapon> CurrentWeapon() const;
    void Attack();
    void Attack(engine::Ref<HitEntity> entity);
    void Attack(engine::Vec3 direction);
    bool ChangeTypeOfWeapon(WeaponArchetype archetype);
    void CheckReloadOnWakeUp();
    WeaponArchetype GetWeaponType() const;
    RangedWeaponType GetRangedWeaponType() const;
    bool CheckWeaponAmmoExist() const;
    AttackState UpdateAttackState(bool attack);

    // The ragdoll
    engine::Ref<engine::Node> CurrentRagdoll() const { return currentRagdoll; }
    /// Empty without a ragdoll.
    engine::Ref<engine::Node> GetRagdollHips() const;
    /// A transformer is never knocked down, and leaves a ragdoll only when it dies as a robot.
    void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning = false);
    /// With an impulse on the ragdoll's hips.
    void ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 forceVector, bool isDrowning = false);
    /// The swap itself, whoever the body is.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::Ref<engine::Node>& initRagdoll, bool isDrowning = false);
    /// Has the ragdoll cleared in `DestroyTime`, if that is set.
    void ScheduleRagdollClearing();
    void ClearCurrentRagdoll();

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void Drowning(float waterHeight, float drowningDamageMult) override;
    void OnDie() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

protected:
    virtual void Footsteps();
    virtual void Swim();
    virtual void DropPickup();
    virtual void OnDieSpecific();
    /// What a hard contact does after its damage.
    virtual void OnCollisionSpecific(const engine::Contact& contact);
    virtual void VelocityCheck();

    /// Poses a tree like the model, matching children by name, and sets its bodies off at the last hit's push.
    void CopyTransformRecurse(engine::Ref<engine::Node> from, engine::Ref<engine::Node> to) const;

    engine::Ref<AnimationController> animController;
    engine::Ref<game::WeaponController> weaponController;

private:
    static void CountHold(int& holds, bool hold) { holds = std::max(0, holds + (hold ? 1 : -1)); }

    bool IsHero() const;
    void TakeRagdoll(bool canWakeUp);
    void FollowRagdollWithCamera(bool canWakeUp) const;
    void ArmWakeUper();

    engine::Ref<engine::RigidBody> mainRigidbody;
    engine::Ref<engine::Node> metarig;
    engine::Ref<engine::Node> hips;
    engine::Ref<engine::Node> currentRagdoll;
    engine::Ref<engine::Node> specificRagdoll;  ///< The template of the current ragdoll, when that is a pooled one.
    engine::Ref<RagdollDrowning> ragdollDrowning;
    engine::Vec3 velocityDamage{};
    engine::TaskId ragdollClearing{};
    int rdCollInvulCount = 0;
    int rdExpInvulCount = 0;

    float timeToClipEnd = 0;
    std::size_t footstepCount = 0;

    SlowUpdateProc slowUpdateProc;
    engine::Vec3 lastPosition{};
    float checkSpeedTimer = 0;
};

}  // namespace game
