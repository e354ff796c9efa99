/*
 * Turns a finger into look or aim values, polled once a frame rather than taken from drag events.
 * PadFinger remembers the press and yields a value in the chosen style; TouchPad writes that
 * value, while JoyPad chooses between it and a stick reading. LookControlsSwitcher swaps the two
 * pads on press and release, and holds its buttons down in between.
 */
#include "game/input/widgets/LookPads.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Rect.h"
#include "game/input/widgets/Buttons.h"

using namespace engine;

namespace game {

void PadFinger::Press(const ui::Pointer& pointer, ControlStyle style) {
    Id = pointer.Id;
    Position = pointer.Position;
    // Absolute keeps its old origin, which JoyPad::OnStart fills in. The other styles start from
    // the press, so the first frame sees no jump.
    if (style != ControlStyle::Absolute) Origin = Previous = Position;
}

Vec2 PadFinger::Advance(ControlStyle style) {
    // Id must be set, which both OnFrame methods check first. If the pointer isn't found, the last
    // position stands.
    if (const ui::Pointer* pointer = ui::Interface::FindPointer(*Id)) Position = pointer->Position;
    // Per-frame styles measure from the last frame's position, so this must run before Previous is
    // overwritten.
    if (style == ControlStyle::Look || style == ControlStyle::Swipe) Origin = Previous;
    Previous = Position;
    const Vec2 screen = Platform::ScreenSize();
    // Look keeps the distance: 19.2 pixels on a 1920 x 1080 screen give 0.01. The other styles
    // give a direction only.
    return style == ControlStyle::Look ? (Position - Origin) / std::max(screen.x, screen.y)
                                       : Normalized(Position - Origin);
}

void TouchPad::OnEnable() { axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName); }

void TouchPad::OnDisable() {
    // Without this, a finger held at the time would drive the pad again once it is re-enabled.
    finger.Id.reset();
    axes.Remove();
}

void TouchPad::OnPointerUp(const ui::Pointer& pointer) {
    // Another finger's lift must not stop the one being followed.
    if (finger.Id != pointer.Id) return;
    finger.Id.reset();
    UpdateVirtualAxes({});
}

void TouchPad::OnFrame() {
    if (finger.Id) UpdateVirtualAxes(finger.Advance(ControlType) * Sensitivity);
}

float JoyPad::ClampTwoSided(float value, float range, float limit) {
    if (limit >= 1 || limit < 0 || range <= 0) return 0;
    // With a range of 100 and a limit of 0.2, 10 gives 0, 60 gives (60 - 20) / 0.8 = 50, and 100
    // still gives 100. The check above keeps the divisor above zero.
    return Sign(value) * Clamp(std::abs(value) - range * limit, 0, (1 - limit) * range) / (1 - limit);
}

void JoyPad::OnEnable() { axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName); }

void JoyPad::OnStart() {
    if (finger.Origin == Vec2(0)) finger.Origin = finger.Previous = Thumb->GetNode()->Position();
}

void JoyPad::OnDisable() {
    Release();
    axes.Remove();
}

void JoyPad::OnPointerDown(const ui::Pointer& pointer) {
    JumpTo(pointer.Position);
    finger.Press(pointer, PadControlStyle);
}

void JoyPad::Release() {
    GoHome();
    finger.Id.reset();
    UpdateVirtualAxes({});
}

void JoyPad::OnFrame() {
    if (!finger.Id || (!UseJoy && !UsePad)) return;
    const Vec2 pad = finger.Advance(PadControlStyle);
    const Vec3 offset = DragThumb(finger.Position);
    // The base moves only after the offset is measured, so this frame's stick value still holds
    // the full pull.
    TrailBase(offset);

    const auto range = static_cast<float>(MovementRange);
    const Vec2 stick(ClampTwoSided(offset.x, range, JoySensitivityLimit),
                     ClampTwoSided(offset.y, range, JoySensitivityLimit));
    // With both sources on, a moving finger speaks through the pad; once it rests under Swipe or
    // Look, the pad gives zero and the stick takes over.
    const bool padSpeaks = UsePad && (!UseJoy || pad != Vec2(0));
    UpdateVirtualAxes((padSpeaks ? pad : stick / std::max(range, 1.0f) * JoySensitivity) * Multipler);
}

// The bounds suit a parent whose pivot is the screen's bottom right corner.
void JoyPad::TrailBase(Vec3 offset) {
    const auto range = static_cast<float>(MovementRange);
    const Vec2 screen = Platform::ScreenSize();
    const Vec3 trailing = Thumb->GetNode()->LocalPosition() - ClampLength(offset, range);
    // On a 1920 x 1080 screen with a range of 100, x stays in -1820..-100 and y in 100..980.
    Base->GetNode()->SetLocalPosition(
        {Clamp(trailing.x, range - screen.x, -range), Clamp(trailing.y, range, screen.y - range), trailing.z});
}

void LookControlsSwitcher::OnCreate() {
    const auto require = [&](auto& link, auto found, std::string_view name) {
        if (!link) link = found;
        if (link) return;
        Log::Error("Can't find {}", name);
        SetEnabled(false);
    };
    require(TouchPad, GetNode()->Parent()->GetInChildren<game::TouchPad>(), "TouchPad");
    require(JoyPad, GetNode()->Get<game::JoyPad>(), "JoyPad");
    require(ButtonHandler, GetNode()->Get<game::ButtonHandler>(), "ButtonHandler");
}

// Both pads write the same names, so the outgoing one must give them up first.
void LookControlsSwitcher::OnPointerDown(const ui::Pointer& pointer) {
    TouchPad->SetEnabled(false);
    JoyPad->SetEnabled(true);
    JoyPad->OnPointerDown(pointer);
    for (const std::string& name : InputButtons) ButtonHandler->SetDownState(name);
}

// Mirrors the press: the aim pad is switched off before the look pad comes back. OnDisable runs it
// too, so the buttons don't stay down.
void LookControlsSwitcher::Release() {
    JoyPad->SetEnabled(false);
    TouchPad->SetEnabled(true);
    JoyPad->Release();
    for (const std::string& name : InputButtons) ButtonHandler->SetUpState(name);
}

}  // namespace game
