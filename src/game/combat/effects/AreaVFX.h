#pragma once

#include "engine/math/Math.h"
#include "game/combat/effects/BaseFX.h"
#include "game/combat/effects/EffectArea.h"

namespace game {

/// Particles that are scaled to the radius of an area.
class AreaVFX : public BaseFX, public GrowingRadius {
public:
    std::vector<engine::Ref<engine::Node>> ParticleObjects;
    engine::Vec3 ScaleMultiplier{1};                     ///< An axis at 0 is not scaled.
    engine::Ref<engine::SphereCollider> SampleCollider;  ///< When set, its radius is followed instead of growing.

    void SetAreaRadius(float radius);
    void StopParticleSystems();
    void StopAndClearParticleSystems();
    void ActivateFX() override;
    void DeactivateFX() override { StopParticleSystems(); }

    void OnStart() override;
    void OnStep() override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    float defaultRadius = 0;
    float currRadius = 0;
};

}  // namespace game
