#pragma once

#include "engine/ui/Pointer.h"
#include "game/input/VirtualInputRegistry.h"

namespace game {

/// A steering wheel that is turned by its rim and winds back when let go. Counter-clockwise is positive.
class Wheel : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Ref<engine::ui::Rect> WheelImage;
    float MaxMinRotationAngle = 540;  ///< Degrees either way.
    float WheelMoveSmoothness = 1;    ///< Per second: how fast it winds back.
    std::string horizontalAxisName = "Horizontal";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { axis->Remove(); }
    void OnStep() override;
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer&) override;
    bool KeepsDrags() const override { return true; }

private:
    void TurnTo(float degrees);

    VirtualAxisPtr axis;
    engine::Vec3 startPosition{};
    engine::Vec2 dragCenter{};
    float radius = 0;  ///< Pixels.
    float angle = 0;
    bool steering = false;
    float fingerAngle = 0;
};

}  // namespace game
