#pragma once

#include <vector>

#include "game/combat/powers/Power.h"

namespace game {

/// A fist into the ground that blasts everything around the hero.
class GroundPunch : public StrikePower {
public:
    engine::Ref<engine::Node> GroundPunchButton;
    int StaminaForAbility = 50;
    engine::Ref<engine::Node> ParticleEffectPrefab;  ///< Optional dust.
    engine::Ref<engine::Node> PunchPoint;
    engine::Ref<engine::Node> Explosion;
    std::vector<engine::Ref<engine::Node>> IgnoreList;  ///< Spared by the blast. The hero takes the first place.

    void Punch();

    void OnFrame() override;

private:
    void Strike() override { Punch(); }
};

}  // namespace game
