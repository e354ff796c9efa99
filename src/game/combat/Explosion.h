#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/combat/Blast.h"
#include "game/player/DamageType.h"

namespace game {

/// A pooled blast. Take it from its pool at the spot and call `Init`: it goes off and is back in the pool at once.
/// Values given to `Init` stay on the pooled object, so each user should have a template of its own.
class Explosion : public engine::Component {
public:
    /// Whatever is at or below these nodes is spared.
    using Ignored = std::vector<engine::Ref<engine::Node>>;

    static constexpr float MinMassToBeExploded = 4.5f;

    engine::LayerMask AffectedLayerMask;
    engine::LayerMask ExplosionBlockerLayerMask;  ///< What shields from it.
    engine::Ref<engine::Node> ExplosionFxPrefab;
    float ExplosionRange = 10;  ///< Metres at which it has faded to nothing.
    float MaxDamage = 100;
    game::DamageType DamageType = game::DamageType::Explosion;
    bool ChangeHumanOnRagdoll = false;  ///< Also throws those whom it damages.
    float MaxForce = 1000;              ///< Newton seconds.
    game::ForceMultipliers ForceMultipliers;

    /// One of the template's explosions, placed at the point and ready for `Init`.
    static engine::Ref<Explosion> TakeAt(engine::Ref<engine::Node> prefab, engine::Vec3 position);

    void Init(engine::Ref<HitEntity> initiator, const Ignored& ignored = {});
    void Init(engine::Ref<HitEntity> initiator, float maxDamage, float explosionRange, const Ignored& ignored = {});
    void Init(engine::Ref<HitEntity> initiator, float maxDamage, float explosionRange, float explosionForce,
              const Ignored& ignored = {});

private:
    void Reach(engine::Ref<engine::Collider> collider, engine::Ref<HitEntity> initiator,
               std::vector<engine::Ref<HitEntity>>& explodedEntities) const;
    bool TargetIsBlocked(engine::Vec3 targetPos) const;
};

}  // namespace game
