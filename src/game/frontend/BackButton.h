#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Lets the back key press the button on its node. Of several that are showing, the one shown last takes the key,
/// unless something covers it.
class BackButton : public engine::Component {
public:
    /// One switch for all of them, which outlives scenes.
    static bool BackButtonsActive();
    static void SetBackButtonsActive(bool active);

    void OnEnable() override;
    void OnFrame() override;

private:
    bool IsNewest() const;
};

}  // namespace game
