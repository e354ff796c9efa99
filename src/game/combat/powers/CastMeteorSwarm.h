#pragma once

#include "game/combat/powers/Talent.h"

namespace game {

class AnimationController;
class MeteorSwarmScript;

/// Calls meteors down around the hero, who stands with raised arms while the camera pulls back.
class CastMeteorSwarm : public Talent {
public:
    engine::Ref<MeteorSwarmScript> MeteorSwarmPrefab;
    float EnergyPrice = 0;  ///< Paid at the start and again at the end.
    engine::Ref<engine::Node> MeteorSwarmButton;
    float AnimationTime = 0;  ///< Seconds.

    void OnPointerDown() override { StartMeteorSwarm(); }
    void StartMeteorSwarm();

    void OnFrame() override { UpdateButton(MeteorSwarmButton, EnergyPrice); }

private:
    engine::Routine Cast();
    void ReleaseHero() override;

    engine::Ref<AnimationController> locomotion;
    bool useSuperFly = false;  ///< The hero's setting from before the cast.
};

}  // namespace game
