/*
 * Answers named input from one of two sources, chosen by a single flag: the mobile controls, or
 * tables that bind names to keys and the mouse. The flag is looked up on every call, so a change
 * takes effect with the next read. Names missing from the desktop tables read as false or 0.
 */
#include "game/input/InputWrapper.h"

#include "engine/base/ProcessState.h"
#include "game/input/layout/MobileControls.h"

using namespace engine;

namespace game {
namespace {

// Kept in process state, so all callers share one flag. It starts as desktop until `SetMobile` is
// called.
struct Routing {
    bool Mobile = false;
};

struct DesktopButton {
    std::string_view Name;
    Key Bound;
};

/// As an axis a key gives its value while it is held.
struct DesktopAxisKey {
    std::string_view Name;
    Key Bound;
    float Value;
};

// One key may serve several names: the left mouse button is both "Fire" and "Pan", and a preset
// reads whichever it needs.
constexpr DesktopButton DesktopButtons[] = {
    {"Fire", Key::MouseLeft},
    {"Aim", Key::MouseRight},
    {"Jump", Key::Space},
    {"Sprint", Key::Shift},
    {"Walk", Key::Alt},
    {"Crouch", Key::Control},
    {"Pan", Key::MouseLeft},
    {"Waypoint", Key::MouseRight},
    {"RotatePan", Key::MouseMiddle},
    {"RotateLeft", Key::Q},
    {"RotateRight", Key::E},
};

// Opposite keys share a name with opposite signs, except for zoom, where "ZoomIn" and "ZoomOut"
// are two axes that each give 1.
constexpr DesktopAxisKey DesktopAxisKeys[] = {
    {"Horizontal", Key::D, 1},        {"Horizontal", Key::A, -1},      {"Vertical", Key::W, 1},
    {"Vertical", Key::S, -1},         {"Horizontal_R", Key::Right, 1}, {"Horizontal_R", Key::Left, -1},
    {"Vertical_R", Key::Up, 1},       {"Vertical_R", Key::Down, -1},   {"ZoomIn", Key::RightBracket, 1},
    {"ZoomOut", Key::LeftBracket, 1},
};

// A mouse delta of 30 reads as 3.
constexpr float AxisPerMouseCount = 0.1f;
constexpr float AxisPerWheelNotch = 0.1f;

// The test is passed in, so held, pressed and released share one lookup. Several entries with the
// same name would act as alternatives.
bool DesktopButtonPasses(std::string_view name, bool (*test)(Key)) {
    return std::ranges::any_of(DesktopButtons,
                               [&](const DesktopButton& button) { return button.Name == name && test(button.Bound); });
}

float DesktopAxis(std::string_view name) {
    if (name == "Mouse X") return Devices::MouseDelta().x * AxisPerMouseCount;
    if (name == "Mouse Y") return Devices::MouseDelta().y * AxisPerMouseCount;
    if (name == "Mouse ScrollWheel") return Devices::WheelDelta() * AxisPerWheelNotch;
    // Held keys are added up, so D alone gives 1, and D with A gives 1 - 1 = 0.
    float value = 0;
    for (const DesktopAxisKey& key : DesktopAxisKeys) {
        if (key.Name == name && Devices::IsHeld(key.Bound)) value += key.Value;
    }
    return value;
}

// Called only on the mobile branch of each read, so desktop input does not ask for a
// `MobileControls` instance.
MobileControls& Host() { return *MobileControls::Instance(); }

}  // namespace

bool InputWrapper::Mobile() { return ProcessState<Routing>().Mobile; }
void InputWrapper::SetMobile(bool value) { ProcessState<Routing>().Mobile = value; }

bool InputWrapper::GetButton(std::string_view name) {
    return Mobile() ? Host().GetButton(name) : DesktopButtonPasses(name, Devices::IsHeld);
}

bool InputWrapper::GetButtonDown(std::string_view name) {
    return Mobile() ? Host().GetButtonDown(name) : DesktopButtonPasses(name, Devices::WentDown);
}

bool InputWrapper::GetButtonUp(std::string_view name) {
    return Mobile() ? Host().GetButtonUp(name) : DesktopButtonPasses(name, Devices::WentUp);
}

float InputWrapper::GetAxis(std::string_view name) { return Mobile() ? Host().GetAxis(name) : DesktopAxis(name); }
// The keyboard's zoom is not found here: on desktop it is read through `GetAxis` as "ZoomIn" and
// "ZoomOut".
float InputWrapper::GetZoom(std::string_view name) { return Mobile() ? Host().GetZoom(name) : 0; }
float InputWrapper::GetRotation(std::string_view name) { return Mobile() ? Host().GetRotation(name) : 0; }
Vec2 InputWrapper::GetPan(std::string_view name) { return Mobile() ? Host().GetPan(name) : Vec2(0); }

}  // namespace game
