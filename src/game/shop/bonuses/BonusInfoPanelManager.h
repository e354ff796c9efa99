#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A reward panel that only clears itself. `DailyBonusesManager` lists its rewards without it.
class BonusInfoPanelManager : public engine::Component {
public:
    engine::Ref<engine::Node> ContentContainer;

    /// Empty when the scene has none.
    static engine::Ref<BonusInfoPanelManager> Instance();

    void ShowInfo();
};

}  // namespace game
