#pragma once

#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/scene/Component.h"

namespace game {

/// The effect objects on a character's forearms, on its animator's node. They are not kept in `PunchEffect` because all
/// copies of a character share one animation graph.
class ForearmEffects : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> EffectsRightForearm;
    std::vector<engine::Ref<engine::Node>> EffectsLeftForearm;
};

/// On a punch state: restarts the forearm effects once for each entry.
class PunchEffect : public engine::StateBehaviour {
public:
    enum class EFFECTS { OneHand, TwoHand };

    float StartTime = 0;  ///< Normalised time of the state.
    EFFECTS Effect = EFFECTS::OneHand;

    void OnStateEnter(engine::Animator&, const engine::StateInfo&) override { fired = false; }
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    bool fired = false;
};

}  // namespace game
