/*
 * Adds lightning arcs to a gun, or with `OnlySideShots` replaces its bullets by them. `FireArcs`
 * builds a ray for `DoSideShots`, which sweeps a sphere along it and gives bolts from `boltArray`
 * to what it meets. `SideShot` then damages and draws one arc, and `BlankShot` draws one into the
 * air when little was found. The bolts are taken from the pool once in `OnCreate` and flashed
 * again for each attack.
 */
#include "game/combat/weapons/TeslaGun.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/Lightning.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float AimedShotScatter = 0.5f;  // Degrees.
constexpr float BlankShotShare = 0.5f;    // Of the search length.
}  // namespace

void TeslaGun::OnCreate() {
    if (OnlySideShots) {
        SideShotsCount = std::max(SideShotsCount, 1);
    } else {
        // Set before the base `OnCreate`, which turns the angle into the scatter radius.
        ScatterAngle = AimedShotScatter;
    }
    RangedWeapon::OnCreate();

    for (int i = 0; i < SideShotsCount; ++i) {
        const Ref<Node> bolt = PoolManager::Instance()->GetFromPool(LightningBoltPrefab);
        // Needs the base `OnCreate` above to have looked up the muzzle, or the bolts would hang on
        // the weapon's own node.
        bolt->SetParent(MuzzleOrSelf());
        boltArray.push_back(bolt->GetInChildren<BoltRenderer>());
        boltArray.back()->Manual = true;
    }
}

void TeslaGun::Attack(Ref<HitEntity> owner) {
    if (!OnlySideShots) {
        RangedWeapon::Attack(owner);
    } else if (!PrepareAttack()) {
        return;
    }
    if (!GetNode()->Get<LightningBoltTracer>()) {
        Log::Error("Can't find LightningBoltTracer script");
        return;
    }
    if (TargetManager::Instance()) FireArcs(owner, Normalized(CrosshairRay().Direction));
}

void TeslaGun::Attack(Ref<HitEntity> owner, Vec3 direction) {
    // Here the gun fires either the base bullet or the arcs, not both.
    if (!OnlySideShots) {
        RangedWeapon::Attack(owner, direction);
    } else if (PrepareAttack()) {
        FireArcs(owner, direction);
    }
}

void TeslaGun::FireArcs(Ref<HitEntity> owner, Vec3 direction) {
    // The sphere's centre starts one radius behind the muzzle, so its front edge begins at the
    // muzzle and close targets are not already inside it. `direction` should have length 1, or the
    // step back is not one radius.
    DoSideShots({MuzzleOrSelf()->Position() - direction * Radius, direction}, owner);
    AfterAttackEvent.Raise(this);
}

void TeslaGun::DoSideShots(Ray ray, Ref<HitEntity> owner) {
    if (boltArray.empty()) return;
    const auto hits = Physics::SphereCastAll(ray, Radius, DangerousDistance, SideShotLayers);
    // A single hit may be nothing but the holder, so it gets a blank shot too.
    if (hits.size() <= 1) BlankShot(owner);

    const bool enoughBolts = hits.size() < boltArray.size();
    for (std::size_t i = 0; i < std::min(hits.size(), boltArray.size()); ++i) {
        // With 3 hits and 5 bolts each hit gets one bolt. With 8 hits, or exactly 5, each bolt
        // draws at random, so one target can be struck several times and another left out.
        const RayHit& hit = enoughBolts ? hits[i] : Random().Pick(hits);
        if (EntityOn(hit.Shape) != owner) SideShot(hit, boltArray[i], owner);
    }
}

void TeslaGun::SideShot(const RayHit& targetHit, Ref<BoltRenderer> bolt, Ref<HitEntity> owner) {
    // A sweep that starts inside a collider reports no point.
    if (!targetHit.Shape || targetHit.Point == Vec3()) return;

    const Vec3 muzzle = MuzzleOrSelf()->Position();
    const auto entity = EntityOn(targetHit.Shape);
    // Walls, friends and the dead still get an arc below; only the damage is withheld. `owner`
    // must not be empty when a living entity is hit.
    if (entity && !entity->Dead && !IsFriendOf(*owner, *entity)) {
        InflictDamageEvent.Raise(this, owner, targetHit.GetNode()->Get<HitEntity>(), targetHit.Point,
                                 Normalized(targetHit.Point - muzzle), DefenceIgnorence);
        PlayHitSound(targetHit.Point);
    }
    StretchBolt(*bolt, MuzzleOrSelf(), targetHit.Point);
    bolt->Flash();
    OnShootAlarm(owner, entity);
}

void TeslaGun::BlankShot(Ref<HitEntity> owner) {
    if (boltArray.empty()) return;
    const Ref<Node> muzzle = MuzzleOrSelf();
    Vec3 direction = muzzle->Forward();
    if (const auto targeting = TargetManager::Instance(); targeting && player) {
        // Called for the direction it fills in; the hit itself is ignored. Without the hero the
        // arc follows the muzzle.
        targeting->ShootFromCamera(owner, ScatterVector(), direction, DangerousDistance, this);
    }
    // With a `DangerousDistance` of 10 the arc ends 5 in front of the muzzle.
    StretchBolt(*boltArray.front(), muzzle,
                muzzle->Position() + Normalized(direction) * DangerousDistance * BlankShotShare);
    boltArray.front()->Flash();
}

}  // namespace game
