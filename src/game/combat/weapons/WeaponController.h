#pragma once

#include <string_view>

#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSet.h"

namespace game {

class GameItemWeapon;
class Player;
class RangedWeapon;

/// Holds the hero's weapons. An attack is only recorded here; the attack animation performs it at its hit point.
class WeaponController : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::ui::Text> AmmoText;
    engine::Ref<engine::ui::Image> WeaponImage;
    std::vector<engine::Ref<Weapon>> Weapons;  ///< For holders that switch through a list instead of slots.
    game::WeaponSet WeaponSet;
    engine::Ref<engine::Node> EyesMuzzle;
    engine::Ref<engine::Node> SecondEyeMuzzle;

    engine::Ref<HitEntity> Owner;

    void Initialization();

    engine::Ref<Weapon> CurrentWeapon() const { return currentWeapon; }
    int CurrentSlotIndex() const { return currentSlotIndex; }
    bool CheckIsThisWeaponControllerWeapon(engine::Ref<Weapon> weapon) const { return weapon == currentWeapon; }

    // A request stays recorded until the next one.
    void Attack();
    void Attack(engine::Ref<HitEntity> entity);
    void Attack(engine::Vec3 direction);
    /// Performs the recorded request.
    void AttackWithWeapon();
    void MeleeWeaponAttack(int attackState);

    void ChooseSlot(int slotIndex);
    /// Leaves the slot index as it is.
    void ActivateFists();
    void HideWeapon();
    void ShowWeapon();

    /// Gives the id of the item that was in the slot, 0 for none, or -1 when refused. A temporary weapon is not saved
    /// and never runs out of ammunition.
    int EquipWeapon(engine::Ref<GameItemWeapon> weaponItem, int slotIndex, bool temporary = false);
    void UnEquipWeapon(int slotIndex);
    /// Replaces the slot's instance by a new one of its template.
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    static WeaponSlotTypes GetTargetSlot(engine::Ref<Weapon> weapon);
    bool WeaponSlotIsEmpty(int slotIndex) const { return WeaponSet.SlotIsEmpty(slotIndex); }
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }

    void UpdatePlayerStats();
    void UpdateAmmoText();
    void UpdateAmmoText(engine::Ref<RangedWeapon> rangedWeapon);
    void CheckReloadOnWakeUp();

    // Switching through `Weapons`
    void SwitchWeapon(bool right);
    void InitWeapon(int index);
    void GetWeapon(int index);
    void GetWeapon(std::string_view name);
    bool ActivateWeaponByType(WeaponArchetype weapArchetype);
    void AddWeaponInList(engine::Ref<Weapon> newWeapon);
    void RemoveWeaponFromList(engine::Ref<Weapon> oldWeapon);

private:
    void InitWeapon();
    void DeInitWeapon(engine::Ref<Weapon> weapon);
    void TakeInHand(engine::Ref<Weapon> weapon);
    void FitToHero(engine::Ref<Weapon> weapon, bool temporary);
    void PerformAttackEvent(engine::Ref<Weapon> weapon);
    void InflictDamageEvent(engine::Ref<Weapon> weapon, engine::Ref<HitEntity> owner, engine::Ref<HitEntity> victim,
                            engine::Vec3 hitPos, engine::Vec3 hitVector, float defenceReduction);
    void AmmoChanged(engine::Ref<Weapon> weapon);
    void RechargeStarted(engine::Ref<Weapon> weapon);
    void MakeShotFireKick(float kickPower) const;

    engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    engine::Ref<Player> player;  ///< Empty for other holders.
    float meleeWeaponDamageMultipler = 1;
};

}  // namespace game
