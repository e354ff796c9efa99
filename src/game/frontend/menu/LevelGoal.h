#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace game {

class Qwest;

/// Makes a level of the scene's only quest: it starts at once, and its end wins or loses the level.
class LevelGoal : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TaskText;    ///< Says what to do next.
    engine::Ref<engine::ui::Text> ReasonText;  ///< On the lost level's panel, says why. Optional.
    engine::Ref<engine::ui::Text> RewardText;  ///< On the won level's panel, says what it paid. Optional.

    /// After the hero and the display have started.
    int CallOrder() const override { return 200; }
    void OnStart() override;
    void OnFrame() override;

private:
    void OnCompleted();
    void OnLost();

    engine::Ref<Qwest> goal;
};

}  // namespace game
