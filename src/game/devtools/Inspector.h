#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// A tool that shows a small window of buttons and values while it is live in a development build.
class InspectedTool : public engine::Component {
public:
    engine::Vec2 WindowPlace{20, 20};  ///< Pixels from the top left at which it first shows.

    void OnOverlay() override;

protected:
    virtual void ShowRows() = 0;

    /// Tells whether it was pressed.
    static bool InspectorButton(std::string_view label);
    static void Separator(std::string_view title = {});
    static void ShowOnly(std::string_view label, std::string_view value);
};

}  // namespace game
