/*
 * Draws a weapon's shots as beams that vanish after LifeTime. The weapon's AfterAttackEvent leads
 * to the virtual ShootLaser, where LineFromMuzzle builds a line from the muzzle to the last hit.
 * OnFrame later empties the lines through the virtual ClearLines, so the subclass with a second
 * beam clears both on the one timer.
 */
#include "game/combat/effects/LaserTracer.h"

#include <utility>

#include "engine/math/Random.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Explosion.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {
constexpr float MissLength = 100;
}  // namespace

void LaserTracer::OnCreate() {
    currentRangedWeapon = GetNode()->Get<RangedWeapon>();
    currentRangedWeapon->AfterAttackEvent.Subscribe(this, &LaserTracer::AttackEvent);
}

void LaserTracer::AttackEvent() {
    if (IsLive()) ShootLaser();
    lastLaserTime = Time::Now();
}

void LaserTracer::ShootLaser() { LineFromMuzzle(currentRangedWeapon->Muzzle, currentLaser); }

void LaserTracer::LineFromMuzzle(Ref<Node> currMuzzle, Ref<LineRenderer>& laser) const {
    if (!currMuzzle) return;
    if (!laser) laser = PoolManager::Instance()->GetFromPool(LaserPrefab)->Get<LineRenderer>();

    const Vec3 start = currMuzzle->Position();
    const Vec3 direction = Normalized(currentRangedWeapon->LastHitDirectionVector);
    const Vec3 hit = currentRangedWeapon->LastHitPosition;
    // A hit position of exactly zero stands for a miss, which gets a beam of fixed length along
    // the shot's direction.
    const float length = hit == Vec3() ? MissLength : Distance(start, hit);

    laser->Points = {start};
    // With kinks every 5 metres, a 12 metre beam has points at 0, 5, 10 and 12. A SegmentLength of
    // 0 would never advance, so it skips the loop and gives a straight beam.
    for (float along = SegmentLength; SegmentLength > 0 && along < length; along += SegmentLength) {
        const float right = Random().Float(-LaserScatter, LaserScatter);
        const float up = Random().Float(-LaserScatter, LaserScatter);
        laser->Points.push_back(start + direction * along + currMuzzle->DirectionToWorld({right, up, 0}));
    }
    laser->Points.push_back(start + direction * length);
}

void LaserTracer::OnFrame() {
    if (Time::Now() > lastLaserTime + LifeTime) ClearLines();
}

void LaserTracer::ClearLines() {
    // Only the points go; the line stays in currentLaser for the next shot to refill.
    if (currentLaser) currentLaser->Points.clear();
}

void LaserTracerWithExplosion::ShootLaser() {
    LaserTracer::ShootLaser();
    const Vec3 hit = currentRangedWeapon->LastHitPosition;
    if (Explosion && hit != Vec3()) Explosion::TakeAt(Explosion, hit)->Init(currentRangedWeapon->WeaponOwner);
}

void FireEyesTracer::ShootLaser() {
    LaserTracer::ShootLaser();
    if (const auto eyes = currentRangedWeapon.As<FireEyes>()) LineFromMuzzle(eyes->SecondMuzzle, secondLaser);
}

void FireEyesTracer::ClearLines() {
    LaserTracer::ClearLines();
    if (secondLaser) secondLaser->Points.clear();
}

void FireEyesTracer::OnDisable() {
    LaserTracer::OnDisable();
    // The base call has already emptied the line through ClearLines, so it goes back to the pool
    // blank. Clearing the member makes the next shot take a line from the pool again.
    const auto line = std::exchange(secondLaser, nullptr);
    if (const auto pools = SceneInstance<PoolManager>::Get(); pools && line) pools->ReturnToPool(line->GetNode());
}

}  // namespace game
