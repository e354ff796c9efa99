#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Lets the back key press the button on its node.
class BackButton : public engine::Component {
public:
    /// One switch for all of them, which outlives scenes.
    static bool BackButtonsActive();
    static void SetBackButtonsActive(bool active);

    void OnFrame() override;
};

}  // namespace game
