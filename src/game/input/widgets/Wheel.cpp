/*
 * Turns a finger's circling into a steering axis. A press moves the wheel so that its rim lies
 * under the finger, drags add angle steps, and OnStep winds a released wheel back and draws it.
 * Both paths change the angle through TurnTo, which clamps it and writes the axis as -1..1.
 */
#include "game/input/widgets/Wheel.h"

#include "engine/scene/Time.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace game {

void Wheel::OnCreate() {
    const Node& image = *WheelImage->GetNode();
    startPosition = image.Position();
    radius = std::min(WheelImage->Size().x, WheelImage->Size().y) / 2 * image.Scale().x;
}

void Wheel::OnEnable() {
    axis = VirtualInputRegistry::VirtualAxis::Create(horizontalAxisName);
    steering = false;
}

void Wheel::OnPointerDown(const ui::Pointer& pointer) {
    // The centre lies one radius from the finger, back towards the home position.
    dragCenter = pointer.Position - Normalized(pointer.Position - Vec2(startPosition)) * radius;
    WheelImage->GetNode()->SetPosition({dragCenter, 0});
    OnDrag(pointer);
}

void Wheel::OnDrag(const ui::Pointer& pointer) {
    const Vec2 spoke = Normalized(pointer.Position - dragCenter);
    if (spoke == Vec2(0)) return;
    const float now = std::atan(spoke.y / spoke.x) * RadToDeg;
    // The first drag after a press only records the finger's angle, so grabbing the wheel doesn't
    // turn it.
    const float step = std::exchange(steering, true) ? now - fingerAngle : 0;
    fingerAngle = now;
    // The arctangent jumps by half a turn across the vertical.
    if (std::abs(step) <= 90) TurnTo(angle + step);
}

void Wheel::OnPointerUp(const ui::Pointer&) {
    steering = false;
    GetNode()->SetPosition(startPosition);
    WheelImage->GetNode()->SetPosition(startPosition);
}

void Wheel::OnStep() {
    // At smoothness 1 and a step of 0.02 s, 540 becomes 529.2: fast at first, then ever slower.
    if (!steering && angle != 0) TurnTo(Lerp(angle, 0, Time::Step * WheelMoveSmoothness));
    WheelImage->GetNode()->SetEuler({0, 0, angle});
}

void Wheel::TurnTo(float degrees) {
    angle = Clamp(degrees, -MaxMinRotationAngle, MaxMinRotationAngle);
    axis->Update(angle / MaxMinRotationAngle);
}

}  // namespace game
