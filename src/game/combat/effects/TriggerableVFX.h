#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class AnimationController;
class Player;

/// Particles that some event of the game switches on and off.
class TriggerableVFX : public engine::Component {
public:
    bool ShowDebug = false;
    std::vector<engine::Ref<engine::ParticleEmitter>> ParticleSystems;

    void OnStart() override;
    void OnDestroy() override { StopParticles(); }

protected:
    /// Subscribes to what drives it. The subscriptions end with the component.
    virtual void SetTriggerEvent() {}
    void PlayParticles();
    void StopParticles();
};

/// Plays while the hero is in super flight.
class VFXTriggerableOnFly : public TriggerableVFX {
protected:
    void SetTriggerEvent() override;
};

}  // namespace game
