#pragma once

#include "game/input/presets/FrameworkPresets.h"

namespace game {

/// Takes the place of the game's third-person preset where there are no on-screen controls: keys and mouse, R to reset.
class DesktopThirdPersonInput : public FPSInput {
public:
    float TurnScale = 0.004f;  ///< Brings the mouse down to the size of a finger's drag.

    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputSlots& slots) override;
};

/// Feeds the `CustomInput` on its node from the mouse, while that is the hub's preset: the wheel zooms, the left button
/// pans, and its release sets a waypoint.
class TestCustomInput : public engine::Component {
public:
    /// Before the director, so that the camera sees this frame's mouse.
    int CallOrder() const override { return -105; }
    void OnFrame() override;
};

}  // namespace game
