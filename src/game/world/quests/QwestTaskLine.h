#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace game {

/// Says on the screen what the quest that the arrow leads to asks for now, and nothing while no quest is on.
class QwestTaskLine : public engine::Component {
public:
    engine::Ref<engine::ui::Text> Line;  ///< Its node shows only while a quest is on.

    void OnFrame() override;
};

}  // namespace game
