#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/combat/effects/FireEffect.h"

namespace game {

class HitEntity;

/// Drops a batch of meteors every second on a ring around itself for as long as it burns.
class MeteorSwarmScript : public FireEffect {
public:
    template <class Number>
    struct Range {
        Number Minimum;
        Number Maximum;
    };

    /// A rigid body with a collider, a mesh renderer, a trail, an audio source and a `MeteorCollisionForwarder`.
    engine::Ref<engine::Node> MeteorPrefab;
    engine::Ref<engine::ParticleEmitter> MeteorExplosionParticleSystem;
    engine::Ref<engine::ParticleEmitter> MeteorShrapnelParticleSystem;
    std::vector<engine::MaterialPtr> MeteorMaterials;
    std::vector<engine::MeshPtr> MeteorMeshes;  ///< The last of several is never picked.
    float DestinationRadius = 0;                ///< The ring's outer edge in metres.
    float SafeRadius = 4;                       ///< Its inner edge.
    engine::Vec3 Source{};                      ///< From the centre to the sphere that meteors start in.
    float SourceRadius = 0;                     ///< Metres.
    float TimeToImpact = 1;                     ///< Seconds.
    Range<int> MeteorsPerSecondRange{5, 10};    ///< Without the maximum itself.
    Range<float> ScaleRange{0.25f, 1.5f};
    std::vector<engine::AudioClipPtr> EmissionSounds;
    std::vector<engine::AudioClipPtr> ExplosionSounds;
    engine::Ref<engine::Node> Explosion;

    engine::Ref<HitEntity> Owner;
    /// With the meteor, at each impact.
    engine::Event<engine::Ref<MeteorSwarmScript>, engine::Ref<engine::Node>> CollisionDelegate;

    void SpawnMeteors();
    void HandleCollision(engine::Ref<engine::Node> meteor, const engine::Contact& collision);

    void OnEnable() override;
    void OnFrame() override;

protected:
    void Remove() override;

private:
    engine::Routine SpawnMeteor();
    void Launch(engine::Ref<engine::Node> meteor, float scale) const;
    void Dress(engine::Ref<engine::Node> meteor, float scale) const;

    std::vector<engine::Ref<engine::Node>> meteors;
    float elapsedSecond = 1;
};

/// Reports a meteor's impact to its swarm.
class MeteorCollisionForwarder : public engine::Component {
public:
    engine::Ref<MeteorSwarmScript> Swarm;

    void OnContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
