/*
 * Brings keys and mouse into the camera's input by two routes: a preset that fills the slots it is
 * handed, and a component that calls the custom preset's handlers.
 */
#include "game/camera/demo/DemoInput.h"

#include "engine/platform/Devices.h"
#include "engine/scene/Node.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {
namespace {
constexpr float ZoomPerWheelNotch = 0.1f;
}  // namespace

void DesktopThirdPersonInput::UpdateInput(InputSlots& slots) {
    FPSInput::UpdateInput(slots);
    // At the default scale a turn of 250 becomes 1.
    SetInput(slots, InputType::Rotate, InputManager::Instance()->GetInput(InputType::Rotate, Vec2(0)) * TurnScale);
    SetInput(slots, InputType::Reset, Devices::IsHeld(Key::R));
}

void TestCustomInput::OnFrame() {
    const Ref<InputManager> hub = InputManager::Instance();
    // Under another preset the hub's array must stay as it is, so this comes before the reset.
    if (hub->InputPreset != InputPreset::Custom) return;
    hub->ResetInputArray();
    CustomInput& input = *GetNode()->Get<CustomInput>();
    if (Devices::WheelDelta() != 0) input.OnZoom(Devices::WheelDelta() * ZoomPerWheelNotch);
    if (Devices::IsHeld(Key::MouseLeft)) input.OnPan(Devices::PointerPosition());
    if (Devices::WentUp(Key::MouseLeft)) input.OnWaypoint({});
}

}  // namespace game
