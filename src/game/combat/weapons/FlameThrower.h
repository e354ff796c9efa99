#pragma once

#include "game/combat/weapons/RangedWeapon.h"

namespace game {

/// Sprays fire at close range, and burns on for a while after the last attack.
class FlameThrower : public RangedWeapon {
public:
    float StopTime = 3;  ///< Seconds from the last attack until the flame dies.
    std::vector<engine::Ref<engine::ParticleEmitter>> ManualParticleSystems;  ///< Not started with the flame.
    float Radius = 0;                                                         ///< Metres of reach.
    engine::Ref<engine::AudioSource> Source;
    int FirstStep = 0;                 ///< The sample at which the sound's loop begins.
    int SecondStep = 0;                ///< And the one at which it ends.
    float StartStaminaThreshold = 10;  ///< The stamina needed to light it.

    bool Working() const { return working; }

    using RangedWeapon::Attack;
    void Attack(engine::Ref<HitEntity> owner) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    void Fire();
    virtual void StartFire() { StartParticleSystems(); }
    virtual void Stop();
    void StartParticleSystems();

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    float lastShotTime = 0;
    float currentStaminaThreshold = 0;
    bool working = false;
};

}  // namespace game
