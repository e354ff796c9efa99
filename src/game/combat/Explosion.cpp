/*
 * Sets off a pooled explosion within a single call. The longer Init overloads store their extra
 * values and hand on to the shorter ones, down to the one that emits the visuals, gathers the
 * colliders in range and passes each on to Reach. Reach scales damage and push by distance, checks
 * for cover, and treats props, entities and ragdoll parts differently.
 */
#include "game/combat/Explosion.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/HitEffects.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/player/HitEntity.h"
#include "game/player/Human.h"
#include "game/player/ragdoll/RagdollWakeUper.h"

using namespace engine;

namespace game {

Ref<Explosion> Explosion::TakeAt(Ref<Node> prefab, Vec3 position) {
    return PoolManager::Instance()->GetFromPool(prefab, position, Quat())->Get<Explosion>();
}

void Explosion::Init(Ref<HitEntity> initiator, const Ignored& ignored) {
    const Vec3 center = GetNode()->Position();
    if (const auto visuals = ExplosionSFX::Instance()) visuals->Emit(center, ExplosionFxPrefab);

    // Shared by all colliders of this blast, so an entity with several body parts is damaged once.
    std::vector<Ref<HitEntity>> explodedEntities;
    for (const auto& collider : Physics::OverlapSphere(center, ExplosionRange, AffectedLayerMask)) {
        // An earlier hit of this blast may have removed it.
        if (!collider || !collider->IsLive()) continue;
        const auto spares = [&](const Ref<Node>& root) { return root && collider->GetNode()->IsWithin(root); };
        if (std::ranges::any_of(ignored, spares)) continue;
        Guarded("Explosion", [&] { Reach(collider, initiator, explodedEntities); });
    }
    // Comes last because Reach still reads the range, the masks and the node's position.
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void Explosion::Init(Ref<HitEntity> initiator, float maxDamage, float explosionRange, const Ignored& ignored) {
    MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    Init(initiator, ignored);
}

void Explosion::Init(Ref<HitEntity> initiator, float maxDamage, float explosionRange, float explosionForce,
                     const Ignored& ignored) {
    MaxForce = explosionForce;
    Init(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Reach(Ref<Collider> collider, Ref<HitEntity> initiator,
                      std::vector<Ref<HitEntity>>& explodedEntities) const {
    const Ref<Node> target = collider->GetNode();
    const Vec3 center = GetNode()->Position();
    const Vec3 point = collider->ClosestPointOnBounds(center);
    // Fades linearly: with a range of 10, a point 4 m away gives 0.6, so 60 of 100 damage and 600
    // of 1000 force.
    const float strength = 1 - InverseLerp(0, ExplosionRange, Distance(center, point));
    const Blast blast{Normalized(point - center), MaxForce * strength, ForceMultipliers, MinMassToBeExploded};

    // Tested first, so a prop is only pushed and never goes through the damage branch, whatever
    // ChangeHumanOnRagdoll says.
    if (target->Get<PseudoDynamicObject>()) {
        if (!TargetIsBlocked(point)) blast.PushProp(target);
    } else if (target->Get<HitEntity>()) {
        const auto entity = EntityOn(collider);
        // A shielded part returns before its entity is listed, so another part of the same entity
        // in the open can still take the hit. The first part to get through sets the strength and
        // the point.
        if (!entity || !entity->Enabled() || Contains(explodedEntities, entity) || TargetIsBlocked(point)) return;
        explodedEntities.push_back(entity);
        // Damage comes before the throw, so the checks of Dead below see the state that OnHit
        // leaves behind.
        entity->OnHit(DamageType, initiator, MaxDamage * strength, point, blast.Direction);
        if (!ChangeHumanOnRagdoll) return;

        // Handled here because Blast::Throw deals only with NPCs, ragdolls and vehicles and would
        // do nothing for another Human.
        if (const auto human = entity.As<Human>()) {
            if (!human->Dead && !human->RDExpInvul()) human->ReplaceOnRagdoll(true, blast.KnockDown());
        } else {
            blast.Throw(entity);
        }
    } else if (target->Get<RagdollMark>() && !TargetIsBlocked(point)) {
        blast.PushRagdollPart(target);
    }
}

bool Explosion::TargetIsBlocked(Vec3 targetPos) const {
    // Stopping short keeps a prop on a blocking layer from shielding itself.
    constexpr float Margin = 0.05f;
    const Vec3 center = GetNode()->Position();
    // The line ends 0.05 m before the target, at 3.95 m for one 4 m away. MoveTowards does not
    // pass the centre, so a closer target just gives a line of no length.
    return Physics::Linecast(center, MoveTowards(targetPos, center, Margin), {ExplosionBlockerLayerMask, false})
        .has_value();
}

}  // namespace game
