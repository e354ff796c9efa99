#pragma once

#include <vector>

#include "game/combat/powers/Talent.h"

namespace game {

class HitEntity;
class LightningCameraEffect;

/// Strikes one of the arena's rivals with each of its bolts; those left over fly into the air.
class ThunderBolt : public Talent {
public:
    float EnergyPrice = 0;  ///< Paid at the start and again at the strike.
    float Range = 0;        ///< Metres.
    engine::Ref<engine::Node> ThunderBoltButton;
    float Damage = 100;
    float AnimationOffset = 0;  ///< Seconds from the start to the strike.
    engine::Ref<engine::Node> Hand;
    engine::Ref<engine::AudioSource> ElectroSound;
    std::vector<engine::Ref<engine::BoltRenderer>> LightningBoltScripts;
    engine::Ref<LightningCameraEffect> ViewBolts;  ///< Optional: bolts across the view that flash with the strike.

    void OnPointerDown() override { StartThunderBolt(); }
    void StartThunderBolt();
    /// One entry for each bolt, empty where there is no one to strike.
    std::vector<engine::Ref<HitEntity>> GiveMeTargets() const;
    /// From the last strike.
    engine::Ref<HitEntity> GetRandomTargetFromList() const;
    void AttackThey();

    void OnFrame() override { UpdateButton(ThunderBoltButton, EnergyPrice); }

private:
    engine::Routine Cast();
    void ReleaseHero() override { InvulForHero(false); }

    std::vector<engine::Ref<HitEntity>> targets;
};

}  // namespace game
