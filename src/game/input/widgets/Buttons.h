#pragma once

#include "engine/ui/Pointer.h"
#include "game/input/VirtualInputRegistry.h"

namespace game {

/// Writes named buttons and axes for the interface events that are bound to it.
class ButtonHandler : public engine::Component {
public:
    void SetDownState(const std::string& name);
    void SetUpState(const std::string& name);
    void SetAxisPositiveState(const std::string& name) { VirtualInputRegistry::SetAxisPositive(name); }
    void SetAxisNeutralState(const std::string& name) { VirtualInputRegistry::SetAxisZero(name); }
    void SetAxisNegativeState(const std::string& name) { VirtualInputRegistry::SetAxisNegative(name); }

    /// Releases the name that it pressed last, so that a closing panel leaves nothing held.
    void OnDisable() override;

private:
    std::string downedStateName;
};

class ButtonOnDown : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Event<> OnDownEvents;

    void OnPointerDown(const engine::ui::Pointer&) override { OnDownEvents.Raise(); }
};

class ButtonOnUp : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Event<> OnUpEvents;

    void OnPointerUp(const engine::ui::Pointer&) override { OnUpEvents.Raise(); }
};

/// Owns an axis that buttons such as pedals set.
class ControlButtonManager : public engine::Component {
public:
    std::string AxisName = "Vertical";

    void SetAxis(float value);

    void OnEnable() override { axis = VirtualInputRegistry::VirtualAxis::Create(AxisName); }
    void OnDisable() override { axis->Remove(); }

private:
    VirtualAxisPtr axis;
};

/// Nudges an axis by one step on each press and release. Two with the same name share the axis.
class AxisTouchButton : public engine::Component, public engine::ui::PointerHandler {
public:
    std::string axisName = "Horizontal";
    float axisValue = 1;
    float responseSpeed = 3;  ///< Per second of the frame in which the event falls.

    void OnEnable() override;
    void OnDisable() override { axis->Remove(); }
    void OnPointerDown(const engine::ui::Pointer&) override { StepToward(axisValue); }
    void OnPointerUp(const engine::ui::Pointer&) override { StepToward(0); }

private:
    void StepToward(float goal);

    VirtualAxisPtr axis;
};

/// Clicks the button on its node when a named button goes down.
class InputButton : public engine::Component {
public:
    std::string InputButtonName;

    void OnFrame() override;
};

}  // namespace game
