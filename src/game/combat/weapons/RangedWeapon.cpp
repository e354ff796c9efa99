/*
 * Decides whether a gun may fire, casts its bullets as rays and keeps its ammunition. An attack by
 * camera or by direction first calls `PrepareAttack`, which asks `GetRangedAttackState` and spends
 * a round; each bullet then gets its own scatter and ray, and `LandBullet` reports the result. An
 * empty cartridge leads from the state query through `CheckRecharge` to the `Recharge` routine,
 * which ends in `RechargeFinish`. `Init` sets the `player` and `AmmoContainer` that decide whether
 * the hero's rules for reserve, stamina and aim apply.
 */
#include "game/combat/weapons/RangedWeapon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/core/Layers.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/HelpfullAdsType.h"
#include "game/npc/EntityManager.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/TargetManager.h"
#include "game/player/stats/StatsManager.h"
#include "game/shop/ConsumablesManager.h"

using namespace engine;

namespace game {
namespace {

/// Seconds for which a holder other than the hero goes by his last look for friends in the line of fire.
constexpr float FriendLookLasts = 0.1f;

}  // namespace

void RangedWeapon::OnCreate() {
    Archetype = WeaponArchetype::Ranged;
    Weapon::OnCreate();
    // The widest sideways offset to a direction of length 1: at 45 degrees it is 1. It is worked
    // out once, so `ScatterAngle` must be set before this call.
    maxScatterRadius = std::tan(ScatterAngle * DegToRad);
    if (DebugLog) Log::Info("{}: scatter radius {}", GetNode()->Name(), maxScatterRadius);
    if (!Muzzle) Muzzle = GetNode()->Find("Muzzle");
    if (!Muzzle) Log::Error("Can't find Muzzle");
    if (WeaponObjects.empty()) WeaponObjects = {GetNode()};
}

void RangedWeapon::Init() {
    Weapon::Init();
    // Drops the last look, which may have been made for another holder.
    friendLookedFor = -Infinity;
    if (ammoInCartridgeCount <= 0) RechargeFinish();
    player = WeaponOwner.As<Player>();
    const auto consumables = SceneInstance<ConsumablesManager>::Get();
    AmmoContainer = player && consumables ? consumables->GetContainer(AmmoType) : nullptr;
}

void RangedWeapon::ClearHolderEvents() {
    Weapon::ClearHolderEvents();
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
}

void RangedWeapon::OnFrame() {
    constexpr float ShowTime = 1;
    // `LastGetStateTime` is renewed by each state query, so the parts stay visible while someone
    // keeps asking and for one second after. A reload is left out because `Recharge` shows them
    // itself.
    if (BigGun && !IsRecharging) ShowParts(Time::Now() - LastGetStateTime <= ShowTime);
}

// Completes a reload that is cut off. With its routine stopped, `IsRecharging` would otherwise
// stay set and `Hindrance` would refuse each later shot.
void RangedWeapon::OnDisable() {
    if (!IsRecharging) return;
    StopAllRoutines();
    RechargeFinish();
}

void RangedWeapon::ShowParts(bool show) const {
    for (const auto& part : WeaponObjects) {
        // Hiding its own node would stop the frames that show it again.
        if (part != GetNode()) part->SetActive(show);
    }
}

Ref<Node> RangedWeapon::MuzzleOrSelf() const { return Muzzle ? Muzzle : GetNode(); }

// Deciding

RangedAttackState RangedWeapon::GetRangedAttackState() {
    if (const auto hindrance = Hindrance()) return *hindrance;
    if (!IsCartridgeEmpty()) return RangedAttackState::Shoot;
    CheckRecharge();
    // A weapon that costs stamina answers `Idle` here even during a reload.
    return IsRecharging && StaminaCost == 0 ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

// The order decides which reason is reported: a friend in the line of fire comes before the
// cooldown, and the cooldown before a reload.
std::optional<RangedAttackState> RangedWeapon::Hindrance() {
    LastGetStateTime = Time::Now();
    if (AimsAtFriend()) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    return std::nullopt;
}

bool RangedWeapon::AimsAtFriend() const {
    if (!WeaponOwner) return false;
    const auto targeting = TargetManager::Instance();
    const bool fromCamera = player && targeting;
    // Others ask every frame whether they may shoot; what they find holds a moment, but never for the shot itself.
    const float now = Time::Now();
    // A look made at 5.00 serves until 5.10. The first comparison rejects a look that lies in the
    // future, as after a clock that began again. A value of minus infinity gives an infinite age
    // and so forces a new look.
    if (!fromCamera && now >= friendLookedFor && now - friendLookedFor < FriendLookLasts) return friendInLine;
    const Ray aim = fromCamera ? targeting->GetCameraScreenPointToRay()
                               : Ray{MuzzleOrSelf()->Position(), WeaponOwner->GetNode()->Forward()};
    // The ray meets the Character layer alone, and the nearest character on it decides.
    const auto hit = Physics::Raycast(aim, AttackDistance, LayerMask{layers::Character});
    const auto entity = hit ? EntityOn(hit->Shape) : nullptr;
    friendInLine = entity && entity != WeaponOwner && IsFriendOf(*entity, *WeaponOwner);
    // What the camera ray found is not kept, so the hero's next query looks again.
    friendLookedFor = fromCamera ? -Infinity : now;
    return friendInLine;
}

// Shooting

bool RangedWeapon::PrepareAttack() {
    // Must come before the state query, which would otherwise accept a look up to 0.1 seconds old
    // for the shot itself.
    friendLookedFor = -Infinity;
    // The call is virtual, so a derived weapon can add its own conditions, such as a barrel that
    // must spin up first.
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    lastAttackTime = Time::Now();
    ChangeAmmo(-1);
    PerformAttackEvent.Raise(this);
    return true;
}

void RangedWeapon::Attack(Ref<HitEntity> owner) {
    const auto targeting = TargetManager::Instance();
    if (!PrepareAttack() || !targeting) return;
    // One round was spent above, however many bullets it yields: a shotgun with 8 bullets uses 1
    // round.
    for (int bullet = 0; bullet < BulletsPerShot(); ++bullet) {
        Vec3 direction{};
        const CastResult cast =
            targeting->ShootFromCamera(owner, ScatterVector(), direction, AttackDistance, this, true);
        LandBullet(owner, cast, direction);
    }
}

void RangedWeapon::Attack(Ref<HitEntity> owner, Vec3 direction) {
    const auto targeting = TargetManager::Instance();
    if (!PrepareAttack() || !targeting) return;
    for (int bullet = 0; bullet < BulletsPerShot(); ++bullet) {
        const Vec3 scattered = direction + ScatterVector();
        const CastResult cast =
            Muzzle ? targeting->ShootFromAt(owner, Muzzle->Position(), Normalized(scattered), AttackDistance)
                   : targeting->ShootAt(owner, scattered, AttackDistance);
        LandBullet(owner, cast, scattered);
    }
}

// Only works out a direction and hands it to the virtual overload above, so derived weapons fire
// in their own way. Without a muzzle the direction is not normalized, and `owner` must not be
// empty.
void RangedWeapon::Attack(Ref<HitEntity> owner, Ref<HitEntity> victim) {
    if (!victim) return;
    Attack(owner, Muzzle ? Normalized(victim->AimPoint() - Muzzle->Position())
                         : victim->GetNode()->Position() - owner->GetNode()->Position());
}

int RangedWeapon::BulletsPerShot() const {
    return RangedWeaponType == game::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
}

void RangedWeapon::LandBullet(Ref<HitEntity> owner, CastResult cast, Vec3 direction) {
    const bool missed = !cast.TargetObject;
    // Damage goes out as an event, and only for a hit on an enemy entity. The tracer, the last hit
    // values and the alarm follow for misses too.
    if (cast.TargetType == TargetType::Enemy && cast.HitEntity) {
        InflictDamageEvent.Raise(this, owner, cast.HitEntity, cast.HitPosition, cast.HitVector, DefenceIgnorence);
        PlayHitSound(cast.HitPosition);
    }
    if (const auto manager = WeaponManager::Instance(); manager && Tracer)
        manager->StartTraceSfx(MuzzleOrSelf(), direction);

    LastHitDirectionVector = direction;
    LastHitPosition = missed ? Vec3() : cast.HitPosition;
    AfterAttackEvent.Raise(this);
    OnShootAlarm(owner, WholeEntity(cast.HitEntity));
}

Vec3 RangedWeapon::ScatterVector() const {
    if (ScatterAngle == 0) return {};
    // The square gathers the shots near the middle.
    const float share = Random().Value();
    // The angle picks a point on a circle across the line of fire. A share of 0.5 squares to 0.25,
    // so half of the shots fall within a quarter of the full radius.
    const float angle = Random().Float(0, 2 * Pi);
    const float steadiness = player ? player->stats.GetPlayerStat(StatsList::ScatterBullets) : 1;
    // A weapon without a muzzle uses its holder's axes if it has a holder.
    const Ref<Node> frame = !Muzzle && WeaponOwner ? WeaponOwner->GetNode() : MuzzleOrSelf();
    return share * share * maxScatterRadius * steadiness *
           (std::cos(angle) * frame->Right() + std::sin(angle) * frame->Up());
}

void RangedWeapon::OnShootAlarm(Ref<HitEntity> owner, Ref<HitEntity> victim) const {
    if (!player || !owner || ShootAlarmRange <= 0) return;
    EntityManager::Instance()->OverallAlarm(WeaponOwner, victim, MuzzleOrSelf()->Position(), ShootAlarmRange);
}

// Ammunition

int RangedWeapon::AmmoInCartridgeCount() const {
    // For the hero, stamina of 55 at a cost of 10 makes 5 rounds; 9 makes none, and the cartridge
    // counts as empty. Other holders and `Energy` weapons go by the stored count.
    if (player && StaminaCost > 0 && !Energy) return TruncateToInt(player->stats.stamina.Current / StaminaCost);
    return ammoInCartridgeCount;
}

int RangedWeapon::AmmoCount() const { return Reserve() + ammoInCartridgeCount; }

std::string RangedWeapon::AmmoCountText() const {
    return IsFiniteAmmo ? fmt::format("{} / {}", ammoInCartridgeCount, Reserve())
                        : std::to_string(ammoInCartridgeCount);
}

void RangedWeapon::ChangeAmmo(int amount) {
    if (amount > 0) {
        AddToReserve(amount);
    } else if (StaminaCost == 0 || !player) {
        // Also taken by holders other than the hero, who spend real rounds even when the weapon
        // has a stamina cost.
        ammoInCartridgeCount += amount;
    } else if (!Energy) {
        // Takes the cost of one shot whatever the amount. An `Energy` weapon reaches neither
        // branch, so nothing is spent here.
        player->stats.stamina.SetAmount(-StaminaCost);
    }
    AmmoChangedEvent.Raise(this);
}

int RangedWeapon::Reserve() const { return AmmoContainer ? AmmoContainer->AmmoCount() : AmmoOutOfCartridgeCount; }

void RangedWeapon::AddToReserve(int amount) {
    // The container replaces the weapon's own count and is not added to it, so both `Reserve` and
    // this method must choose by the same test.
    if (AmmoContainer) {
        AmmoContainer->SetAmmoCount(AmmoContainer->AmmoCount() + amount);
    } else {
        AmmoOutOfCartridgeCount += amount;
    }
}

void RangedWeapon::StoreReserve() const {
    const auto players = PlayerManager::Instance();
    if (AmmoContainer && StaminaCost > 0 && players && WeaponOwner == players->DefaulPlayer) AmmoContainer->SaveAmmo();
}

void RangedWeapon::CheckRecharge() {
    const bool hasReserve = Reserve() > 0 || !IsFiniteAmmo;
    if (!hasReserve) {
        OfferHelp();
    } else if (!IsRecharging && ammoInCartridgeCount < AmmoCartridgeCapacity) {
        RechargeCall();
    }
}

void RangedWeapon::OfferHelp() {
    const auto hero = CurrentHero();
    if (!hero || !hero->CheckIsPlayerWeapon(this)) return;
    const auto help = HelpfullAdsManager::Instance();
    if (!help) return;
    const HelpfullAdsType staminaKind = Energy ? HelpfullAdsType::Energy : HelpfullAdsType::Stamina;
    help->OfferAssistance(StaminaCost == 0 ? HelpfullAdsType::Ammo : staminaKind, {});
}

void RangedWeapon::RechargeCall() {
    // A weapon whose node is not active in the scene starts no reload.
    if (GetNode()->ActiveInScene()) StartRoutine(Recharge());
}

Routine RangedWeapon::Recharge() {
    IsRecharging = true;
    rechargeStartTime = Time::Now();
    RechargeStartedEvent.Raise(this);
    if (BigGun) ShowParts(true);
    co_await Seconds(RechargeDelay);
    RechargeFinish();
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        // Moves what fits and what there is: with a capacity of 30, 5 rounds left and 12 in
        // reserve, 12 move and the cartridge holds 17. The lower bound of 0 keeps an overfull
        // cartridge or a negative reserve from moving rounds the wrong way.
        const int moved = std::max(0, std::min(Reserve(), AmmoCartridgeCapacity - ammoInCartridgeCount));
        ammoInCartridgeCount += moved;
        AddToReserve(-moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent.Raise(this);
    RechargeSuccessfullEvent.Raise(this);
    StoreReserve();
}

void RangedWeapon::Discharge() {
    const int unloaded = std::exchange(ammoInCartridgeCount, 0);
    // Without finite ammunition there is no reserve to pay back, and the next reload fills the
    // cartridge whole.
    if (!IsFiniteAmmo) return;
    AddToReserve(unloaded);
    StoreReserve();
}

float RangedWeapon::GetRechargeStatus() const {
    // Not capped, so it grows past 1 once the delay is over; read it while `IsRecharging` is set.
    // A delay of 0 counts as finished, which also avoids the division.
    return RechargeDelay > 0 ? (Time::Now() - rechargeStartTime) / RechargeDelay : 1;
}

void RangedWeapon::PlayRechargeSound(Ref<AudioSource> audioSource) const { PlaySound(audioSource, RechargeSound); }

}  // namespace game
