#pragma once

#include <optional>

#include "game/combat/weapons/Weapon.h"
#include "game/player/AttackState.h"

namespace game {

class JointAmmoContainer;
class Player;
struct CastResult;

/// A gun with a cartridge and a reserve, whose bullets are rays.
class RangedWeapon : public Weapon {
public:
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::Pistol;
    bool BigGun = false;  ///< Its `WeaponObjects` show only while it is in use.
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    engine::Ref<engine::Node> Tracer;  ///< Shots draw the shared tracer when this is set.
    engine::AudioClipPtr RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1;  ///< Seconds.
    float ScatterAngle = 0;   ///< Degrees off the line of fire at most.
    float FireKickPower = 0;  ///< Degrees of camera kick.
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10;          ///< Metres.
    engine::Ref<engine::Node> Muzzle;    ///< The child "Muzzle" when empty.
    bool IgnoreMuzzleDirection = false;  ///< Lets a shot go out behind the muzzle.
    float RangedFireDistanceNPC = 15;    ///< Metres from which an NPC opens fire.
    int AmmoCartridgeCapacity = 1;
    int ammoInCartridgeCount = 1;
    int AmmoOutOfCartridgeCount = 1;  ///< The reserve where there is no container.
    bool ShootFromEyes = false;
    bool ShootFromSecondEye = false;
    float StaminaCost = 0;  ///< Per shot. Above 0 the hero's stamina is the cartridge.
    bool Energy = false;    ///< The kind spends the stamina by rules of its own.

    bool IsRecharging = false;
    engine::Ref<JointAmmoContainer> AmmoContainer;  ///< The hero's reserve; empty for other owners.
    engine::Vec3 LastHitDirectionVector{};
    engine::Vec3 LastHitPosition{};  ///< Zero after a miss.
    float LastGetStateTime = -engine::Infinity;

    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent;  ///< Once for each bullet.

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void Init() override;
    void ClearHolderEvents() override;
    void Attack(engine::Ref<HitEntity> owner) override;
    void Attack(engine::Ref<HitEntity> owner, engine::Vec3 direction) override;
    void Attack(engine::Ref<HitEntity> owner, engine::Ref<HitEntity> victim) override;

    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }
    /// Cartridge and reserve together.
    virtual int AmmoCount() const;
    virtual std::string AmmoCountText() const;
    /// What pulling the trigger would do now. Asking with an empty cartridge starts the reload.
    virtual RangedAttackState GetRangedAttackState();
    /// A negative amount is spent from the cartridge; a positive one joins the reserve.
    virtual void ChangeAmmo(int amount);

    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    /// A fresh random offset to add to a unit direction.
    engine::Vec3 ScatterVector() const;
    /// Marks a gun that a vehicle carries. A gun with a muzzle scatters across that muzzle in any case.
    void SetScatterCalculateFromMuzzle(bool value) { scatterCalculateFromMuzzle = value; }
    bool ScatterCalculateFromMuzzle() const { return scatterCalculateFromMuzzle; }

    /// Starts `Recharge`.
    void RechargeCall();
    engine::Routine Recharge();
    void RechargeFinish();
    /// Empties the cartridge into the reserve.
    void Discharge();
    /// The share of the reload that has passed.
    float GetRechargeStatus() const;
    void PlayRechargeSound(engine::Ref<engine::AudioSource> audioSource) const;

protected:
    /// Spends a round and tells the holder, or gives false when the shot is refused.
    bool PrepareAttack();
    /// The reason other than ammunition, if any, why the weapon cannot fire now.
    std::optional<RangedAttackState> Hindrance();
    void OnShootAlarm(engine::Ref<HitEntity> owner, engine::Ref<HitEntity> victim) const;
    /// The muzzle, or the weapon's own node when it has none.
    engine::Ref<engine::Node> MuzzleOrSelf() const;

    engine::Ref<Player> player;  ///< The owner when that is the hero.

private:
    bool AimsAtFriend() const;
    int BulletsPerShot() const;
    void LandBullet(engine::Ref<HitEntity> owner, CastResult cast, engine::Vec3 direction);
    int Reserve() const;
    void AddToReserve(int amount);
    void StoreReserve() const;
    void CheckRecharge();
    void OfferHelp();
    void ShowParts(bool show) const;

    float rechargeStartTime = 0;
    float maxScatterRadius = 0;
    /// When another holder than the hero last looked for friends in the line of fire, and whether he found one.
    mutable float friendLookedFor = -engine::Infinity;
    mutable bool friendInLine = false;
    bool scatterCalculateFromMuzzle = false;
};

/// Beams from both eyes. `FireEyesTracer` draws the second.
class FireEyes : public RangedWeapon {
public:
    engine::Ref<engine::Node> SecondMuzzle;
};

}  // namespace game
