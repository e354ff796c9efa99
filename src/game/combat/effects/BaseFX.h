#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Something that runs for a while once started: a buff or its visuals.
class TimedEffect : public engine::Component {
public:
    bool DebugLog = false;
    float EffectDuration = 5;        ///< Seconds; 0 runs until it is stopped.
    bool StackableDuration = false;  ///< A new start adds to the time left instead of restarting it.

    bool IsActive() const { return effectIsActive; }
    virtual void StartEffect();
    virtual void StopEffect();

    void OnStep() override;

protected:
    bool effectIsActive = false;

private:
    float timeToStop = 0;  ///< 0 while it is not running.
};

/// A timed visual effect.
class BaseFX : public TimedEffect {
public:
    void StartEffect() override;
    void StopEffect() override;
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}
};

class BaseParticlesVFX : public BaseFX {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> ParticleEffects;

    void ActivateFX() override;
    void DeactivateFX() override;
};

class BaseComboVFX : public BaseParticlesVFX {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> OneshotParticles;  ///< Each emits one particle at every start.

    void ActivateFX() override;
};

class TrailedComboVFX : public BaseComboVFX {
public:
    std::vector<engine::Ref<engine::Node>> Trails;

    void ActivateFX() override;
    void DeactivateFX() override;
};

/// Shows its objects while it runs.
class BaseObjectsVFX : public BaseFX {
public:
    std::vector<engine::Ref<engine::Node>> Objects;

    void ActivateFX() override;
    void DeactivateFX() override;
};

}  // namespace game
