/*
 * Keeps process-wide tables of named axes and buttons, which one side writes and the other reads
 * by name, along with a virtual pointer position. An axis enters its table by registration or by
 * its first write, a button also by merely being asked for. Button edges need no clearing step,
 * since each is a frame number compared with the current frame.
 */
#include "game/input/VirtualInputRegistry.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {
namespace {

using Registry = VirtualInputRegistry;

// `std::less<>` lets the maps be searched with a `string_view`, without building a string for each
// read.
struct VirtualInput {
    std::map<std::string, VirtualAxisPtr, std::less<>> Axes;
    std::map<std::string, std::shared_ptr<Registry::VirtualButton>, std::less<>> Buttons;
    Vec3 MousePosition{};
};

VirtualInput& State() { return ProcessState<VirtualInput>(); }

Registry::VirtualButton& ButtonNamed(std::string_view name) {
    auto& buttons = State().Buttons;
    const auto found = buttons.find(name);
    if (found != buttons.end()) return *found->second;
    // The map shares ownership, so the returned reference outlives this statement. It must not be
    // kept past an unregistering of the name.
    return *(buttons[std::string(name)] = std::make_shared<Registry::VirtualButton>());
}

}  // namespace

// If the name is taken, the caller still gets a new axis, but lookups by name go on finding the
// first one.
VirtualAxisPtr Registry::VirtualAxis::Create(std::string name) {
    auto axis = std::make_shared<VirtualAxis>(std::move(name));
    RegisterVirtualAxis(axis);
    return axis;
}

void Registry::VirtualButton::Pressed() {
    // Only the change from up to down stamps the frame. Pressed in frame 10 and again in 12
    // without a release, the button reports its down edge in 10 alone.
    if (!std::exchange(pressed, true)) lastPressedFrame = Time::FrameNumber();
}

void Registry::VirtualButton::Released() {
    pressed = false;
    // Stamped on each call, whether or not the button was held.
    releasedFrame = Time::FrameNumber();
}

// A press and release both within frame 10 still show as down and up edges in that frame, though
// `GetButton` already reads false.
bool Registry::VirtualButton::GetButtonDown() const { return lastPressedFrame == Time::FrameNumber(); }
bool Registry::VirtualButton::GetButtonUp() const { return releasedFrame == Time::FrameNumber(); }

void Registry::RegisterVirtualAxis(VirtualAxisPtr axis) {
    // `emplace` leaves an existing entry untouched. The pointer is copied into it, so `axis` can
    // still be read for the message.
    if (!State().Axes.emplace(axis->Name(), axis).second)
        Log::Error("There is already a virtual axis named {} registered.", axis->Name());
}

void Registry::RegisterVirtualButton(const std::string& name, std::shared_ptr<VirtualButton> button) {
    // The pointer is moved from here, so the message relies on `name` alone.
    if (!State().Buttons.emplace(name, std::move(button)).second)
        Log::Error("There is already a virtual button named {} registered.", name);
}

// Drops only the registry's share. A widget may go on updating its axis, but readers by name then
// get 0. An unknown name is ignored.
void Registry::UnRegisterVirtualAxis(const std::string& name) { State().Axes.erase(name); }
void Registry::UnRegisterVirtualButton(const std::string& name) { State().Buttons.erase(name); }

VirtualAxisPtr Registry::VirtualAxisReference(std::string_view name) {
    const auto found = State().Axes.find(name);
    return found != State().Axes.end() ? found->second : nullptr;
}

float Registry::GetAxis(std::string_view name) {
    const VirtualAxisPtr axis = VirtualAxisReference(name);
    return axis ? axis->GetValue() : 0;
}

void Registry::SetAxis(std::string_view name, float value) {
    // The first write creates and registers the axis at 0 and then updates it; later writes find
    // that same axis.
    const VirtualAxisPtr axis = VirtualAxisReference(name);
    (axis ? axis : VirtualAxis::Create(std::string(name)))->Update(value);
}

// These reads create a missing button, so a later `RegisterVirtualButton` with that name is
// refused and logged.
bool Registry::GetButton(std::string_view name) { return ButtonNamed(name).GetButton(); }
bool Registry::GetButtonDown(std::string_view name) { return ButtonNamed(name).GetButtonDown(); }
bool Registry::GetButtonUp(std::string_view name) { return ButtonNamed(name).GetButtonUp(); }
void Registry::SetButtonDown(std::string_view name) { ButtonNamed(name).Pressed(); }
void Registry::SetButtonUp(std::string_view name) { ButtonNamed(name).Released(); }

Vec3 Registry::mousePosition() { return State().MousePosition; }
// Each setter changes one component and leaves the other two as they were.
void Registry::SetVirtualMousePositionX(float value) { State().MousePosition.x = value; }
void Registry::SetVirtualMousePositionY(float value) { State().MousePosition.y = value; }
void Registry::SetVirtualMousePositionZ(float value) { State().MousePosition.z = value; }

}  // namespace game
