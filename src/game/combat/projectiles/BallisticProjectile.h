#pragma once

#include "game/combat/projectiles/Projectile.h"

namespace game {

/// A rocket or a grenade, flown by physics.
class BallisticProjectile : public Projectile {
public:
    engine::Ref<engine::Node> DetachedTrail;  ///< A template of smoke that outlasts the projectile.
    float DetachedTrailLifeTime = 0;          ///< Seconds.

    using Projectile::Init;
    void Init(engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;

protected:
    void onHit(const engine::Contact& contact) override;

private:
    void AttachSmoke();

    float finalExplosionDamage = 0;
    float finalExplosionForce = 0;
};

/// Also leaves an effect area where it lands.
class EffectAreaProjectile : public BallisticProjectile {
public:
    engine::Ref<engine::Node> AreaEffectPrefab;
    float ReturnToPoolDelay = 5;  ///< Seconds that the area lingers after its effect has ended.

protected:
    void onHit(const engine::Contact& contact) override;
};

}  // namespace game
