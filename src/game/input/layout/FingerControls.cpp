/*
 * Turns touches into a button's state, a stick's axes and a camera panel's smoothed movement.
 * Button looks for touches that start in its rectangle, while Stick and CameraPanel follow one
 * touch on their side through FollowSideTouch. Each GameUpdate leaves its result in fields that
 * are read until the next one.
 */
#include "game/input/layout/FingerControls.h"

#include "engine/ui/Overlay.h"
#include "game/input/layout/ControlMap.h"

using namespace engine;

namespace game {
namespace {
// About 3.2 pixels: a move of (3, 1) gives 10 and is tolerated, (3, 2) gives 13 and cancels.
constexpr float CancellingDragSquared = 10;  ///< Square pixels.
}  // namespace

void Button::Init() {
    BaseControl::Init();
    State = ButtonState::None;
    // Keeps buttons out of RemoveMasterControl for the left or right side, unless a layout loaded
    // afterwards sets another side.
    Side = ControlSide::Arbitrary;
}

void Button::Describe(ControlMap& map) {
    BaseControl::Describe(map);
    map.Member("Toggle", Toggle);
    map.Member("HoldDrag", HoldDrag);
    map.Member("HoldTimeout", HoldTimeout);
    map.Optional("InvalidateOnDrag", InvalidateOnDrag);
    map.Optional("TextureDefault", TextureDefault);
    map.Optional("TexturePressed", TexturePressed);
}

void Button::Press() {
    pressed = !Toggle || !pressed;
    OnTouchDown();
}

void Button::Reset() {
    pressed = false;
    OnTouchUp();
}

void Button::GameUpdate(const TouchProcessor& touches) {
    // The up edge lasts one frame, whatever other fingers do.
    if (State == ButtonState::End) State = ButtonState::None;
    // An empty screen counts as a release, so a finger that vanishes without an End status is let
    // go too.
    bool released = touches.GetActiveTouchCount() == 0;
    for (int i = 0; i < touches.GetActiveTouchCount(); ++i) {
        const SimTouch& touch = touches.GetTouch(i);
        if (touch.Status == TouchStatus::Start && ContainPoint(touch.StartPosition)) {
            Press();
            State = ButtonState::Begin;
            TouchIndex = i;
            startTouch = touch.StartPosition;
        }
        // Comes after the press test, so a new touch passes through here in the same frame;
        // FollowHeldTouch leaves its Begin alone.
        if (i == TouchIndex) released |= FollowHeldTouch(touch);
    }
    if (released) Release(touches);
}

bool Button::FollowHeldTouch(const SimTouch& touch) {
    if (!touch.IsLive()) return true;
    if (touch.Status == TouchStatus::Start) return false;
    const bool ended = touch.Status == TouchStatus::End;
    State = ended ? ButtonState::End : ButtonState::Pressed;
    // Runs after State is set, so that a drag can cancel even the up edge.
    CheckForMove(touch.Position);
    return ended;
}

void Button::CheckForMove(Vec2 point) {
    if (!InvalidateOnDrag || LengthSquared(point - startTouch) <= CancellingDragSquared) return;
    State = ButtonState::None;
    pressed = false;
}

void Button::Release(const TouchProcessor& touches) {
    // With a timeout of 0.3, a touch of 0.2 seconds keeps its End for this frame, while one of 0.5
    // loses it unless HoldDrag is set. NoTouch is tested first, as it is no index for GetTouch.
    if (TouchIndex == NoTouch || (!HoldDrag && touches.GetTouch(TouchIndex).PressTime > HoldTimeout))
        State = ButtonState::None;
    TouchIndex = NoTouch;
    if (!Toggle) Reset();
}

void Button::Draw(const TouchProcessor&) const {
    const TexturePtr& texture = pressed ? TexturePressed : TextureDefault;
    if (!HideGUI && texture) Overlay::Picture(Area(), texture);
}

void Stick::Describe(ControlMap& map) {
    BaseControl::Describe(map);
    map.Member("CircleSize", CircleSize);
    map.Member("HitSize", HitSize);
    map.Member("Sensitivity", Sensitivity);
    map.Optional("MoveControlsCircle", MoveControlsCircle);
    map.Optional("MoveControlsHit", MoveControlsHit);
}

void Stick::GameUpdate(const TouchProcessor& touches) {
    input = {};
    const SimTouch* touch = FollowSideTouch(touches);
    // The default sizes give (160 - 32) / 2 = 64 pixels. Zero has to stop below, since the
    // response divides by it.
    const float reach = (CircleSize - HitSize) / 2;
    if (!touch || reach <= 0) return;
    Vec2 offset = touch->Position - touch->StartPosition;
    const float length = Length(offset);
    if (Sensitivity < 1) {
        // The swapped arguments measure the angle from straight up: a finger due right is at 90
        // degrees, which a Sensitivity of 0.5 bends to 45.
        const float fromUp = std::atan2(offset.x, offset.y) * Clamp01(Sensitivity);
        offset = Vec2(std::sin(fromUp), std::cos(fromUp)) * length;
    }
    // With a reach of 64, a drag of 32 pixels gives 0.25 and one of 64 gives 1. Each axis is
    // clamped by itself, so a long diagonal reaches (1, 1).
    input = glm::clamp(offset * length / (reach * reach), -1.0f, 1.0f);
}

void Stick::Draw(const TouchProcessor& touches) const {
    if (HideGUI || TouchIndex == NoTouch) return;
    const auto drawAround = [](Vec2 point, float size, const TexturePtr& texture) {
        if (texture) Overlay::Picture({ToOverlay(point) - size / 2, Vec2(size)}, texture);
    };
    drawAround(touches.GetTouch(TouchIndex).StartPosition, CircleSize, MoveControlsCircle);
    drawAround(touches.GetTouch(TouchIndex).Position, HitSize, MoveControlsHit);
}

void CameraPanel::Init() {
    BaseControl::Init();
    cameraFilter.Reset({});
}

void CameraPanel::Describe(ControlMap& map) {
    BaseControl::Describe(map);
    map.Member("SensitivityX", Sensitivity.x);
    map.Member("SensitivityY", Sensitivity.y);
}

void CameraPanel::GameUpdate(const TouchProcessor& touches) {
    const SimTouch* touch = FollowSideTouch(touches);
    if (touch) cameraFilter.AddSample(touch->DeltaPosition * Sensitivity);
    // Drops to zero at once without a finger, whatever the filter still holds.
    input = touch ? cameraFilter.GetValue() : Vec2(0);
}

}  // namespace game
