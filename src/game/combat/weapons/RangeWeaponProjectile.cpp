/*
 * Launches pooled projectiles where the base class casts rays. Each attack goes through the
 * inherited `PrepareAttack`, which may refuse it, and then takes an instance from the pool, placed
 * at the muzzle and told to ignore its carrier. Plain shots get a velocity in `Throw`; homing
 * shots are handed a target or a position instead. The damage values travel with the projectile
 * through its `Init`.
 */
#include "game/combat/weapons/RangeWeaponProjectile.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float SkyAimDistance = 100;  // Metres to the aim point when nothing is under the crosshair.

/// The muzzle may be inside whoever holds the launcher, as when it is still being raised.
void PassThroughCarrier(Ref<Collider> projectile, Ref<Node> launcher) {
    Ref<Node> carrier;
    // The climb goes on past the first rigid body, so the outermost one wins: for a gun held by a
    // body inside a vehicle with its own rigid body, that is the vehicle.
    for (Ref<Node> node = launcher; node; node = node->Parent()) {
        if (node->Get<RigidBody>()) carrier = node;
    }
    if (!carrier || !projectile || !projectile->IsLive()) return;
    for (const auto& part : carrier->GetAllInChildren<Collider>()) {
        if (part->IsLive() && !part->IsTrigger()) Physics::IgnoreCollision(projectile, part);
    }
}

}  // namespace

void RangeWeaponProjectile::Attack(Ref<HitEntity> owner) {
    const auto targeting = TargetManager::Instance();
    if (!PrepareAttack() || !targeting) return;

    Vec3 direction{};
    const CastResult cast = targeting->ShootFromCamera(owner, ScatterVector(), direction, AttackDistance, this);
    const Vec3 aimPoint =
        cast.TargetObject ? cast.HitPosition : targeting->Camera->GetNode()->Position() + direction * SkyAimDistance;
    const Vec3 toAimPoint = aimPoint - MuzzleOrSelf()->Position();
    // An aim point nearer to the camera than the muzzle can lie behind the muzzle, and aiming at
    // it would throw the projectile backward. The camera's direction is used then.
    Throw(owner, Dot(toAimPoint, MuzzleOrSelf()->Forward()) < 0 ? direction : toAimPoint);
}

void RangeWeaponProjectile::Attack(Ref<HitEntity> owner, Vec3 direction) {
    if (PrepareAttack()) Throw(owner, direction);
}

void RangeWeaponProjectile::HomingAttack(Ref<HitEntity> owner, Vec3 targetPosition) {
    if (!PrepareAttack()) return;
    TakeMissile()->Init(targetPosition, WeaponOwner, Projectile::KeepDamage, Damage, WeaponDamageType,
                        DefenceIgnorence);
    OnShootAlarm(owner, {});
}

void RangeWeaponProjectile::HomingAttack(Ref<HitEntity> owner, Ref<HitEntity> target) {
    if (!PrepareAttack() || !target || target == owner) return;
    TakeMissile()->Init(target, WeaponOwner, Projectile::KeepDamage, Damage, WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, target);
}

Ref<Node> RangeWeaponProjectile::TakeProjectile() const {
    const Ref<Node> projectile =
        PoolManager::Instance()->GetFromPool(Projectile, MuzzleOrSelf()->Position(), MuzzleOrSelf()->Rotation());
    PassThroughCarrier(projectile->Get<Collider>(), GetNode());
    return projectile;
}

Ref<HomingProjectile> RangeWeaponProjectile::TakeMissile() const {
    // Tests the template, so a wrong one throws before an instance has left the pool.
    if (!Projectile->Get<HomingProjectile>()) throw Error(Projectile->Name() + " is not a homing projectile");
    return TakeProjectile()->Get<HomingProjectile>();
}

void RangeWeaponProjectile::Throw(Ref<HitEntity> owner, Vec3 direction) {
    const Vec3 carried = BaseRigidbody ? BaseRigidbody->Velocity() : Vec3();
    const Ref<Node> projectile = TakeProjectile();
    // With a speed rate of 50 and a curve rate of 0.2, a level shot leaves at 50 forward and 10
    // upward, plus the carrier's own velocity.
    projectile->Get<RigidBody>()->SetVelocity(carried +
                                              ProjectileSpeedRate * (Normalized(direction) + CurveRate * axis::Up));
    // Within the class the bare name finds the field `Projectile`, so the component type needs
    // `game::` here. Before `::` the lookup passes over the field.
    projectile->Get<game::Projectile>()->Init(WeaponOwner, Projectile::KeepDamage, Damage, WeaponDamageType,
                                              DefenceIgnorence);
    OnShootAlarm(owner, {});
}

}  // namespace game
