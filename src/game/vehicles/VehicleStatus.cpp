/*
 * Handles a vehicle's damage from the first hit to the wreck. OnHit lowers the health, which picks
 * a smoke level; at the critical one the vehicle ignites, and the fire deals its damage through
 * OnHit again until a repair, a reset or death ends it. OnDie kills the driver first, then leaves
 * a wreck and an explosion and returns the vehicle to its pool. Health may be shared with a robot,
 * so it is copied in before a change and out after it.
 */
#include "game/vehicles/VehicleStatus.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/combat/Explosion.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/HitEffects.h"
#include "game/core/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/EntityManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/DamageType.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

using namespace engine;

namespace game {

namespace {

constexpr float BurnDamage = 10;        // Per second.
constexpr float DeadVelocity = 250000;  // Newtons on the wreck, for one step.
constexpr float CorpseVelocityPower = 10;

struct SmokeRate {
    float HealthAbove;
    SmokeState Level;
};
// Ordered from the highest threshold down, since the first row that the health exceeds is taken.
constexpr SmokeRate SmokeRates[] = {
    {0.7f, SmokeState::None}, {0.5f, SmokeState::Low}, {0.2f, SmokeState::Medium}, {0, SmokeState::Critical}};

/// Leaves the hero dead beside the door. He is taken out of the vehicle first, with his view and controls: a death
/// that the ad offer holds back may end in a heal, and the vehicle is gone by then.
void ThrowOut(Ref<Player> hero, Ref<Node> vehicle) {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (interactions->inVehicle) interactions->InstantExitVehicle(false, true);
    interactions->ResetCharacterHipsPlace();
    // Detached before DeInitOnExplosion pools the vehicle, which would otherwise take him along as
    // its child.
    hero->GetNode()->SetParent({});
    hero->GetNode()->Move(-vehicle->Right());
    hero->Die();
    if (const Ref<Node> corpse = hero->CurrentRagdoll(); corpse && !hero->IsTransformer) {
        for (const auto& limb : corpse->GetAllInChildren<RigidBody>())
            limb->AddForce(-vehicle->Right() * CorpseVelocityPower);
    }
    interactions->ResetGetInOutButtons();
}

}  // namespace

void VehicleStatus::OnCreate() {
    rootDrivableVehicle = GetNode()->GetInParents<DrivableVehicle>();
    if (!MainCollider) MainCollider = GetNode()->Get<Collider>();
}

void VehicleStatus::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (setUpHealth) UpdateSmokeState();
}

void VehicleStatus::DeInit() {
    // Comes before Health.Setup below, so that the setup works on the vehicle's own health and not
    // on the robot's.
    ShareHealthWith({});
    PutOutFire();
    RemoveCameraIgnoreCollision();
    ReturnSmoke();
    currentSmokeState = SmokeState::None;
    Dead = false;
    Health.Setup();
    EntityManager::Instance()->Register(this);
}

Ref<HitEntity> VehicleStatus::GetVehicleDriver() const {
    return rootDrivableVehicle ? rootDrivableVehicle->CurrentDriver : nullptr;
}

// Health

float VehicleStatus::HealthProcent() const {
    // Rounded to tenths, which moves the smoke thresholds: 74 of 100 gives 0.7, which is not above
    // 0.7 and so already counts as Low, while 76 gives 0.8 and no smoke.
    return Health.Max > 0 ? float(RoundToInt(Health.Current / Health.Max * 10)) / 10 : 0;
}

void VehicleStatus::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                          float defenceReduction) {
    // Ignores hits that arrive while OnDie is still killing the driver.
    if (dying) return;
    const auto hero = CurrentHero();
    const bool heroInside = hero && hero->GetNode()->IsWithin(rootDrivableVehicle->GetNode());
    ReadSharedHealth();
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    WriteSharedHealth();
    // The hit may have destroyed the vehicle. Dead alone does not settle that, because DeInit
    // clears it, so the node must also be active. With a transformer hero inside, smoke and fire
    // are left out.
    if (Dead || !GetNode()->ActiveInScene() || (heroInside && hero->IsTransformer)) return;

    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    // Hitting an occupied vehicle from outside counts as an attack on its driver.
    if (const auto driver = GetVehicleDriver(); driver && hero && owner == hero && !heroInside)
        FactionsManager::Instance()->PlayerAttackHuman(driver);
}

void VehicleStatus::SpecifficEffect(Vec3 hitPos) {
    if (const auto sparks = SparksHitEffect::Instance()) sparks->Emit(hitPos);
}

void VehicleStatus::Repair(float amount) {
    ReadSharedHealth();
    Health.Change(amount);
    WriteSharedHealth();
    UpdateSmokeState();
    // Must come before PutOutFire, which clears the flag tested here. Any repair puts the fire
    // out, whatever the amount.
    if (burned && rootDrivableVehicle->controller) rootDrivableVehicle->controller->EnableEngine();
    PutOutFire();
}

void VehicleStatus::ShareHealthWith(Ref<HitEntity> robot) {
    // Puts the vehicle's own health back before saving it again, so changing robots does not save
    // the first robot's health as the vehicle's. With 80 of its own and a robot at 50, it shows 50
    // while sharing and 80 again after a call with an empty reference.
    if (ownHealth) Health = *ownHealth;
    ownHealth = robot ? std::optional(Health) : std::nullopt;
    sharedWith = robot;
    ReadSharedHealth();
}

void VehicleStatus::ReadSharedHealth() {
    if (sharedWith) Health = sharedWith->Health;
}

void VehicleStatus::WriteSharedHealth() const {
    if (sharedWith) sharedWith->Health = Health;
}

// Smoke and fire

SmokeState VehicleStatus::CalculateSmokeState(float currentHpProcent) const {
    for (const SmokeRate& rate : SmokeRates) {
        if (currentHpProcent > rate.HealthAbove) return rate.Level;
    }
    // Reached when the rounded health is 0, as with 4 of 100: no row lies below that, so the
    // present level stays.
    return currentSmokeState;
}

void VehicleStatus::UpdateSmokeState() {
    // Without a smoke point the level does not move here, and OnHit decides on ignition by that
    // unmoved level.
    if (!SmokePoint) return;
    const SmokeState level = CalculateSmokeState(HealthProcent());
    // Stops at an unchanged level, so repeated hits do not restart the smoke.
    if (std::exchange(currentSmokeState, level) == level) return;

    ReturnSmoke();
    const auto smoke = std::ranges::find(CarSmokes, level, &Smoke::SmokeState);
    if (smoke == CarSmokes.end() || !smoke->SmokeParticle) return;
    currentSmoke = BorrowAt(smoke->SmokeParticle, SmokePoint);
    for (const auto& emitter : currentSmoke->GetAllInChildren<ParticleEmitter>()) emitter->Play();
}

void VehicleStatus::ReturnSmoke() {
    if (const auto smoke = std::exchange(currentSmoke, nullptr)) PoolManager::Instance()->ReturnToPool(smoke);
}

void VehicleStatus::IgniteCar() {
    // The fire's own damage comes back here through OnHit, and this flag keeps it from starting a
    // second routine.
    if (std::exchange(burned, true)) return;
    if (rootDrivableVehicle->controller) rootDrivableVehicle->controller->DisableEngine();
    StartRoutine(CarBurned());
}

void VehicleStatus::PutOutFire() {
    StopAllRoutines();
    burned = false;
}

Routine VehicleStatus::CarBurned() {
    while (burned && !Dead) {
        // The first damage falls before any wait. It has no owner, so the fire's hits are not
        // credited to the hero.
        OnHit(DamageType::Instant, {}, BurnDamage, GetNode()->Position(), GetNode()->Up());
        co_await Seconds(1);
    }
}

// The camera

void VehicleStatus::SetCameraIgnoreCollision() {
    ignoreCollisionsInstance.push_back(GetNode()->Add<IgnoreCollision>());
    for (const auto& collider : AdditionalColliders)
        ignoreCollisionsInstance.push_back(collider->GetNode()->Add<IgnoreCollision>());
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (const auto& marker : std::exchange(ignoreCollisionsInstance, {})) Destroy(marker);
}

// Death

void VehicleStatus::OnDie() {
    if (Dead || dying) return;
    WriteSharedHealth();
    // The driver's death may come back here.
    dying = true;
    if (const auto driver = GetVehicleDriver()) {
        // Passes the vehicle's last attacker on, so that the driver's death is credited to the
        // same one.
        driver->LastHitOwner = LastHitOwner;
        if (LastHitOwner && LastHitOwner == CurrentHero()) FactionsManager::Instance()->CommitedACrime();
        Guarded("Driver's death", [&] { driver->Die(LastHitOwner); });
    }
    dying = false;
    HitEntity::OnDie();
    // Without both a wreck and an explosion, the dead vehicle stays where it is and is not pooled.
    if (!DestroyReplace || !Explosion) return;

    // The wreck and the explosion take their place from the root, so both are made before it goes
    // back to the pool.
    const Ref<Node> wreck = LeaveWreck();
    Explosion::TakeAt(Explosion, rootDrivableVehicle->GetNode()->Position())->Init(LastHitOwner, {wreck, GetNode()});
    DeInitOnExplosion();
}

Ref<Node> VehicleStatus::LeaveWreck() const {
    const Ref<Node> root = rootDrivableVehicle->GetNode();
    const Ref<Node> wreck =
        PoolManager::Instance()->GetFromPool(DestroyReplace, root->Position() + DestroyOffset, root->Rotation());
    if (const auto body = wreck->Get<RigidBody>()) {
        // A pooled wreck may still carry motion from its last use.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        // For a wreck of 1000 kg and a step of 0.02 seconds, the upward part alone adds about 5
        // metres per second.
        body->AddForce(axis::Up * DeadVelocity + LastHitVector * LastDamage);
        body->AddTorque(Vec3{Random().Float(-1, 1), Random().Float(-1, 1), Random().Float(-1, 1)} * DeadVelocity);
    }
    // A DestroyedCar sees to its own delayed clean-up; a plain wreck is handed to the pool with
    // the same delay.
    if (const auto destroyed = wreck->Get<DestroyedCar>()) {
        destroyed->Init();
        destroyed->DeInitWithDelay(ReplacementDestroyTime);
    } else {
        PoolManager::Instance()->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
    }
    return wreck;
}

void VehicleStatus::DeInitOnExplosion() {
    const Ref<Node> root = rootDrivableVehicle->GetNode();
    // First, as the hero's hips may be lent to the detailed part, which is about to go back to its pool.
    if (const auto hero = root->GetInChildren<Player>(Inactive::Include)) ThrowOut(hero, root);
    rootDrivableVehicle->GetOut();
    rootDrivableVehicle->DeInit();
    ReturnSmoke();
    // Last, because the steps above still work through the root.
    PoolManager::Instance()->ReturnToPool(root);
}

// Gives a car that turns into a robot the robot's maximum health, defence and experience, read
// from its prefab. Without a robot there, the car keeps its own values.
void CarTransformer::OnCreate() {
    const auto status = GetNode()->GetInChildren<VehicleStatus>(Inactive::Include);
    const auto robot = NPCRobotPrefab ? NPCRobotPrefab->Get<HitEntity>() : nullptr;
    if (!robot) return;
    status->Health.Setup(robot->Health.Max, robot->Health.Max);
    status->Defence.Set(robot->Defence);
    status->ExperienceForAKill = robot->ExperienceForAKill;
}

}  // namespace game
