/*
 * Keeps the holder's weapon in hand and connects its events to sound, muzzle effects, damage and
 * the ammunition text. Weapons come either from slots, filled with pooled instances of templates,
 * or from a plain list that is stepped through by index. Both ways end in the same private set-up,
 * which subscribes to the current weapon, and the previous one is shut down before it is replaced.
 * An attack takes two calls: one records the request, and a later one carries it out with whatever
 * weapon is then in hand.
 */
#include "game/combat/weapons/WeaponController.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/effects/EffectManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/stats/StatsManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/Loadout.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/world/sound/SoundControllers.h"

using namespace engine;

namespace game {

namespace {

// Index of the slot whose instance receives the player's melee stats.
constexpr int MeleeSlot = 1;

/// Puts on the accessory that goes with the weapon, or takes it off when it is on.
void ToggleAccessory(const Weapon& weapon) {
    if (weapon.GameItemAccessoryIndex == 0) return;
    if (const auto item = ItemsManager::Instance()->GetItem(weapon.GameItemAccessoryIndex))
        ShopManager::Instance()->Equip(item, false);
}

// Empties the slot before the instance is given back, so the slot never points at a pooled weapon.
// The accessory is toggled here to undo the toggle made in FitToHero. A node the pool does not
// take is merely switched off.
void ReturnInstance(WeaponSlot& slot) {
    const Ref<Weapon> instance = std::exchange(slot.WeaponInstance, nullptr);
    if (!instance) return;
    ToggleAccessory(*instance);
    if (!PoolManager::Instance()->ReturnToPool(instance->GetNode())) instance->GetNode()->SetActive(false);
}

/// Gives the id that was there.
int WriteLoadout(int slotIndex, int itemId) {
    return std::exchange(PlayerStoreProfile::CurrentLoadout().Weapons[Loadout::KeyFromWeaponSlot(slotIndex)], itemId);
}

}  // namespace

void WeaponController::Initialization() {
    player = GetNode()->Get<Player>();
    Owner = GetNode()->Get<HitEntity>();
    ActivateFists();
    if (!Owner) Log::Error("Can't find owner!");
    if (player && !AmmoText) Log::Error("AmmoText is not set");
    if (const auto sound = GetNode()->Get<BaseSoundController>()) sound->IsInGameSound = true;
    attackTargetParameters.AttackMethod = AttackMethod::None;
}

// Attacking

void WeaponController::Attack() {
    // Only the method is replaced. An older victim or direction may remain in the record, but
    // AttackWithWeapon does not read them for this method.
    if (currentWeapon) attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(Ref<HitEntity> entity) {
    if (currentWeapon) attackTargetParameters = {.AttackMethod = AttackMethod::AttackEntity, .Victim = entity};
}

void WeaponController::Attack(Vec3 direction) {
    if (currentWeapon)
        attackTargetParameters = {.AttackMethod = AttackMethod::AttackByDirection, .Direction = direction};
}

void WeaponController::AttackWithWeapon() {
    // Works on a copy, so a request recorded while the weapon attacks can't alter the one being
    // performed.
    const AttackTargetParameters request = attackTargetParameters;
    if (request.AttackMethod == AttackMethod::None) {
        Log::Error("Unsupported attack method!");
    } else if (!currentWeapon) {
        return;
    } else if (request.AttackMethod == AttackMethod::AttackByDirection) {
        currentWeapon->Attack(Owner, request.Direction);
    } else if (request.AttackMethod == AttackMethod::AttackEntity) {
        currentWeapon->Attack(Owner, request.Victim);
    } else {
        currentWeapon->Attack(Owner);
    }
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    // Does nothing unless the weapon in hand is a melee weapon.
    if (const auto melee = currentWeapon.As<MeleeWeapon>()) melee->MeleeAttack(attackState);
}

// Every weapon plays its attack sound, but only guns go on to the muzzle effect and the kick. The
// muzzle is checked here because StartShootSFX reads its position without a test. A gun without a
// muzzle still kicks.
void WeaponController::PerformAttackEvent(Ref<Weapon> weapon) {
    weapon->PlayAttackSound(AudioSource);
    const auto gun = weapon.As<RangedWeapon>();
    if (!gun) return;
    if (const auto manager = WeaponManager::Instance(); manager && gun->Muzzle)
        manager->StartShootSFX(gun->Muzzle, gun->ShotSfx);
    MakeShotFireKick(gun->FireKickPower);
}

void WeaponController::MakeShotFireKick(float kickPower) const {
    // The kick is a camera effect, so holders other than the player get none.
    const auto effects = SceneInstance<EffectManager>::Get();
    if (!player || !effects) return;
    const auto kick = effects->Create<FireKick>();
    kick->KickAngle = kickPower;
    kick->Play();
}

void WeaponController::InflictDamageEvent(Ref<Weapon> weapon, Ref<HitEntity> owner, Ref<HitEntity> victim, Vec3 hitPos,
                                          Vec3 hitVector, float defenceReduction) {
    // Only a player's melee hits are scaled: with a multiplier of 1.5, a melee weapon of damage 20
    // deals 30, while a gun of damage 20 still deals 20.
    const float multiplier = player && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1;
    victim->OnHit(weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::AmmoChanged(Ref<Weapon> weapon) { UpdateAmmoText(weapon.As<RangedWeapon>()); }

void WeaponController::RechargeStarted(Ref<Weapon> weapon) {
    // The cast needs no check, as InitWeapon subscribes this handler to guns only.
    weapon.As<RangedWeapon>()->PlayRechargeSound(AudioSource);
}

// The weapon in hand

void WeaponController::TakeInHand(Ref<Weapon> weapon) {
    DeInitWeapon(currentWeapon);
    currentWeapon = weapon;
    InitWeapon();
}

void WeaponController::InitWeapon() {
    if (!currentWeapon) return;
    if (WeaponImage) WeaponImage->Picture = currentWeapon->image;
    currentWeapon->GetNode()->SetActive(true);
    currentWeapon->Init();
    // Old listeners go first, because EquipWeapon can run this again for a weapon already in hand,
    // and a second subscription would otherwise deal its damage twice.
    currentWeapon->ClearHolderEvents();
    currentWeapon->PerformAttackEvent.Subscribe(this, &WeaponController::PerformAttackEvent);
    currentWeapon->InflictDamageEvent.Subscribe(this, &WeaponController::InflictDamageEvent);

    const auto gun = currentWeapon.As<RangedWeapon>();
    // Guns that cost stamina have no ammunition to show, so their text is hidden and the
    // ammunition events are not listened to.
    const bool counted = gun && gun->StaminaCost == 0;
    if (AmmoText) AmmoText->SetEnabled(counted);
    if (!counted) return;
    gun->AmmoChangedEvent.Subscribe(this, &WeaponController::AmmoChanged);
    gun->RechargeStartedEvent.Subscribe(this, &WeaponController::RechargeStarted);
    UpdateAmmoText(gun);
}

// Leaves currentWeapon as it is; callers set the new one afterwards.
void WeaponController::DeInitWeapon(Ref<Weapon> weapon) {
    if (!weapon) return;
    weapon->ClearHolderEvents();
    weapon->DeInit();
    if (AmmoText) AmmoText->SetEnabled(false);
    weapon->GetNode()->SetActive(false);
}

void WeaponController::HideWeapon() {
    if (currentWeapon) currentWeapon->GetNode()->SetActive(false);
}

void WeaponController::ShowWeapon() {
    if (currentWeapon) currentWeapon->GetNode()->SetActive(true);
}

void WeaponController::UpdatePlayerStats() {
    // While the player is a transformer, the last multiplier stays in force.
    if (!player || player->IsTransformer) return;
    meleeWeaponDamageMultipler = player->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    if (!WeaponSet.HasSlot(MeleeSlot)) return;
    if (const auto melee = WeaponSet.Slots[MeleeSlot].WeaponInstance.As<MeleeWeapon>()) melee->UpdateStats(player);
}

void WeaponController::UpdateAmmoText() { UpdateAmmoText(currentWeapon.As<RangedWeapon>()); }

void WeaponController::UpdateAmmoText(Ref<RangedWeapon> rangedWeapon) {
    if (player && AmmoText && rangedWeapon) AmmoText->Content = rangedWeapon->AmmoCountText();
}

void WeaponController::CheckReloadOnWakeUp() {
    const auto gun = currentWeapon.As<RangedWeapon>();
    if (gun && gun->IsCartridgeEmpty()) gun->RechargeFinish();
}

// Slots

void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked || !WeaponSet.HasSlot(slotIndex)) return;
    TakeInHand(WeaponSet.Slots[slotIndex].WeaponInstance);
    currentSlotIndex = slotIndex;
}

void WeaponController::ActivateFists() {
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    TakeInHand(fists ? fists->WeaponInstance : nullptr);
}

// Pistols and SMGs share one slot type, as do rifles and shotguns. The switch has no default, so a
// compiler can warn about an unhandled type; Universal catches values outside the enum.
WeaponSlotTypes WeaponController::GetTargetSlot(Ref<Weapon> weapon) {
    switch (weapon->Type) {
        case WeaponTypes::None: return WeaponSlotTypes::None;
        case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol:
        case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}

int WeaponController::EquipWeapon(Ref<GameItemWeapon> weaponItem, int slotIndex, bool temporary) {
    if (WeaponSet.Locked || !WeaponSet.HasSlot(slotIndex)) return -1;
    // The old instance of this slot is about to go back to the pool, so the fists replace it
    // first. The slot index stays, which lets the code below find the new weapon.
    if (slotIndex == currentSlotIndex) ActivateFists();

    const int previousItem = WriteLoadout(slotIndex, weaponItem->ID);
    WeaponSet.Slots[slotIndex].WeaponPrefab = weaponItem->Weapon;
    UpdateWeaponSlotPlaceholder(slotIndex);
    // Must follow the placeholder update, which creates the instance being fitted.
    FitToHero(WeaponSet.Slots[slotIndex].WeaponInstance, temporary);
    if (!temporary) PlayerStoreProfile::SaveLoadout();

    // The hand follows the selected slot, not necessarily the one just filled. If slot 2 is
    // selected and slot 3 is filled, the weapon of slot 2 is taken up again if the fists were out,
    // or set up anew if it was already in hand. An empty selected slot gives the fists.
    const Ref<Weapon> inCurrentSlot = WeaponSet.Slots.at(currentSlotIndex).WeaponInstance;
    if (!inCurrentSlot) {
        ActivateFists();
    } else if (inCurrentSlot != currentWeapon) {
        TakeInHand(inCurrentSlot);
    } else {
        InitWeapon();
    }
    return previousItem;
}

void WeaponController::FitToHero(Ref<Weapon> weapon, bool temporary) {
    if (!weapon) return;
    ToggleAccessory(*weapon);
    if (const auto gun = weapon.As<RangedWeapon>()) {
        // A temporary weapon has endless ammunition.
        gun->IsFiniteAmmo = !temporary;
        // Eye weapons fire from the hero's own nodes, so each new instance must be given them. If
        // both flags are set, the second eye wins.
        if (gun->ShootFromEyes) gun->Muzzle = EyesMuzzle;
        if (gun->ShootFromSecondEye) gun->Muzzle = SecondEyeMuzzle;
        if (const auto eyes = gun.As<FireEyes>()) eyes->SecondMuzzle = SecondEyeMuzzle;
    } else if (weapon.Is<MeleeWeapon>()) {
        // A new melee instance has not received the player's stats yet.
        UpdatePlayerStats();
    }
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || !WeaponSet.HasSlot(slotIndex)) return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    WriteLoadout(slotIndex, 0);
    // With no template, the placeholder update returns the old instance and creates none.
    WeaponSet.Slots[slotIndex].WeaponPrefab = nullptr;
    UpdateWeaponSlotPlaceholder(slotIndex);
    PlayerStoreProfile::SaveLoadout();
}

void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    if (!WeaponSet.HasSlot(slotIndex)) return;
    WeaponSlot& slot = WeaponSet.Slots[slotIndex];
    // The weapon must leave the hand before it is pooled, or this controller would keep pointing
    // at it and stay subscribed to its events.
    if (slot.WeaponInstance && slot.WeaponInstance == currentWeapon) TakeInHand(nullptr);
    ReturnInstance(slot);
    if (!slot.WeaponPrefab) return;

    slot.WeaponInstance = PoolManager::Instance()->GetFromPool(slot.WeaponPrefab);
    const Ref<Node> node = slot.WeaponInstance->GetNode();
    // Stays hidden until InitWeapon switches it on.
    node->SetActive(false);
    node->SetParent(slot.Placeholder, Keep::LocalPose);
    // A pooled node may bring a pose and scale from earlier use, so both are reset under the new
    // parent.
    node->SetLocalPose({}, {});
    node->SetLocalScale(Vec3(1));
}

// The free list

void WeaponController::SwitchWeapon(bool right) {
    // The neighbouring index may fall outside the list; GetWeapon wraps it.
    if (Weapons.size() >= 2) InitWeapon(currentWeaponIndex + (right ? 1 : -1));
}

void WeaponController::InitWeapon(int index) {
    if (Weapons.empty()) return;
    // Shuts down the old weapon before GetWeapon overwrites currentWeapon.
    DeInitWeapon(currentWeapon);
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::GetWeapon(int index) {
    const int count = static_cast<int>(Weapons.size());
    if (count == 0) return;
    // The added count handles negative indices, as % keeps the sign in C++. With 3 weapons, -1
    // gives (-1 + 3) % 3 = 2 and 3 gives 0. An empty entry falls back to the first.
    currentWeaponIndex = (index % count + count) % count;
    if (!Weapons[currentWeaponIndex]) currentWeaponIndex = 0;
    currentWeapon = Weapons[currentWeaponIndex];
}

void WeaponController::GetWeapon(std::string_view name) {
    const auto named = std::ranges::find_if(
        Weapons, [&](const Ref<Weapon>& weapon) { return weapon && weapon->GetNode()->Name() == name; });
    // An unknown name selects the first weapon. Like the overload by index, this only changes the
    // selection and does not set the weapon up.
    GetWeapon(named == Weapons.end() ? 0 : static_cast<int>(named - Weapons.begin()));
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype) {
    // A list of fewer than two weapons offers nothing to switch to, so the answer is false.
    const auto weapon = Weapons.size() > 1 ? FirstUsableWeapon(Weapons, weapArchetype) : nullptr;
    if (!weapon) return false;
    // Goes through the index, so that later switching continues from this weapon.
    InitWeapon(static_cast<int>(std::find(Weapons.begin(), Weapons.end(), weapon) - Weapons.begin()));
    return true;
}

void WeaponController::AddWeaponInList(Ref<Weapon> newWeapon) {
    if (!Contains(Weapons, newWeapon)) Weapons.push_back(newWeapon);
}

void WeaponController::RemoveWeaponFromList(Ref<Weapon> oldWeapon) {
    if (!Contains(Weapons, oldWeapon)) return;
    // Comes before the removal because the switch needs at least two entries: with a gun and a
    // bat, removing the gun first would leave one and the switch would be refused.
    ActivateWeaponByType(WeaponArchetype::Melee);
    RemoveFirst(Weapons, oldWeapon);
}

}  // namespace game
