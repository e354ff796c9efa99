#pragma once

#include "game/combat/weapons/RangedWeapon.h"

namespace game {

class HomingProjectile;

/// A launcher: it fires pooled projectiles instead of rays.
class RangeWeaponProjectile : public RangedWeapon {
public:
    engine::Ref<engine::Node> Projectile;          ///< A template with a `game::Projectile` and a rigid body.
    float ProjectileSpeedRate = 50;                ///< Metres per second.
    float CurveRate = 0;                           ///< The share of that speed added upward.
    engine::Ref<engine::RigidBody> BaseRigidbody;  ///< The carrier, whose velocity the projectile inherits.

    using RangedWeapon::Attack;
    void Attack(engine::Ref<HitEntity> owner) override;
    void Attack(engine::Ref<HitEntity> owner, engine::Vec3 direction) override;

    // These two need a `HomingProjectile` on the template.
    void HomingAttack(engine::Ref<HitEntity> owner, engine::Vec3 targetPosition);
    void HomingAttack(engine::Ref<HitEntity> owner, engine::Ref<HitEntity> target);

private:
    engine::Ref<engine::Node> TakeProjectile() const;
    engine::Ref<HomingProjectile> TakeMissile() const;
    void Throw(engine::Ref<HitEntity> owner, engine::Vec3 direction);
};

}  // namespace game
