#pragma once

#include "game/input/layout/BaseControl.h"

namespace game {

/// A rectangle that is tapped, held or toggled.
class Button : public BaseControl {
public:
    enum class ButtonState { Pressed, Begin, End, None };

    bool Toggle = false;            ///< Each new touch flips it.
    bool HoldDrag = false;          ///< A long hold still ends with an up edge.
    bool InvalidateOnDrag = false;  ///< Moving the finger cancels the press.
    float HoldTimeout = 0.3f;       ///< Seconds from which a touch counts as a hold.
    engine::TexturePtr TextureDefault;
    engine::TexturePtr TexturePressed;

    ButtonState State = ButtonState::None;

    bool IsPressed() const { return pressed; }
    void Press();
    void Reset();

    ControlType Type() const override { return ControlType::Button; }
    void Init() override;
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor& touches) const override;

private:
    void Describe(ControlMap& map) override;
    /// Tells whether the held touch is over.
    bool FollowHeldTouch(const SimTouch& touch);
    void CheckForMove(engine::Vec2 point);
    void Release(const TouchProcessor& touches);

    bool pressed = false;
    engine::Vec2 startTouch{};
};

/// A thumb stick centred wherever a finger lands on its side. Its response is quadratic.
class Stick : public BaseControl {
public:
    float CircleSize = 160;  ///< Pixels across the ring,
    float HitSize = 32;      ///< and across the knob.
    engine::TexturePtr MoveControlsCircle;
    engine::TexturePtr MoveControlsHit;
    float Sensitivity = 1;  ///< Below 1 it bends the direction toward straight up.

    ControlType Type() const override { return ControlType::Stick; }
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor& touches) const override;
    engine::Vec2 GetInputAxis() const override { return input; }

private:
    void Describe(ControlMap& map) override;

    engine::Vec2 input{};
};

/// The smoothed movement of a finger on its side.
class CameraPanel : public BaseControl {
public:
    engine::Vec2 Sensitivity{0.5f};  ///< Per pixel.

    ControlType Type() const override { return ControlType::CameraPanel; }
    void Init() override;
    void GameUpdate(const TouchProcessor& touches) override;
    void Draw(const TouchProcessor&) const override {}
    engine::Vec2 GetInputAxis() const override { return input; }

private:
    void Describe(ControlMap& map) override;

    InputFilter cameraFilter{10, 0.5f};
    engine::Vec2 input{};
};

}  // namespace game
