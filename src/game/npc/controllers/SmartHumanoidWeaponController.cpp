/*
 * Arms a fighting NPC from a pooled weapon set and carries out its attacks. Init borrows the set,
 * which fills Weapons, and ChangeWeapon puts one in hand and subscribes to its events. Attack
 * merely stores the victim; the animation assistants at the end find this holder through Of and
 * set the weapon off, whose events come back here for sound, shot effects and damage. DeInit
 * undoes all this before the set returns to the pool.
 */
#include "game/npc/controllers/SmartHumanoidWeaponController.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/npc/controllers/WeaponForSmartHumanoidNPC.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

// The cast gives null while a controller of another kind runs the NPC, and so does a node with no
// NPC at or above it.
Ref<SmartHumanoidWeaponController> SmartHumanoidWeaponController::Of(Ref<Node> node) {
    const auto npc = node->GetInParents<BaseNPC>();
    const auto fighter = npc ? npc->CurrentController().As<SmartHumanoidController>() : nullptr;
    return fighter ? fighter->WeaponController : nullptr;
}

void SmartHumanoidWeaponController::Init(Ref<BaseNPC> controlledNPC) {
    controllerOwner = controlledNPC->StatusNpc;
    const auto usingWeapons = controlledNPC->SpecificNpcLinks->UsingWeapons;
    if (!usingWeapons) return;

    // It is set up before it is moved here, as this holder is switched off while its NPC lies as a ragdoll.
    currentInitedWeapons = PoolManager::Instance()->GetFromPool(usingWeapons);
    currentInitedWeapons->Init(controlledNPC, this);
    currentInitedWeapons->GetNode()->SetParent(GetNode(), Keep::LocalPose);
    currentInitedWeapons->GetNode()->SetLocalPose({}, {});
    // A single weapon is taken directly, since ActivateWeaponByType swaps only among two or more.
    // Larger sets try a ranged weapon first, then a melee one; an empty set leaves the hands
    // empty.
    if (Weapons.size() == 1) {
        ChangeWeapon(Weapons.front());
    } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
        ActivateWeaponByType(WeaponArchetype::Melee);
    }
}

void SmartHumanoidWeaponController::DeInit() {
    controllerOwner = nullptr;
    attackTargetParameters = {};
    // The weapon goes first, while its set is still on loan: its subscriptions to this holder end
    // and its node is hidden before another NPC can draw the set.
    DeInitWeapon();
    const auto set = std::exchange(currentInitedWeapons, nullptr);
    if (!set) return;
    set->DeInit();
    PoolManager::Instance()->ReturnToPool(set->GetNode());
}

void SmartHumanoidWeaponController::OnEnable() {
    if (currentGun && currentGun->IsCartridgeEmpty()) currentGun->RechargeFinish();
}

void SmartHumanoidWeaponController::OnFrame() {
    if (DebugLog && currentWeapon) Log::Info("{}", currentWeapon->GetNode()->Name());
}

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    return currentWeapon ? currentWeapon->Archetype : WeaponArchetype::Melee;
}

bool SmartHumanoidWeaponController::HaveWeaponArchetype(WeaponArchetype archetype) const {
    return std::ranges::any_of(Weapons, [&](const Ref<Weapon>& weapon) { return weapon->Archetype == archetype; });
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    return !currentGun || currentGun->AmmoCount() > 0;
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype newWeaponArchetype) {
    if (currentWeapon && currentWeapon->Archetype == newWeaponArchetype) return true;
    // With fewer than two weapons there is nothing to swap to: an NPC with just a gun, asked for
    // Melee, keeps the gun and gets false.
    const auto weapon = Weapons.size() >= 2 ? FirstUsableWeapon(Weapons, newWeaponArchetype) : nullptr;
    if (weapon) ChangeWeapon(weapon);
    return weapon != nullptr;
}

// Expects a weapon, not null; both callers see to that. Choosing the one already in hand changes
// nothing, so its subscriptions stay as they are.
void SmartHumanoidWeaponController::ChangeWeapon(Ref<Weapon> newWeapon) {
    if (newWeapon == currentWeapon) return;
    DeInitWeapon();
    currentWeapon = newWeapon;
    currentGun = newWeapon.As<RangedWeapon>();
    currentBlade = newWeapon.As<MeleeWeapon>();
    ShowWeapon();
    currentWeapon->Init();
    // Clearing first keeps each handler subscribed once; a doubled one would deal the damage
    // twice.
    currentWeapon->ClearHolderEvents();
    currentWeapon->PerformAttackEvent.Subscribe(this, &SmartHumanoidWeaponController::PerformAttackEvent);
    currentWeapon->InflictDamageEvent.Subscribe(this, &SmartHumanoidWeaponController::InflictDamageEvent);
    if (currentGun)
        currentGun->RechargeStartedEvent.Subscribe(this, &SmartHumanoidWeaponController::RechargeStartedEvent);
}

void SmartHumanoidWeaponController::DeInitWeapon() {
    if (!currentWeapon) return;
    currentWeapon->ClearHolderEvents();
    currentWeapon->DeInit();
    // HideWeapon works on currentWeapon, so the references are cleared only after it.
    HideWeapon();
    currentWeapon = nullptr;
    currentGun = nullptr;
    currentBlade = nullptr;
}

void SmartHumanoidWeaponController::HideWeapon() {
    if (currentWeapon) currentWeapon->GetNode()->SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (currentWeapon) currentWeapon->GetNode()->SetActive(true);
}

// With a gun, Aim follows the request even when no shot is possible, and CanAttack needs exactly
// Shoot, so Recharge or ShootInFriendly aims without firing. With a blade, anything but None and
// Idle will do, for instance StabRight1 (20). Without a request, or with empty hands, CanAttack
// stays false.
AttackState SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
    AttackState state;
    if (const auto& gun = currentGun) {
        state.RangedWeaponType = gun->RangedWeaponType;
        state.Aim = attack;
        if (attack) state.RangedAttackState = gun->GetRangedAttackState();
        state.CanAttack = state.RangedAttackState == RangedAttackState::Shoot;
    } else if (const auto& melee = currentBlade; melee && attack) {
        state.MeleeWeaponType = melee->MeleeType;
        state.MeleeAttackState = melee->GetMeleeAttackState();
        state.CanAttack =
            state.MeleeAttackState != MeleeAttackState::None && state.MeleeAttackState != MeleeAttackState::Idle;
    }
    return state;
}

void SmartHumanoidWeaponController::Attack(Ref<HitEntity> entity) {
    // The victim stays recorded until the next Attack or DeInit, so the animation may strike some
    // frames later.
    attackTargetParameters = {.AttackMethod = AttackMethod::AttackEntity, .Victim = entity};
}

void SmartHumanoidWeaponController::AttackWithWeapon() {
    if (currentWeapon) currentWeapon->Attack(controllerOwner, attackTargetParameters.Victim);
}

void SmartHumanoidWeaponController::MeleeWeaponAttack(int attackState) {
    if (currentBlade) currentBlade->MeleeAttack(attackState);
}

void SmartHumanoidWeaponController::PerformAttackEvent(Ref<Weapon> weapon) {
    weapon->PlayAttackSound(WeaponAudio);
    const auto gun = weapon.As<RangedWeapon>();
    if (const auto manager = WeaponManager::Instance(); manager && gun && gun->Muzzle)
        manager->StartShootSFX(gun->Muzzle, gun->ShotSfx);
}

void SmartHumanoidWeaponController::InflictDamageEvent(Ref<Weapon> weapon, Ref<HitEntity> owner, Ref<HitEntity> victim,
                                                       Vec3 hitPos, Vec3 hitVector, float defenceReduction) {
    // The victim may be a hit-box that reroutes: a Bullet of damage 10 on a BodyPartDamageReciever
    // with DamageCounter 2 reaches its owner as 20, a MeleeHit as 10.
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Ref<Weapon> weapon) {
    // The cast holds because ChangeWeapon subscribes this handler for guns alone.
    weapon.As<RangedWeapon>()->PlayRechargeSound(WeaponAudio);
}

Ref<Weapon> NPCShootingAssistant::WeaponInHand(Animator& animator) const {
    const auto holder = SmartHumanoidWeaponController::Of(animator.GetNode());
    return holder ? holder->CurrentWeapon() : nullptr;
}

void NPCShootingAssistant::Shoot(Animator& animator) const {
    SmartHumanoidWeaponController::Of(animator.GetNode())->AttackWithWeapon();
}

void NPCMeleeHitAssistant::Swing(Animator& animator, int move) const {
    if (const auto holder = SmartHumanoidWeaponController::Of(animator.GetNode())) holder->MeleeWeaponAttack(move);
}

}  // namespace game
