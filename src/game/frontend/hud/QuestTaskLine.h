#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace game {

/// Says on the display what the marked quest's current task asks for, and hides its text while no quest runs.
class QuestTaskLine : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TaskText;  ///< On a node of its own.

    void OnFrame() override;
};

}  // namespace game
