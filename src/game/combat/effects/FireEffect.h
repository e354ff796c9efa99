#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// A fire that starts its particles and sound when it appears, dies down after a while and then removes itself.
class FireEffect : public engine::Component {
public:
    float Duration = 2;  ///< Seconds left to burn.
    float StopTime = 3;  ///< Seconds from dying down until it is gone.
    engine::Ref<engine::AudioSource> AudioSource;
    std::vector<engine::Ref<engine::ParticleEmitter>> ManualParticleSystems;  ///< Not started with the fire.

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

protected:
    /// Back to its pool, or destroyed when it came from none.
    virtual void Remove();

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    float fullDuration = 0;
    float stopTimeLeft = 0;
    bool stopping = false;
};

/// Plays the emitters other than the manual ones.
void StartFireParticles(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters,
                        const std::vector<engine::Ref<engine::ParticleEmitter>>& manual);

}  // namespace game
