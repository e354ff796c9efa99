/*
 * Runs a timed dash in which the hero is steered by this code while a pooled shock wave travels
 * with him. Starting the cast picks one target, takes over the hero's input and hangs the wave on
 * this node; OnStep then steers until the time is up, the target is near or the caster is gone.
 * Each of these ends in EndCast, which calls ReleaseHero to undo the start and let the wave fly
 * on. The wave handles its own hits and returns to the pool when its countdown runs out.
 */
#include "game/combat/powers/SuperSonicStrike.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/ragdoll/RagdollWakeUper.h"

using namespace engine;

namespace game {

namespace {
constexpr float WaveLingerTime = 0.5f;
}  // namespace

void SuperSonicStrike::StartSuperSonicStrike() {
    // BeginCast has to come first, as it sets the caster and the animator used below.
    if (!BeginCast(StaminaCost)) return;
    timer = MaxDuration;
    caster->useOuterInput = true;
    currentTarget = GetTarget();
    if (currentTarget) targetPosition = currentTarget->GetNode()->Position();
    casterAnimator->SetBool("SuperSonicStrike", true);
    ProtectHero(true);

    const Ref<Node> wave = PoolManager::Instance()->GetFromPool(SuperSonicShockWavePrefab);
    wave->SetParent(GetNode(), Keep::LocalPose);
    wave->SetLocalPose(OffsetForShockWave, {});
    shockWave = wave->Get<SuperSonicShockWave>();
    shockWave->Damage = Damage;
    shockWave->Force = Force;
    shockWave->Owner = caster;
}

// Picks the closest living enemy within Range and inside the cone. With a Range of 20 and enemies
// in the cone at 12, 7 and 7 metres, the second wins, since an equal distance does not replace the
// one already found.
Ref<HitEntity> SuperSonicStrike::GetTarget() const {
    Ref<HitEntity> nearest;
    float nearestDistance = Infinity;
    for (const auto& enemy : GameplayFlowManager::AliveEnemies()) {
        const float distance = Distance(enemy->GetNode()->Position(), Hero()->GetNode()->Position());
        if (enemy->Dead || !IsTheHitEntityInCone(enemy) || distance > Range || distance >= nearestDistance) continue;
        nearest = enemy;
        nearestDistance = distance;
    }
    return nearest;
}

bool SuperSonicStrike::IsTheHitEntityInCone(Ref<HitEntity> target) const {
    const Ref<Node> hero = Hero()->GetNode();
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // value means closer to straight ahead. An opening of 1.57 radians gives a limit of
    // cos(0.785), about 0.71, or some 45 degrees to each side. Height counts too, as the direction
    // is not flattened.
    return Dot(hero->Forward(), Normalized(target->GetNode()->Position() - hero->Position())) >=
           std::cos(TargetSearchAngle / 2);
}

void SuperSonicStrike::OnStep() {
    if (!IsInCastState) return;
    timer -= Time::Delta();
    if (!caster || timer <= 0) {
        BreakSuperSonicStrike();
        return;
    }

    const Ref<Node> hero = caster->GetNode();
    // Once the target is switched off, the dash carries on to the place where it was last seen.
    if (currentTarget && currentTarget->GetNode()->ActiveInScene())
        targetPosition = currentTarget->GetNode()->Position();
    if (currentTarget && Distance(hero->Position(), targetPosition) < StopAt) {
        BreakSuperSonicStrike();
        return;
    }
    input.camMove = currentTarget ? Normalized(targetPosition - hero->Position()) : hero->Forward();
    caster->OuterInput = input;
}

void SuperSonicStrike::ReleaseHero() {
    currentTarget = nullptr;
    ProtectHero(false);
    if (caster) caster->useOuterInput = false;
    if (casterAnimator) casterAnimator->SetBool("SuperSonicStrike", false);

    // The member is cleared at once, so this cast lets go of the wave before the pool can hand it
    // out again.
    const auto wave = std::exchange(shockWave, nullptr);
    if (!wave) return;
    wave->TurnOnCountDown(WaveLingerTime);
    // Under a hero who was switched off it simply waits, and runs out once he is back.
    if (!GetNode()->ActiveInScene()) return;
    wave->GetNode()->SetParent({});
    // OnEnable made the wave kinematic to ride along; it has to be dynamic again before the hero's
    // velocity can carry it on.
    wave->Rigidbody->SetKinematic(false);
    if (caster) wave->Rigidbody->SetVelocity(caster->rigidbody->Velocity());
}

void SuperSonicShockWave::OnEnable() {
    if (!Rigidbody) Rigidbody = GetNode()->Get<RigidBody>();
    Rigidbody->SetKinematic(true);
}

void SuperSonicShockWave::TurnOnCountDown(float time) {
    timer = time > 0 ? time : WaveLingerTime;
    countDown = true;
}

void SuperSonicShockWave::OnFrame() {
    if (!countDown) return;
    timer -= Time::Delta();
    if (timer <= 0) DestroySelf();
}

void SuperSonicShockWave::DestroySelf() {
    // A pooled wave keeps its fields, so a countdown left on would end its next use early.
    countDown = false;
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void SuperSonicShockWave::OnTriggerEnter(Ref<Collider> other) {
    if (!other || !other->IsLive()) return;
    const Ref<Node> target = other->GetNode();
    const Vec3 center = GetNode()->Position();
    // The blast points from the wave's centre to the nearest point of the other's bounds: a centre
    // at the origin and a point at (3, 0, 4) give the direction (0.6, 0, 0.8).
    const Vec3 point = other->ClosestPointOnBounds(center);
    const Blast blast{Normalized(point - center), Force, ForceMultipliers, MinMassToBePushed};

    if (target->Get<PseudoDynamicObject>()) {
        blast.PushProp(target);
    } else if (target->Get<HitEntity>()) {
        const auto entity = EntityOn(other);
        // The wave starts out on its owner, who must not be hit by it.
        if (!entity || !entity->Enabled() || entity == Owner) return;
        entity->OnHit(DamageType::Collision, Owner, Damage, point, blast.Direction);
        blast.Throw(entity);
    } else if (target->Get<RagdollMark>()) {
        blast.PushRagdollPart(target);
    }
}

}  // namespace game
