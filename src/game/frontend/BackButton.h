#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Lets the back key press the button on its node. Of several that are showing, the one shown last takes the key,
/// unless something covers it. A layer above its own that covered it a moment ago, as an ad that ends by itself, still
/// takes a press.
class BackButton : public engine::Component {
public:
    /// Real seconds after such a cover goes during which a press still counts as meant for it.
    static constexpr float UncoveredGrace = 0.4f;

    /// One switch for all of them, which outlives scenes.
    static bool BackButtonsActive();
    static void SetBackButtonsActive(bool active);

    void OnEnable() override;
    void OnFrame() override;

private:
    bool IsNewest() const;
    bool IsUnderAnotherLayer() const;

    float coveredAt = -UncoveredGrace;  ///< Real time at which a higher layer last covered it while it was the newest.
};

}  // namespace game
