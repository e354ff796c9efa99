#pragma once

#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/Component.h"

namespace game {

/// Speed lines in front of the camera, which slide into view as the hero gets faster.
class SpeedEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> lines;
    float minZPos = -8;                 ///< Metres ahead when out of view.
    float maxZPos = -4;                 ///< Metres ahead at full effect.
    float lineLocalZPos = 10;           ///< Metres.
    float deltaZ = 0.5f;                ///< Metres by which each line trembles.
    float deltaRot = 0.5f;              ///< Degrees by which the whole trembles.
    float velocityForEnableEffect = 5;  ///< Metres per second.
    float velocityForMaxEffect = 20;
    engine::Ref<engine::RigidBody> playerRbody;  ///< The current hero's when empty.

    void OnFrame() override;

private:
    engine::RandomStream tremble;
};

}  // namespace game
