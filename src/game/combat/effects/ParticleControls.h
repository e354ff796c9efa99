#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Switches its node off some time after each activation.
class DelayedDisableObject : public engine::Component {
public:
    float Delay = 0;  ///< Seconds.

    void OnEnable() override { delayTimer = Delay; }
    void OnFrame() override;

private:
    float delayTimer = 0;
};

/// Emits one particle from its node's emitter at each activation.
class EmitOnEnable : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// Emits one particle at each activation, and stops its node's emitter after a delay and a fade.
class FadeOutParticles : public engine::Component {
public:
    float DelayBeforeFade = 0;      ///< Seconds.
    float StartedFadeProgress = 1;  ///< Seconds.

    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ParticleEmitter> emitter;
    float delayTimer = 0;
    float fadeOutProgress = 0;
};

/// Aims particles at a node, and lets them live just long enough to get there.
class RotateParticle : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> Particles;
    engine::Ref<engine::Node> Target;

    void OnFrame() override;
};

}  // namespace game
