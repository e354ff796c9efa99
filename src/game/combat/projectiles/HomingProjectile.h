#pragma once

#include "game/combat/projectiles/Projectile.h"

namespace game {

/// A missile that flies to a waypoint and from there to its target. Its sphere collider starts disabled.
class HomingProjectile : public Projectile {
public:
    engine::Vec3 FirstPoint{};  ///< The waypoint, in the missile's own axes at launch.
    float Speed = 10;           ///< Metres per second.

    using Projectile::Init;
    /// Thrown like a grenade, without homing.
    void Init(engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;
    void Init(engine::Vec3 position, engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage,
              float projectileDamage, DamageType damageType, float damageReduction);
    void Init(engine::Ref<HitEntity> target, engine::Ref<HitEntity> projectileOwner, float explosionMaxDamage,
              float projectileDamage, DamageType damageType, float damageReduction);
    void DeInit() override;

    void OnStep() override;

protected:
    void HitDirectly(HitEntity& victim, engine::Vec3 point, engine::Vec3 normal) override;

private:
    enum class Flight { None, Simple, ToWaypoint, ToTarget };

    void StartLeg(Flight leg);
    /// Moves one step along the leg and gives the distance left.
    float FlyTowards(engine::Vec3 point);
    void FollowTarget();
    void SetSolid(bool solid) const;

    Flight flight = Flight::None;
    float homingStep = 0;  ///< Metres flown on this leg.
    engine::Vec3 startPosition{};
    engine::Vec3 currentTargetPos{};  ///< The waypoint.
    engine::Vec3 endPosition{};
    engine::Ref<HitEntity> currentTarget;
};

}  // namespace game
