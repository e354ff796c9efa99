/*
 * Turns a finger on the stick into a pair of axis values. A press or drag places the thumb,
 * DragThumb gives its offset from the base, and UpdateVirtualAxes scales and shapes that offset.
 * Release sends both rects home and writes zero; OnDisable runs it before axes.Remove, so the last
 * write comes before the removal.
 */
#include "game/input/widgets/Joystick.h"

#include "engine/base/Log.h"
#include "engine/ui/Rect.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace game {

void ThumbWidget::RememberHome() {
    // Stored once, so the first call must come before anything moves the rects; later calls keep
    // the pair.
    if (!home) home.emplace(Thumb->AnchoredPosition(), Base->AnchoredPosition());
}

void ThumbWidget::GoHome() {
    RememberHome();
    Thumb->SetAnchoredPosition(home->first);
    Base->SetAnchoredPosition(home->second);
}

void ThumbWidget::JumpTo(Vec2 screenPoint) {
    RememberHome();
    Thumb->GetNode()->SetPosition({screenPoint, 0});
    Base->GetNode()->SetPosition({screenPoint, 0});
}

Vec3 ThumbWidget::DragThumb(Vec2 screenPoint) {
    Thumb->GetNode()->SetPosition(axes.Constrain(screenPoint, Base->GetNode()->Position()));
    return Thumb->GetNode()->LocalPosition() - Base->GetNode()->LocalPosition();
}

void Joystick::OnEnable() {
    axes.Create(axesToUse, horizontalAxisName, verticalAxisName);
    GoHome();
}

void Joystick::OnDisable() {
    Release();
    axes.Remove();
}

void Joystick::OnPointerDown(const ui::Pointer& pointer) {
    StaticPosition ? OnDrag(pointer) : JumpTo(pointer.Position);
}

void Joystick::OnDrag(const ui::Pointer& pointer) {
    const auto range = static_cast<float>(MovementRange);
    const Vec3 offset = DragThumb(pointer.Position);
    // The thumb is held to a circle but the axes to a square: with a range of 100, an offset of
    // (90, 90) draws the thumb near (71, 71) and still reports (90, 90).
    Thumb->GetNode()->SetLocalPosition(Base->GetNode()->LocalPosition() + ClampLength(offset, range));
    UpdateVirtualAxes(glm::clamp(Vec2(offset), -range, range));
}

void Joystick::Release() {
    GoHome();
    UpdateVirtualAxes({});
}

void Joystick::UpdateVirtualAxes(Vec2 offset) {
    // The curve sees only the magnitude and the sign is put back, so a curve over 0..1 serves both
    // directions.
    const auto shaped = [&](float share) { return Sign(share) * InputModefaer.Evaluate(std::abs(share)); };
    const Vec2 share = offset / static_cast<float>(MovementRange);
    const Vec2 output(shaped(share.x), shaped(share.y));
    axes.Update(output);
    if (!DebugLog || !GameManager::ShowDebugs()) return;
    Log::Info("({}, {})", offset.x, offset.y);
    Log::Info("({:.3f}, {:.3f}) -> ({:.3f}, {:.3f})", share.x, share.y, output.x, output.y);
}

}  // namespace game
