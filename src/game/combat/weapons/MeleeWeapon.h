#pragma once

#include "game/combat/weapons/Weapon.h"
#include "game/player/AttackState.h"

namespace game {

class MeleeDamageTrigger;
class Player;

/// One swing of a hand weapon.
struct MeleeAnim {
    MeleeAttackState AnimationState = MeleeAttackState::PunchLeft1;
    engine::Ref<MeleeDamageTrigger> DamageTrigger{};  ///< Empty for the hero's left fist.
    float AnimationLength = 1;                        ///< Seconds.
};

/// Fists and hand weapons. They hurt only through the trigger of the swing in progress.
class MeleeWeapon : public Weapon {
public:
    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;
    bool UseTrail = false;

    void OnCreate() override;
    void OnDisable() override;
    void Init() override;
    void DeInit() override;
    void Attack(engine::Ref<HitEntity>) override {}
    void Attack(engine::Ref<HitEntity>, engine::Vec3) override {}
    void Attack(engine::Ref<HitEntity>, engine::Ref<HitEntity>) override {}

    virtual void InitUpgrades();
    /// Makes the triggers present or absent. Either way they are left harmless.
    virtual void DamageTriggerActivator(bool activate);
    /// Performs the swing with this move number.
    virtual void MeleeAttack(int attackState);
    virtual void SetDamage(float newDamage);

    /// A swing picked at random; `Idle` on cooldown, and `None` when there are no swings.
    MeleeAttackState GetMeleeAttackState() const;
    /// Takes up the hero's attack speed if that has grown.
    void UpdateStats(engine::Ref<Player> player);
    void UpdateDelay(float attackSpeed);
    void HitAlarm() const;

private:
    engine::Routine TriggerController(engine::Ref<MeleeDamageTrigger> trigger, float timer, bool status);

    float meleeWeaponPlayerAttackSpeed = 1;
    float baseDelay = 0;
    std::vector<float> animationsLength;
};

}  // namespace game
