/*
 * Runs timed swings whose damage comes from separate triggers. `MeleeAttack` matches the move that
 * `GetMeleeAttackState` offers and starts two routines for the swing's trigger: one opens it after
 * the wind-up, the other closes it when the animation length has passed. Attack speed scales the
 * delay and the lengths from base values that `InitUpgrades` stores. A trigger can pass from one
 * weapon to another, so `OnDisable` and `SetDamage` first ask it whether it still swings for this
 * one.
 */
#include "game/combat/weapons/MeleeWeapon.h"

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/npc/EntityManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/StatsManager.h"
#include "game/shop/equipment/StuffHelper.h"

using namespace engine;

namespace game {

namespace {
constexpr float WindUpShare = 0.2f;  // The harmless start of a swing.
constexpr float AlarmRange = 5;
}  // namespace

void MeleeWeapon::OnCreate() {
    Archetype = WeaponArchetype::Melee;
    Weapon::OnCreate();
    // The qualified call keeps this class's own `Init`, and with it the activation of the
    // triggers, from running here.
    Weapon::Init();
    InitUpgrades();
}

void MeleeWeapon::InitUpgrades() {
    // The present delay and lengths become the unscaled base. A second call after `UpdateDelay`
    // would store scaled values and scale them again.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (const MeleeAnim& swing : MeleeAnimations) {
        animationsLength.push_back(swing.AnimationLength);
        if (swing.DamageTrigger) swing.DamageTrigger->Init(this);
    }
    if (const auto player = WeaponOwner.As<Player>()) {
        meleeWeaponPlayerAttackSpeed = player->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateStats(Ref<Player> player) {
    const float speed = player->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    if (speed <= meleeWeaponPlayerAttackSpeed) return;
    meleeWeaponPlayerAttackSpeed = speed;
    UpdateDelay(speed);
}

// Divides the stored base and not the present value, so repeated calls don't pile up: a base delay
// of 1.2 becomes 0.8 at speed 1.5 and 0.6 at speed 2.
void MeleeWeapon::UpdateDelay(float attackSpeed) {
    if (baseDelay <= 0 || attackSpeed <= 0) return;
    AttackDelay = baseDelay / attackSpeed;
    // The two lists pair up by index, so swings must not be removed or reordered after
    // `InitUpgrades`; `at` throws if the list has become shorter.
    for (std::size_t i = 0; i < animationsLength.size(); ++i)
        MeleeAnimations.at(i).AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() { DamageTriggerActivator(false); }

void MeleeWeapon::OnDisable() {
    // A swing that is cut off would leave its trigger live.
    StopAllRoutines();
    for (const MeleeAnim& swing : MeleeAnimations) {
        if (swing.DamageTrigger && swing.DamageTrigger->SwingsFor(this)) swing.DamageTrigger->SetAttackStatus(false);
    }
}

void MeleeWeapon::DamageTriggerActivator(bool activate) {
    const auto outfit = WeaponOwner.Is<Player>() ? PlayerManager::Instance()->CurrentStuffHelper : nullptr;
    for (MeleeAnim& swing : MeleeAnimations) {
        // The swing is held by reference, so the borrowed fist stays in it and later calls find it
        // already filled in.
        if (!swing.DamageTrigger && outfit) swing.DamageTrigger = outfit->LeftFistMeleeDamageTrigger;
        if (!swing.DamageTrigger) continue;
        swing.DamageTrigger->Init(this);
        swing.DamageTrigger->GetNode()->SetActive(activate);
    }
}

void MeleeWeapon::SetDamage(float newDamage) {
    Damage = newDamage;
    for (const MeleeAnim& swing : MeleeAnimations) {
        if (swing.DamageTrigger && swing.DamageTrigger->SwingsFor(this)) swing.DamageTrigger->Damage = newDamage;
    }
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    return MeleeAnimations.empty() ? MeleeAttackState::None : Random().Pick(MeleeAnimations).AnimationState;
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!IsLive()) return;
    for (const MeleeAnim& swing : MeleeAnimations) {
        if (swing.AnimationState != MeleeAttackState(attackState)) continue;
        lastAttackTime = Time::Now();
        if (swing.DamageTrigger) {
            if (UseTrail) swing.DamageTrigger->ActivateTrail();
            // A swing of 1 second has a live trigger from 0.2 to 1 second. Both waits start now,
            // so the second is the full length and not the remainder.
            StartRoutine(TriggerController(swing.DamageTrigger, swing.AnimationLength * WindUpShare, true));
            StartRoutine(TriggerController(swing.DamageTrigger, swing.AnimationLength, false));
        }
        PerformAttackEvent.Raise(this);
    }
    HitAlarm();
}

Routine MeleeWeapon::TriggerController(Ref<MeleeDamageTrigger> trigger, float timer, bool status) {
    co_await Seconds(timer);
    if (trigger) trigger->SetAttackStatus(status);
}

void MeleeWeapon::HitAlarm() const {
    if (WeaponOwner.Is<Player>())
        EntityManager::Instance()->OverallAlarm(WeaponOwner, {}, GetNode()->Position(), AlarmRange);
}

}  // namespace game
