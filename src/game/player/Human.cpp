/*
 * Carries a walking body from harm to its ragdoll. Contacts and water do damage through `OnHit`,
 * while hard contacts and high ground speed can also knock the body down. Both a knock-down and a
 * death end in `ReplaceOnRagdoll`, which puts the body's node away, copies its pose to a ragdoll,
 * and then either arms a wake-upper or schedules the clearing. `Initialization` has to come first,
 * because the swap uses `rootModel` unchecked. The current ragdoll is kept and reused until
 * `ClearCurrentRagdoll` lets go of it.
 */
#include "game/player/Human.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Time.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/ragdoll/RagdollDrowning.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/pickups/PickUpManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float HeavyObjectFactor = 3;
constexpr float FromBehindFactor = 2;
constexpr float FromBehindCosine = 0.2f;
constexpr float AlarmRange = 20;  // Metres.

constexpr float KnockDownSpeed = 22;   // Metres per second along the ground.
constexpr float SpeedCheckPeriod = 1;  // Seconds.
constexpr float SpeedCheckGrace = 2;   // Seconds after being enabled.

constexpr float MaxPushDamage = 35;
constexpr float DamagePerPushSpeed = 5;
constexpr int PooledWakeUpers = 2;
constexpr float HealthPackBelow = 50;  // The hero's health.

// The rate of footsteps is twice the movement amount, and much less at a stroll.
constexpr float StrollRate = 0.6f;
constexpr float StrollFactor = 0.25f;
constexpr float SilentRate = 0.1f;

constexpr WeaponNameList SwimmingWeapons[] = {WeaponNameList::Fists, WeaponNameList::LightningFist,
                                              WeaponNameList::HandFlamethrower};

// Wraps a running count round the list: with three clips, turn 4 gives index 1. An empty list
// gives null, which also avoids a division by zero.
AudioClipPtr ClipInTurn(const std::vector<AudioClipPtr>& clips, std::size_t turn) {
    return clips.empty() ? nullptr : clips[turn % clips.size()];
}
}  // namespace

void Human::OnCreate() {
    if (!WaterEffect) WaterEffect = GetNode()->GetInChildren<ParticleEmitter>();
    slowUpdateProc = SlowUpdateProc([this] { VelocityCheck(); }, SpeedCheckPeriod);
    lastPosition = GetNode()->Position();
    if (RagdollWakeUper) PoolManager::Instance()->InitPoolingPrefab(RagdollWakeUper, PooledWakeUpers);
}

void Human::OnEnable() {
    // The body may have been moved while it was disabled. Without a fresh start the next check
    // would take that move for speed.
    lastPosition = GetNode()->Position();
    // With two seconds of grace and a period of one, the first two checks only count down, and the
    // third is the first that can knock down.
    checkSpeedTimer = SpeedCheckGrace;
    if (!animController) animController = GetNode()->Get<AnimationController>();
}

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (!rootModel) {
        // A child animator counts only if its node holds a `metarig`, where the hips are looked up
        // later. The body's own node is passed over, and if several children match, the last one
        // is used.
        for (const auto& animator : GetNode()->GetAllInChildren<Animator>()) {
            const Ref<Node> model = animator->GetNode();
            if (model != GetNode() && model->Find("metarig")) rootModel = model;
        }
    }
    InitializationWithoutHPAndAnimator();
    if (!AudioSource) AudioSource = GetNode()->GetOrAdd<engine::AudioSource>();
}

void Human::InitializationWithoutHPAndAnimator() {
    animController = GetNode()->Get<AnimationController>();
    weaponController = GetNode()->Get<game::WeaponController>();
}

void Human::Init() {
    Health.Setup();
    DiedEvent.Clear();
    Dead = false;
    EntityManager::Instance()->Register(this);
}

// Decided by type alone, so it is also true for a `Player` that is not the one in play.
bool Human::IsHero() const { return dynamic_cast<const Player*>(this) != nullptr; }

Ref<RigidBody> Human::MainRigidbody() {
    if (!mainRigidbody) mainRigidbody = GetNode()->Get<RigidBody>();
    return mainRigidbody;
}

void Human::SetRDFullInvul(bool hold) {
    SetRDCollInvul(hold);
    SetRDExpInvul(hold);
}

Ref<Node> Human::GetMetarig() {
    if (!metarig) metarig = rootModel->Find("metarig");
    return metarig;
}

Ref<Node> Human::GetHips() {
    if (!hips) hips = GetMetarig()->Find("hips");
    return hips;
}

Ref<Node> Human::GetHipsTransform(Ref<Node> model) { return model->Find("metarig/hips"); }

Ref<Node> Human::GetRagdollHips() const { return currentRagdoll ? GetHipsTransform(currentRagdoll) : nullptr; }

void Human::OnStep() {
    slowUpdateProc.ProceedOnFixedUpdate();
    IsInWater = animController->SurfaceSensor->InWater();
}

// The weapon

void Human::Attack() { weaponController->Attack(); }

void Human::Attack(Ref<HitEntity> entity) { weaponController->Attack(entity); }

void Human::Attack(Vec3 direction) { weaponController->Attack(direction); }

bool Human::ChangeTypeOfWeapon(WeaponArchetype archetype) { return weaponController->ActivateWeaponByType(archetype); }

void Human::CheckReloadOnWakeUp() {
    if (weaponController) weaponController->CheckReloadOnWakeUp();
}

Ref<Weapon> Human::CurrentWeapon() const { return weaponController ? weaponController->CurrentWeapon() : nullptr; }

WeaponArchetype Human::GetWeaponType() const {
    // An empty hand counts as melee.
    return CurrentWeapon() ? CurrentWeapon()->Archetype : WeaponArchetype::Melee;
}

RangedWeaponType Human::GetRangedWeaponType() const {
    const auto gun = CurrentWeapon().As<RangedWeapon>();
    return gun ? gun->RangedWeaponType : RangedWeaponType::None;
}

bool Human::CheckWeaponAmmoExist() const {
    const auto gun = CurrentWeapon().As<RangedWeapon>();
    // True for melee weapons and an empty hand as well, since only a ranged weapon can run out
    // here.
    return !gun || gun->AmmoCount() > 0;
}

// Describes what the weapon can do at this moment without using it; the caller starts the attack
// if `CanAttack` is set.
AttackState Human::UpdateAttackState(bool attack) {
    AttackState result;
    if (const auto gun = CurrentWeapon().As<RangedWeapon>()) {
        result.RangedWeaponType = gun->RangedWeaponType;
        // A recharging gun reports its state even when no attack is asked for, but `CanAttack`
        // needs both the request and the `Shoot` state.
        if (attack || gun->IsRecharging) result.RangedAttackState = gun->GetRangedAttackState();
        result.Aim = attack;
        result.CanAttack = attack && result.RangedAttackState == RangedAttackState::Shoot;
    } else if (const auto melee = CurrentWeapon().As<MeleeWeapon>(); melee && attack) {
        // During the cooldown the state is held at `Idle`, which rules out a new strike, while
        // `Aim` stays true so that the stance is kept between blows.
        const bool recovering = melee->IsOnCooldown();
        result.MeleeWeaponType = melee->MeleeType;
        result.MeleeAttackState = recovering ? MeleeAttackState::Idle : melee->GetMeleeAttackState();
        result.CanAttack = result.MeleeAttackState > MeleeAttackState::Idle;
        result.Aim = recovering || result.CanAttack;
    }
    return result;
}

// Walking and swimming

void Human::Footsteps() {
    const SurfaceSensor& surface = *animController->SurfaceSensor;
    if (!surface.AboveGround() && !surface.InWater()) return;
    float rate = 2 * animController->MoveAmount();
    // A movement amount of 0.5 gives a rate of 1. An amount of 0.25 gives 0.5, which is a stroll
    // and drops to 0.125, still audible; 0.1 ends at 0.05 and is silent.
    if (rate <= StrollRate) rate *= StrollFactor;
    if (rate <= SilentRate || footsteps.empty()) return;

    if (!AudioSource->IsPlaying()) {
        AudioSource->Clip = ClipInTurn(footsteps, footstepCount);
        timeToClipEnd = AudioSource->Clip->Length;
        AudioSource->Play();
        return;
    }
    // The countdown runs at the pace of the steps and not in real time: at a rate of 2, a clip of
    // half a second makes way for the next after a quarter of a second.
    timeToClipEnd -= rate * Time::Step;
    if (timeToClipEnd > 0) return;
    ++footstepCount;
    timeToClipEnd = AudioSource->Clip ? AudioSource->Clip->Length : 0;
    AudioSource->PlayOneShot(ClipInTurn(IsInWater ? SwimSplashes : footsteps, footstepCount));
}

void Human::Swim() {
    const Vec3 position = GetNode()->Position();
    const float swimHeight = animController->SurfaceSensor->CurrWaterSurfaceHeight() + SwimOffset;
    // Closes a share of the remaining gap in each step and leaves the horizontal position alone.
    // With a multiplier of 5 and a step of 0.02 seconds the share is a tenth.
    GetNode()->SetPosition(WithY(position, Lerp(position.y, swimHeight, SwimLerpMult * Time::Step)));

    const Ref<Weapon> weapon = CurrentWeapon();
    if (weapon && !Contains(SwimmingWeapons, weapon->WeaponNameInList)) weaponController->ActivateFists();
}

// Harm

void Human::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The alarm does not depend on what the hit did, so a fatal one raises it too. Hits without an
    // owner, such as drowning, raise none.
    if (owner) EntityManager::Instance()->OverallAlarm(owner, this, GetNode()->Position(), AlarmRange);
}

// A step's worth, whenever the water sensor calls it, as the hero's own drowning in each step.
void Human::Drowning(float, float drowningDamageMult) {
    // Goes through `OnHit`, so immortality and any defence against water still count. At 10 per
    // second, a multiplier of 1 and a step of 0.02 seconds, one call deals 0.2.
    if (!Dead) OnHit(DamageType::Water, {}, DamagePerDrow * drowningDamageMult * Time::Step, {}, {});
}

void Human::VelocityCheck() {
    const Vec3 position = GetNode()->Position();
    // Measured from positions one check apart, so it also covers a body that is carried along.
    // Height is left out: 25 metres along the ground in one period knock down, a straight fall
    // counts as zero.
    const float speed = Length(Flat(position - lastPosition)) / SpeedCheckPeriod;
    lastPosition = position;
    if (checkSpeedTimer > 0) {
        checkSpeedTimer -= SpeedCheckPeriod;
    } else if (speed > KnockDownSpeed && !RDCollInvul()) {
        ReplaceOnRagdoll(true);
    }
}

void Human::OnContactBegin(const Contact& contact) {
    if (!RagdollWakeUper || IsInWater) return;
    const ContactPoint& point = contact.Points.front();
    const Ref<Node> other = contact.Other->GetNode();
    // Only the speed along the contact's normal counts, so scraping along a wall does little.
    float impact = std::abs(Dot(contact.RelativeVelocity, point.Normal));
    if (other->Layer() == layers::BigDynamic && !IsHero()) impact *= HeavyObjectFactor;
    // The factors multiply: for anyone but the hero, 4 metres per second against a heavy object
    // count as 12, and as 24 if this test passes too, well over the default threshold of 10.
    if (Dot(GetNode()->Forward(), Normalized(contact.RelativeVelocity)) > FromBehindCosine) impact *= FromBehindFactor;
    if (impact < OnCollisionKnockingTreshold) return;

    Ref<HitEntity> driver;
    // A vehicle's driver is named as the attacker, so the alarm and a kill are put down to him.
    // Other objects hit without an owner.
    if (const auto vehicle = other->Get<VehicleStatus>()) driver = vehicle->GetVehicleDriver();
    // The weighted impact serves directly as the damage, before defence.
    OnHit(DamageType::Collision, driver, impact, point.Position, Normalized(point.Normal));
    OnCollisionSpecific(contact);
}

void Human::OnCollisionSpecific(const Contact&) {
    // The contact's damage has been dealt by now. If it killed, `OnDie` has already dealt with the
    // body, and a knock-down must not follow.
    if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true);
}

void Human::OnDie() {
    HitEntity::OnDie();
    // A body that sits under the pool manager is already put away, so it drops nothing and leaves
    // no ragdoll.
    if (GetNode()->GetInParents<PoolManager>()) return;
    DropPickup();
    OnDieSpecific();
}

void Human::OnDieSpecific() {
    // A ragdoll left from a knock-down is kept. Otherwise the swap has to come before the return
    // to the pool, because it copies the pose and place of the body.
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void Human::DropPickup() {
    const auto pickups = PickUpManager::Instance();
    // The drops lie side by side: health to the right, ammunition in the middle and the weapon to
    // the left, so they do not land on one spot.
    const Vec3 ahead = GetNode()->Position() + GetNode()->Forward();
    const Vec3 right = GetNode()->Right();
    if (PlayerManager::Instance()->Player->Health.Current < HealthPackBelow) {
        pickups->GenerateHealthPackOnPoint(ahead + right, HealthPackType::Random);
    }
    const Ref<Weapon> weapon = CurrentWeapon();
    if (!weapon) return;
    if (weapon->Archetype == WeaponArchetype::Ranged) pickups->GenerateBulletsOnPoint(ahead, weapon->AmmoType);
    if (weapon->WeaponNameInList != WeaponNameList::None && weapon->WeaponNameInList != WeaponNameList::Fists) {
        pickups->GenerateWeaponOnPoint(ahead - right, weapon->WeaponNameInList);
    }
}

// The ragdoll

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    if (IsTransformer && (canWakeUp || Transformer->currentForm == TransformerForm::Car)) return;
    Ref<Node> ragdoll;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, Vec3 forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    Ref<Node> ragdoll;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    // The swap fills in `ragdoll` even when one was already out, so there are hips to push. The
    // impulse has to follow it, because copying the pose sets the velocity of the matched bodies
    // anew.
    GetHipsTransform(ragdoll)->Get<RigidBody>()->AddForce(forceVector, Push::Impulse);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, Ref<Node>& initRagdoll, bool isDrowning) {
    // A body that is swapped again while its ragdoll is out keeps the same one, which is only
    // posed and launched afresh.
    if (!currentRagdoll) TakeRagdoll(canWakeUp);
    initRagdoll = currentRagdoll;
    LastDamage = std::min(LastDamage, MaxPushDamage);
    // A hit of 100 is capped at 35, which gives a push of 7 along a hit vector of length one. The
    // cap is stored in `LastDamage`, so later readers see the lowered value.
    velocityDamage = LastHitVector * (LastDamage / DamagePerPushSpeed);

    // The two never stand in the world together, or they would shove each other apart.
    GetNode()->SetActive(false);
    currentRagdoll->SetActive(false);
    currentRagdoll->SetParent(GetNode()->Parent());
    // The copy is made while the ragdoll is inactive, so it enters the world already in the body's
    // pose.
    CopyTransformRecurse(rootModel, currentRagdoll);
    currentRagdoll->SetActive(true);
    // The accessor also fills the field that is used right after it. The stop keeps old speed from
    // being carried over to the body's next activation.
    if (MainRigidbody()) mainRigidbody->SetVelocity({});
    animController->Reset();

    if (isDrowning) {
        ragdollDrowning = currentRagdoll->GetOrAdd<RagdollDrowning>();
        ragdollDrowning->Init(GetRagdollHips(), animController->SurfaceSensor->CurrWaterSurfaceHeight());
    }
    if (IsHero()) FollowRagdollWithCamera(canWakeUp);
    if (!canWakeUp) {
        ScheduleRagdollClearing();
    } else if (RagdollWakeUper) {
        ArmWakeUper();
    }
}

void Human::TakeRagdoll(bool canWakeUp) {
    // Only a death of someone who is not a transformer may get a ragdoll made for the damage type.
    // Knock-downs, and damage types without one, use the ragdoll from `PlayerManager`.
    // `specificRagdoll` records which kind was taken, because the two are given back differently.
    const bool dies = !canWakeUp && !IsTransformer;
    specificRagdoll = dies ? PlayerDieManager::Instance()->GetSpecificRagdoll(LastDamageType) : nullptr;
    currentRagdoll = specificRagdoll ? PoolManager::Instance()->GetFromPool(specificRagdoll)
                                     : PlayerManager::Instance()->PlayerRagdoll();
}

void Human::CopyTransformRecurse(Ref<Node> from, Ref<Node> to) const {
    // Parents are posed before their children. In the other order, moving a parent would carry off
    // children that were already in place.
    to->SetPose(from->Position(), from->Rotation());
    to->SetLocalScale(from->LocalScale());
    to->SetLayer(LayerNumber);
    if (const auto body = to->Get<RigidBody>()) {
        body->SetVelocity(velocityDamage);
        body->SetAngularVelocity({});
    }
    for (const Ref<Node>& child : to->Children()) {
        // A child without a namesake in the model keeps its pose, layer and velocity, and so does
        // everything below it.
        if (const Ref<Node> match = from->Find(child->Name())) CopyTransformRecurse(match, child);
    }
}

void Human::FollowRagdollWithCamera(bool canWakeUp) const {
    // The hero's own node is inactive by now, so the camera has to be given something that still
    // moves.
    hero_camera::Follow(GetRagdollHips());
    if (canWakeUp) {
        hero_camera::SetSubMode("Ragdoll");
    } else {
        hero_camera::UseDeadMode();
    }
}

void Human::ArmWakeUper() {
    // A ragdoll that is used again may still carry a wake-upper, so one is taken from the pool
    // only if none is found.
    auto wakeUper = currentRagdoll->GetInChildren<game::RagdollWakeUper>();
    if (!wakeUper) {
        const Ref<Node> node = PoolManager::Instance()->GetFromPool(RagdollWakeUper);
        node->SetParent(GetRagdollHips());
        node->SetLocalPosition({});
        wakeUper = node->Get<game::RagdollWakeUper>();
    }
    wakeUper->Init(GetNode(), Health.Max, Health.Current, Defence, Faction);
}

void Human::ScheduleRagdollClearing() {
    // Dropping the pending call lets a new swap start the full delay again, instead of being cut
    // short by the old one.
    CancelCall(ragdollClearing);
    if (DestroyTime > 0) ragdollClearing = CallAfter(DestroyTime, [this] { ClearCurrentRagdoll(); });
}

void Human::ClearCurrentRagdoll() {
    CancelCall(ragdollClearing);
    // Emptying the field first makes a repeated call harmless: it finds nothing and returns.
    const Ref<Node> ragdoll = std::exchange(currentRagdoll, nullptr);
    if (!ragdoll) return;
    DestroyNow(ragdollDrowning);
    // A pooled ragdoll goes back to its pool. The one from `PlayerManager` is only hidden and
    // detached.
    if (std::exchange(specificRagdoll, nullptr)) {
        PoolManager::Instance()->ReturnToPool(ragdoll);
    } else {
        ragdoll->SetActive(false);
        ragdoll->SetParent({});
    }
}

}  // namespace game
