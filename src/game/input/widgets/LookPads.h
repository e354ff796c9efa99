#pragma once

#include <vector>

#include "game/input/widgets/Joystick.h"

namespace game {

class ButtonHandler;

/// How a pad turns a finger's movement into a value.
enum class ControlStyle {
    Absolute,  ///< The direction from a fixed point.
    Relative,  ///< The direction from the press.
    Swipe,     ///< The direction of this frame's movement.
    Look,      ///< This frame's movement, as a share of the screen's longer side.
};

/// The finger on a pad.
struct PadFinger {
    std::optional<int> Id;
    engine::Vec2 Position{};
    engine::Vec2 Origin{};
    engine::Vec2 Previous{};

    void Press(const engine::ui::Pointer& pointer, ControlStyle style);
    /// Follows the finger for one frame and gives the pad's value.
    engine::Vec2 Advance(ControlStyle style);
};

/// The look pad.
class TouchPad : public engine::Component, public engine::ui::PointerHandler {
public:
    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    void UpdateVirtualAxes(engine::Vec2 value) { axes.Update(value); }

    /// Before the input hub reads it.
    int CallOrder() const override { return -130; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(const engine::ui::Pointer& pointer) override { finger.Press(pointer, ControlType); }
    void OnPointerUp(const engine::ui::Pointer& pointer) override;
    bool KeepsDrags() const override { return true; }

private:
    AxisPair axes;
    PadFinger finger;
};

/// The aim pad: a pad while the finger moves and, if wanted, a stick while it rests.
class JoyPad : public ThumbWidget {
public:
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;
    float JoySensitivity = 1;
    float JoySensitivityLimit = 0;  ///< The share of the stick's range that is dead.
    float Multipler = 1;
    bool UsePad = true;

    void ResetJoypadPosition() { GoHome(); }
    void UpdateVirtualAxes(engine::Vec2 value) { axes.Update(value); }
    void Release();
    /// Cuts a dead zone of `limit` x `range` out of the value, and stretches the rest over the whole range.
    static float ClampTwoSided(float value, float range, float limit);

    int CallOrder() const override { return -130; }
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer&) override { Release(); }

private:
    void TrailBase(engine::Vec3 offset);

    PadFinger finger;
};

/// On the fire control: while it is held the aim pad takes the look pad's place, and its buttons are down.
class LookControlsSwitcher : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Ref<game::TouchPad> TouchPad;            ///< When empty, the first below the parent.
    engine::Ref<game::JoyPad> JoyPad;                ///< When empty, the one on this node.
    engine::Ref<game::ButtonHandler> ButtonHandler;  ///< Likewise.
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void OnCreate() override;
    void OnStart() override { JoyPad->OnStart(); }
    void OnEnable() override { JoyPad->ResetJoypadPosition(); }
    void OnDisable() override { Release(); }
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer&) override { Release(); }

private:
    void Release();
};

}  // namespace game
