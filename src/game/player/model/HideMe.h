#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Hides what would stick out through a vehicle, such as a cape, while the hero sits inside one.
class HideMe : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> Models;

    void OnFrame() override;

private:
    bool isHiden = false;
};

}  // namespace game
