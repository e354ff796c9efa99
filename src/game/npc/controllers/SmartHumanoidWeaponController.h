#pragma once

#include "game/combat/weapons/AttackAssistants.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/AttackState.h"

namespace game {

class BaseNPC;
class MeleeWeapon;
class RangedWeapon;
class WeaponForSmartHumanoidNPC;

/// Holds a fighting NPC's weapons. An attack is only recorded here; the attack animation performs it.
class SmartHumanoidWeaponController : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> WeaponAudio;

    std::vector<engine::Ref<Weapon>> Weapons;  ///< Filled by the weapon set.

    /// The holder of the controller that is in charge of the NPC at or above the node, if that one fights.
    static engine::Ref<SmartHumanoidWeaponController> Of(engine::Ref<engine::Node> node);

    void Init(engine::Ref<BaseNPC> controlledNPC);
    void DeInit();

    engine::Ref<Weapon> CurrentWeapon() const { return currentWeapon; }
    /// `Melee` for empty hands.
    WeaponArchetype CurrentArchetype() const;
    bool HaveWeaponArchetype(WeaponArchetype archetype) const;
    bool CheckCurrentWeaponAmmoExist() const;
    /// Whether it holds such a weapon afterwards.
    bool ActivateWeaponByType(WeaponArchetype newWeaponArchetype);
    void HideWeapon();
    void ShowWeapon();

    /// What the weapon in hand can do in this frame.
    AttackState UpdateAttackState(bool attack);
    void Attack(engine::Ref<HitEntity> entity);
    void AttackWithWeapon();
    void MeleeWeaponAttack(int attackState);

    void OnEnable() override;
    void OnFrame() override;

private:
    void ChangeWeapon(engine::Ref<Weapon> newWeapon);
    void DeInitWeapon();
    void PerformAttackEvent(engine::Ref<Weapon> weapon);
    void InflictDamageEvent(engine::Ref<Weapon> weapon, engine::Ref<HitEntity> owner, engine::Ref<HitEntity> victim,
                            engine::Vec3 hitPos, engine::Vec3 hitVector, float defenceReduction);
    void RechargeStartedEvent(engine::Ref<Weapon> weapon);

    engine::Ref<HitEntity> controllerOwner;
    engine::Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    engine::Ref<Weapon> currentWeapon;
    // The same, by its kind: it is asked about every frame.
    engine::Ref<RangedWeapon> currentGun;
    engine::Ref<MeleeWeapon> currentBlade;
    AttackTargetParameters attackTargetParameters;
};

/// For the shooting states of NPCs.
class NPCShootingAssistant : public ShootingStateBehaviour {
protected:
    engine::Ref<Weapon> WeaponInHand(engine::Animator& animator) const override;
    void Shoot(engine::Animator& animator) const override;
};

/// For the melee states of NPCs.
class NPCMeleeHitAssistant : public MeleeStateBehaviour {
protected:
    void Swing(engine::Animator& animator, int move) const override;
};

}  // namespace game
