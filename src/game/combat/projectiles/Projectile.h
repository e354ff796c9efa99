#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/player/DamageType.h"

namespace game {

class HitEntity;

/// A pooled body that explodes on its first contact and then goes back to its pool.
class Projectile : public engine::Component {
public:
    /// As a damage argument, keeps the template's value.
    static constexpr float KeepDamage = -1;

    engine::Ref<engine::Node> ExplosionPrefab;
    engine::Ref<engine::Node> Trail;  ///< Shown in flight.
    float ExplosionRange = 0;         ///< Metres.
    float ExplosionDamage = 0;
    float ExplosionForce = 0;
    float ProjectileDamage = 0;  ///< Of the direct hit.
    DamageType HitDamageType = DamageType::Explosion;
    float DefenceIgnorance = 0;

    void Init(engine::Ref<HitEntity> projectileOwner);
    virtual void Init(engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction) = 0;
    virtual void DeInit();

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    /// Takes up the shot's values and makes the next contact count.
    void Arm(engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
             DamageType damageType, float damageReduction);
    virtual void HitDirectly(HitEntity& victim, engine::Vec3 point, engine::Vec3 normal);
    /// What follows the direct hit. By default a blast with the template's damage and range.
    virtual void onHit(const engine::Contact& contact);

    engine::Ref<HitEntity> currentOwner;

private:
    bool armed = false;  ///< Keeps a second contact of the same step from exploding again.
};

}  // namespace game
