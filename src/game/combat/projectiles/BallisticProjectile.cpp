/*
 * Loads a physics-flown projectile with blast values scaled by the hero's stats and turns its
 * contact into an explosion. Init must run before the flight, because onHit takes the scaled
 * values from it. The smoke is a pooled node of its own, which rides on the projectile and is let
 * go when that returns to its pool. The effect-area variant puts down one more pooled object,
 * which stays after the projectile has gone.
 */
#include "game/combat/projectiles/BallisticProjectile.h"

#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/combat/Explosion.h"
#include "game/combat/effects/EffectArea.h"
#include "game/core/PoolManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/stats/StatsManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

void SetEmission(Ref<Node> smoke, bool on) {
    for (const auto& emitter : smoke->GetAllInChildren<ParticleEmitter>()) emitter->EmissionOn = on;
}

}  // namespace

void BallisticProjectile::Init(Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
                               DamageType damageType, float damageReduction) {
    Arm(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    // Arm has to come first because it may replace ExplosionDamage. The scaled results get fields
    // of their own, since multiplying ExplosionForce in place would compound on a reused node: 100
    // with a multiplier of 1.5 would become 150, then 225.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (const auto hero = projectileOwner.As<Player>()) {
        finalExplosionDamage *= hero->stats.GetPlayerStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= hero->stats.GetPlayerStat(StatsList::ExplosionForceMult);
    }
    if (DetachedTrail) AttachSmoke();
}

void BallisticProjectile::AttachSmoke() {
    const auto pools = PoolManager::Instance();
    const Ref<Node> smoke = pools->GetFromPool(DetachedTrail, GetNode()->Position(), GetNode()->Rotation());
    smoke->SetParent(GetNode());
    SetEmission(smoke, true);
    // The smoke is detached so that it does not go into the pool with the projectile. Its emission
    // stops, and the puffs already out get DetachedTrailLifeTime seconds to fade.
    pools->AddBeforeReturnEvent(GetNode(), [smoke, lifetime = DetachedTrailLifeTime](Ref<Node>) {
        smoke->SetParent({});
        SetEmission(smoke, false);
        PoolManager::Instance()->ReturnToPoolWithDelay(smoke, lifetime);
    });
}

void BallisticProjectile::onHit(const Contact&) {
    if (!ExplosionPrefab) return;
    // A shell that lands near the tank that fired it would otherwise toss the tank and its driver.
    Explosion::Ignored spared;
    const auto driven = currentOwner ? currentOwner->GetNode()->GetInParents<DrivableVehicle>() : nullptr;
    if (driven) spared.push_back(driven->GetNode());
    Explosion::TakeAt(ExplosionPrefab, GetNode()->Position())
        ->Init(currentOwner, finalExplosionDamage, ExplosionRange, finalExplosionForce, spared);
}

void EffectAreaProjectile::onHit(const Contact& contact) {
    Projectile::onHit(contact);

    const auto pools = PoolManager::Instance();
    const Vec3 position = GetNode()->Position();
    const Vec3 up = contact.Impulse == Vec3() ? axis::Up : contact.Impulse;
    const auto area = pools->GetFromPool(AreaEffectPrefab, position, LookRotation(-position, up))->Get<EffectArea>();
    area->Activate(currentOwner);
    // The wait counts from the landing: an effect of 10 seconds with the default delay of 5 goes
    // back after 15.
    pools->ReturnToPoolWithDelay(area->GetNode(), ReturnToPoolDelay + area->EffectDuration);
}

}  // namespace game
