/*
 * Carries a pooled shot from launch to return. Arm loads its values, and the first contact after
 * that deals the direct hit, then the blast, and ends in DeInit. Subclasses replace single stages
 * through HitDirectly and onHit, while OnContactBegin keeps the order.
 */
#include "game/combat/projectiles/Projectile.h"

#include <utility>

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "game/combat/Explosion.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

void Projectile::Init(Ref<HitEntity> projectileOwner) {
    Init(projectileOwner, 0, KeepDamage, DamageType::Explosion, 0);
}

void Projectile::Arm(Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
                     DamageType damageType, float damageReduction) {
    currentOwner = projectileOwner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // Only KeepDamage, which is -1, leaves a field as it is; a 0 is stored as a real damage of
    // zero.
    if (explosionMaxDamage != KeepDamage) ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != KeepDamage) ProjectileDamage = projectileDamage;
    if (Trail) Trail->SetActive(true);
    armed = true;
}

void Projectile::DeInit() {
    armed = false;
    currentOwner = nullptr;
    if (Trail) Trail->SetActive(false);
    // A reused body would otherwise begin its next flight with the speed and spin of this one.
    if (const auto body = GetNode()->Get<RigidBody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void Projectile::OnContactBegin(const Contact& contact) {
    if (!std::exchange(armed, false)) return;
    const auto victim = contact.Other ? contact.Other->GetNode()->Get<HitEntity>() : nullptr;
    if (victim && !contact.Points.empty())
        HitDirectly(*victim, contact.Points.front().Position, contact.Points.front().Normal);
    onHit(contact);
    // This comes last because it clears currentOwner, which the direct hit and the blast both pass
    // on.
    DeInit();
}

void Projectile::HitDirectly(HitEntity& victim, Vec3 point, Vec3 normal) {
    victim.OnHit(HitDamageType, currentOwner, ProjectileDamage, point, normal, DefenceIgnorance);
}

void Projectile::onHit(const Contact&) {
    if (ExplosionPrefab)
        Explosion::TakeAt(ExplosionPrefab, GetNode()->Position())->Init(currentOwner, ExplosionDamage, ExplosionRange);
}

}  // namespace game
