#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace game {

/// Covers a heavy change of settings with a panel for a few frames.
class WaitingPanelController : public engine::Component {
public:
    engine::Ref<engine::Node> PanelWaiting;

    static engine::Ref<WaitingPanelController> Instance();

    /// The action runs once the panel has been drawn.
    void StartWaiting(std::function<void()> action);

    void OnCreate() override;
    void OnAfterAnimation() override;

private:
    std::int64_t hideFrame = 0;  ///< 0 while the panel is hidden.
};

}  // namespace game
