/*
 * Feeds device tilt and a slider into the virtual input, and hides the children of a control rig.
 * Tilt is polled every frame, while the slider writes only when it changes.
 */
#include "game/input/widgets/MinorWidgets.h"

#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Controls.h"

using namespace engine;

namespace game {

void TiltInput::OnEnable() {
    // The pointer mappings leave this empty, so switching to NamedAxis needs a fresh enable before
    // OnFrame can use it.
    steerAxis = mapping == Mapping::NamedAxis ? VirtualInputRegistry::VirtualAxis::Create(axisName) : nullptr;
}

void TiltInput::OnDisable() {
    if (steerAxis) steerAxis->Remove();
}

void TiltInput::OnFrame() {
    const Vec3 pull = Devices::Acceleration();
    const float across = tiltAroundAxis == TiltAxis::ForwardAxis ? pull.x : pull.z;
    // A pull straight down the device's y axis gives 0 degrees. With no pull at all the angle is 0
    // and the offset is left out.
    const float angle = pull != Vec3(0) ? std::atan2(across, -pull.y) * RadToDeg + centreAngleOffset : 0;
    // With a full tilt of 25, an angle of 12.5 gives 0.75 * 2 - 1 = 0.5.
    const float value = InverseLerp(-fullTiltAngle, fullTiltAngle, angle) * 2 - 1;
    const float pixels = value * Platform::ScreenSize().x;
    switch (mapping) {
        case Mapping::NamedAxis: return steerAxis->Update(value);
        case Mapping::MousePositionX: return VirtualInputRegistry::SetVirtualMousePositionX(pixels);
        case Mapping::MousePositionY: return VirtualInputRegistry::SetVirtualMousePositionY(pixels);
        case Mapping::MousePositionZ: return VirtualInputRegistry::SetVirtualMousePositionZ(pixels);
    }
}

void InputAxisScrollbar::OnEnable() {
    const Ref<ui::Slider> slider = GetNode()->Get<ui::Slider>();
    // Keyed by this component, which is how OnDisable finds the subscription to drop.
    slider->Changed.Subscribe(this,
                              [this, slider](float) { VirtualInputRegistry::SetAxis(axis, slider->Share() * 2 - 1); });
}

void InputAxisScrollbar::OnDisable() { GetNode()->Get<ui::Slider>()->Changed.Unsubscribe(this); }

void MobileControlRig::CheckEnableControlRig() {
    for (const Ref<Node>& child : GetNode()->Children()) child->SetActive(false);
}

}  // namespace game
