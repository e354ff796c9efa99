#pragma once

#include <string_view>

#include "engine/math/Math.h"

namespace game {

/// Named input for the presets of the camera demonstrations: from the `MobileControls`, or else from keys and mouse.
class InputWrapper {
public:
    /// The hub sets it in each update.
    static bool Mobile();
    static void SetMobile(bool value);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);

    // Gestures read zero without touch.
    static float GetZoom(std::string_view name);
    static float GetRotation(std::string_view name);
    static engine::Vec2 GetPan(std::string_view name);
};

}  // namespace game
