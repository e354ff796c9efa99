/*
 * Steers a missile along two straight legs, to a waypoint and then to an end point, or only
 * watches a thrown one until its collider may be switched on. Init picks the mode, and OnStep then
 * moves the node and changes legs. While the target is active, its aim point refreshes the end
 * point on each step.
 */
#include "game/combat/projectiles/HomingProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {
constexpr float ArmingDistance = 1.2f;  // Metres from the muzzle, so that it cannot hit the shooter.
constexpr float WaypointReach = 0.1f;
constexpr float EndReach = 0.01f;
}  // namespace

void HomingProjectile::Init(Ref<HitEntity> projectileOwner, float, float projectileDamage, DamageType damageType,
                            float damageReduction) {
    Arm(projectileOwner, KeepDamage, KeepDamage, damageType, damageReduction);
    ProjectileDamage = projectileDamage;
    StartLeg(Flight::Simple);
}

void HomingProjectile::Init(Vec3 position, Ref<HitEntity> projectileOwner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    Arm(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTargetPos = GetNode()->Position() + GetNode()->DirectionToWorld(FirstPoint);
    endPosition = position;
    StartLeg(Flight::ToWaypoint);
}

void HomingProjectile::Init(Ref<HitEntity> target, Ref<HitEntity> projectileOwner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    Init(target->AimPoint(), projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTarget = WholeEntity(target);
}

void HomingProjectile::DeInit() {
    // The node will be reused, so the collider must be off again, or the next launch could hit its
    // shooter at the muzzle.
    SetSolid(false);
    flight = Flight::None;
    currentTarget = nullptr;
    Projectile::DeInit();
}

void HomingProjectile::OnStep() {
    FollowTarget();
    switch (flight) {
        case Flight::None: break;
        case Flight::Simple:
            if (Distance(GetNode()->Position(), startPosition) >= ArmingDistance) SetSolid(true);
            break;
        case Flight::ToWaypoint:
            if (FlyTowards(currentTargetPos) > WaypointReach) break;
            StartLeg(Flight::ToTarget);
            SetSolid(true);
            break;
        case Flight::ToTarget:
            // While there is a target this leg does not end by distance, so the missile keeps
            // following it. Without one it stops at the end point.
            if (FlyTowards(endPosition) <= EndReach && !currentTarget) flight = Flight::None;
            break;
    }
}

void HomingProjectile::FollowTarget() {
    if (currentTarget && currentTarget->GetNode()->ActiveInScene()) {
        endPosition = currentTarget->AimPoint();
    } else {
        // Its pool may soon put it somewhere else, so fly on to where it was.
        currentTarget = nullptr;
    }
}

// Both values restart together because FlyTowards measures from startPosition. If homingStep kept
// the 3 metres of a first leg, the second would begin with a jump of 3 metres.
void HomingProjectile::StartLeg(Flight leg) {
    flight = leg;
    startPosition = GetNode()->Position();
    homingStep = 0;
}

// The position is worked out from the start of the leg, not from the last position, so a moving
// target shifts the whole line. At 10 metres per second and steps of 0.02 seconds the missile is
// 0.2 metres along after one step and 0.6 after three.
float HomingProjectile::FlyTowards(Vec3 point) {
    homingStep += Speed * Time::Delta();
    GetNode()->SetPosition(MoveTowards(startPosition, point, homingStep));
    GetNode()->LookAt(point);
    return Distance(GetNode()->Position(), point);
}

void HomingProjectile::SetSolid(bool solid) const { GetNode()->Get<SphereCollider>()->SetEnabled(solid); }

void HomingProjectile::HitDirectly(HitEntity& victim, Vec3 point, Vec3 normal) {
    victim.OnHit(DamageType::Explosion, currentOwner, ProjectileDamage, point, normal);
}

}  // namespace game
