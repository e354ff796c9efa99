/*
 * Fills the input slots for each control preset from named axes and buttons, keys, the pointer and
 * touch gestures. The framework presets compose small shared readers, and the order of these
 * matters: a later write to the same slot replaces an earlier one, while readers that find no
 * motion leave the earlier value standing. CustomInput works the other way round: its handlers
 * write straight into the input hub's array when they are called.
 */
#include "game/input/presets/FrameworkPresets.h"

#include "engine/platform/Devices.h"
#include "engine/scene/Time.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/input/InputManager.h"
#include "game/input/InputWrapper.h"

using namespace engine;

namespace game {
namespace {

constexpr float TriggerThreshold = 0.5f;
constexpr float KeyZoomStep = 0.1f;
constexpr float PanDelay = 0.01f;  ///< Seconds.

float Axis(std::string_view name) { return InputWrapper::GetAxis(name); }
bool Held(std::string_view name) { return InputWrapper::GetButton(name); }
// One name serves as both an analog axis and a button, so either kind of binding works. An axis
// must pass 0.5; exactly 0.5 does not count.
bool Pulled(std::string_view trigger) { return Axis(trigger) > TriggerThreshold || Held(trigger); }
Vec2 LookAxes() { return {Axis("Horizontal_R"), Axis("Vertical_R")}; }
Vec2 MouseAxes() { return {Axis("Mouse X"), Axis("Mouse Y")}; }

}  // namespace

void CustomInput::Write(InputType type, Input::Kinds value) {
    Input& slot = InputManager::Instance()->GetInputArray()[static_cast<std::size_t>(type)];
    slot.Value = value;
    slot.Valid = true;
}

void CustomInput::OnWaypoint(Vec3) {
    if (const auto point = FindWaypointPosition(Devices::PointerPosition())) Write(InputType::WaypointPos, *point);
}

void FrameworkInput::ReadZoom(InputSlots& slots, float amount) {
    if (amount != 0) SetInput(slots, InputType::Zoom, amount);
}

void FrameworkInput::ReadTurn(InputSlots& slots, Vec2 turn) {
    if (turn != Vec2(0)) SetInput(slots, InputType::Rotate, turn);
}

bool FrameworkInput::ReadGestures(InputSlots& slots) {
    ReadZoom(slots, InputWrapper::GetZoom("Zoom"));
    const float twist = InputWrapper::GetRotation("Rotate");
    // The twist goes into the horizontal part of the turn. Only a twist is reported back, so a
    // plain pinch still lets the orbit preset read its look axes.
    ReadTurn(slots, {twist, 0});
    return twist != 0;
}

bool FrameworkInput::ReadTouchPan(InputSlots& slots) {
    const Vec2 point = InputWrapper::GetPan("Pan");
    if (point == Vec2(0)) return false;
    SetInput(slots, InputType::Pan, point);
    return true;
}

void FrameworkInput::ReadWaypoint(InputSlots& slots) {
    if (const auto point = FindWaypointPosition(Devices::PointerPosition()))
        SetInput(slots, InputType::WaypointPos, *point);
}

void FrameworkInput::ReadMove(InputSlots& slots) {
    padFilter.AddSample({Axis("Horizontal"), Axis("Vertical")});
    // Written even at zero, unlike zoom and turn, so that the filtered value can settle after the
    // stick is let go.
    SetInput(slots, InputType::Move, padFilter.GetValue());
}

Vec2 FrameworkInput::SamplePointer() {
    // The filter is fed even while smoothing is off, so switching it on does not start from old
    // positions.
    mouseFilter.AddSample(Devices::PointerPosition());
    return InputManager::Instance()->FilterInput ? mouseFilter.GetValue() : Devices::PointerPosition();
}

void FPSInput::UpdateInput(InputSlots& slots) {
    // The look stick wins over the mouse, which counts only while the cursor is locked. With
    // neither, a zero turn is written.
    SetInput(slots, InputType::Rotate, LookAxes() == Vec2(0) && CursorLocking::IsLocked() ? MouseAxes() : LookAxes());
    ReadMove(slots);
    SetInput(slots, InputType::Aim, AlwaysAim || Pulled("Aim"));
    SetInput(slots, InputType::Fire, Pulled("Fire"));
    SetInput(slots, InputType::Crouch, Devices::IsHeld(Key::C) || Held("Crouch"));
    SetInput(slots, InputType::Walk, Held("Walk"));
    SetInput(slots, InputType::Jump, Held("Jump"));
    SetInput(slots, InputType::Sprint, Held("Sprint"));
}

void OrbitInput::UpdateInput(InputSlots& slots) {
    const Vec2 pointer = SamplePointer();
    if (InputWrapper::Mobile()) {
        // Each reader runs only if those before it found nothing: a pan shuts out the gestures,
        // and a twist shuts out the look axes.
        if (!ReadTouchPan(slots) && !ReadGestures(slots)) ReadTurn(slots, LookAxes());
        return;
    }
    if (Held("Pan")) SetInput(slots, InputType::Pan, pointer);
    ReadZoom(slots, Axis("Mouse ScrollWheel"));
    ReadTurn(slots, LookAxes());
    // Comes after the look axes so that a held right button replaces their turn, even with a zero
    // when the mouse is still.
    if (Devices::IsHeld(Key::MouseRight)) SetInput(slots, InputType::Rotate, MouseAxes());
    SetInput(slots, InputType::Reset, WantsReset());
    ReadMove(slots);
}

bool OrbitInput::WantsReset() {
    doubleClickTimeout += Time::Delta();
    // The exchange runs only on a press, so the timer holds the time since the previous one. A
    // second press 0.2 seconds after the first compares 0.2 with the limit, and the timer starts
    // again from zero.
    const bool doubleClick =
        Devices::WentDown(Key::MouseMiddle) && std::exchange(doubleClickTimeout, 0) < InputManager::DoubleClickTimeout;
    return doubleClick || Devices::IsHeld(Key::R);
}

void OverheadInput::ReadCommon(InputSlots& slots) const {
    if (Held("RotatePan")) {
        const auto direction = static_cast<float>(MouseRotateDirection);
        // Size 1 picks the horizontal motion and size 2 the vertical, while the sign flips it:
        // with Vertical_D (-2), a vertical motion of 3 turns by -3.
        const float motion = std::abs(direction) == 1 ? MouseAxes().x : MouseAxes().y;
        SetInput(slots, InputType::Rotate, Vec2(Sign(direction) * motion, 0));
    }
    const float wheel = Axis("Mouse ScrollWheel");
    // The keys count only while the wheel is still. ZoomIn at 1 alone gives 0.1; both at 1 cancel
    // out and write nothing.
    ReadZoom(slots, wheel != 0 ? wheel : KeyZoomStep * (Axis("ZoomIn") - Axis("ZoomOut")));
    SetInput(slots, InputType::Reset, Devices::IsHeld(Key::R));
    SetInput(slots, InputType::Jump, Held("Jump"));
}

void OverheadInput::ReadKeyboardTurn(InputSlots& slots) {
    // Left alone gives 1, right alone -1, and both together 0. A zero is not written, so a turn by
    // mouse from ReadCommon survives.
    ReadTurn(slots, LookAxes() != Vec2(0) ? LookAxes() : Vec2(Held("RotateLeft") - Held("RotateRight"), 0));
}

void RPGInput::UpdateInput(InputSlots& slots) {
    ReadCommon(slots);
    if (InputWrapper::Mobile()) {
        ReadGestures(slots);
    } else {
        ReadKeyboardTurn(slots);
    }
    if (MoveOption == MoveMethod::Stick) {
        // Waypoint mode below sets the target on every frame while the button is held, whereas the
        // RTS preset does so only on its release.
        ReadMove(slots);
    } else if (Held("Waypoint")) {
        ReadWaypoint(slots);
    }
}

void RTSInput::UpdateInput(InputSlots& slots) {
    ReadCommon(slots);
    if (InputWrapper::Mobile()) {
        if (!ReadTouchPan(slots)) ReadGestures(slots);
    } else {
        const Vec2 pointer = SamplePointer();
        // The pan starts once the held time exceeds 0.01 seconds: with frames of 0.004 seconds
        // that is the third, at 0.012. Letting go resets the count.
        panTimeout = Held("Pan") ? panTimeout + Time::Delta() : 0;
        if (panTimeout > PanDelay) SetInput(slots, InputType::Pan, pointer);
        ReadKeyboardTurn(slots);
    }
    ReadMove(slots);
    if (InputWrapper::GetButtonUp("Waypoint")) ReadWaypoint(slots);
}

}  // namespace game
