#pragma once

#include <optional>

#include "engine/math/Curve.h"
#include "engine/ui/Pointer.h"
#include "game/input/widgets/AxisPair.h"

namespace game {

/// A knob in a ring, both of which jump to the finger and go home when it lifts.
class ThumbWidget : public engine::Component, public engine::ui::PointerHandler {
public:
    int MovementRange = 100;  ///< Interface units of thumb travel.
    engine::Ref<engine::ui::Rect> Thumb;
    engine::Ref<engine::ui::Rect> Base;  ///< A sibling of the thumb.

    void OnCreate() override { RememberHome(); }
    bool KeepsDrags() const override { return true; }

protected:
    void GoHome();
    void JumpTo(engine::Vec2 screenPoint);
    /// Moves the thumb along the owned axes, and gives its offset from the base.
    engine::Vec3 DragThumb(engine::Vec2 screenPoint);

    AxisPair axes;

private:
    void RememberHome();

    std::optional<std::pair<engine::Vec2, engine::Vec2>> home;
};

/// The move stick.
class Joystick : public ThumbWidget {
public:
    bool DebugLog = false;
    bool StaticPosition = false;  ///< It stays put on a press.
    engine::Curve InputModefaer{{0, 0}, {1, 1}};
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    /// From the thumb's offset in interface units.
    void UpdateVirtualAxes(engine::Vec2 offset);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer&) override { Release(); }
    void OnDragEnd(const engine::ui::Pointer&) override { Release(); }

private:
    void Release();
};

}  // namespace game
