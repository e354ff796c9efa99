/*
 * Passes interface presses on to the virtual input registry as named buttons and axes, and turns a
 * named button back into an interface click.
 */
#include "game/input/widgets/Buttons.h"

#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"

using namespace engine;

namespace game {

void ButtonHandler::SetDownState(const std::string& name) {
    downedStateName = name;
    VirtualInputRegistry::SetButtonDown(name);
}

void ButtonHandler::SetUpState(const std::string& name) {
    // The name is cleared last because OnDisable passes downedStateName itself by reference;
    // clearing it first would release an empty name.
    VirtualInputRegistry::SetButtonUp(name);
    downedStateName.clear();
}

void ButtonHandler::OnDisable() {
    if (!downedStateName.empty()) SetUpState(downedStateName);
}

void ControlButtonManager::SetAxis(float value) {
    if (axis) axis->Update(value);
}

void AxisTouchButton::OnEnable() {
    // An axis already registered under the name is reused, which is how paired buttons share one.
    axis = VirtualInputRegistry::VirtualAxisReference(axisName);
    if (!axis) axis = VirtualInputRegistry::VirtualAxis::Create(axisName);
}

void AxisTouchButton::StepToward(float goal) {
    // At speed 3, a frame of 0.02 seconds moves the axis by at most 0.06, without passing the
    // goal.
    axis->Update(MoveTowards(axis->GetValue(), goal, responseSpeed * Time::Delta()));
}

void InputButton::OnFrame() {
    if (VirtualInputRegistry::GetButtonDown(InputButtonName)) GetNode()->Get<ui::Button>()->Click();
}

}  // namespace game
