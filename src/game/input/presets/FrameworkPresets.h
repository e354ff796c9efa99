#pragma once

#include "game/input/GameInput.h"

namespace game {

/// A preset that other code fills. What it writes stays valid from frame to frame, even in a disabled slot.
class CustomInput : public GameInput {
public:
    CustomInput() { ResetInputArray = false; }

    InputPreset PresetType() const override { return InputPreset::Custom; }
    void UpdateInput(InputSlots&) override {}

    void OnPan(engine::Vec2 value) { Write(InputType::Pan, value); }
    void OnZoom(float value) { Write(InputType::Zoom, value); }
    void OnRotate(engine::Vec2 value) { Write(InputType::Rotate, value); }
    void OnMove(engine::Vec2 value) { Write(InputType::Move, value); }
    void OnAim(bool value) { Write(InputType::Aim, value); }
    void OnFire(bool value) { Write(InputType::Fire, value); }
    void OnCrouch(bool value) { Write(InputType::Crouch, value); }
    void OnWalk(bool value) { Write(InputType::Walk, value); }
    void OnSprint(bool value) { Write(InputType::Sprint, value); }
    void OnJump(bool value) { Write(InputType::Jump, value); }
    void OnDie(bool value) { Write(InputType::Die, value); }
    /// It takes the point under the pointer, not the one given.
    void OnWaypoint(engine::Vec3 unused);

private:
    static void Write(InputType type, Input::Kinds value);
};

/// The rules that the presets on `InputWrapper` share. Those that read a motion leave their slot alone without one.
class FrameworkInput : public GameInput {
protected:
    static void ReadZoom(InputSlots& slots, float amount);
    static void ReadTurn(InputSlots& slots, engine::Vec2 turn);
    /// The pinch and the twist; tells whether there was a twist.
    static bool ReadGestures(InputSlots& slots);
    /// Tells whether fingers are panning.
    static bool ReadTouchPan(InputSlots& slots);
    static void ReadWaypoint(InputSlots& slots);
    void ReadMove(InputSlots& slots);
    /// Feeds the pointer to its filter, and gives it smoothed if the hub asks for that.
    engine::Vec2 SamplePointer();
};

class FPSInput : public FrameworkInput {
public:
    bool AlwaysAim = false;

    InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(InputSlots& slots) override;
};

class OrbitInput : public FrameworkInput {
public:
    InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(InputSlots& slots) override;

private:
    /// The R key, or a double click of the middle button.
    bool WantsReset();
};

/// Which motion of the mouse turns the view; the sign is its direction.
enum class MousePanRotDirection { Horizontal_R = 1, Horizontal_L = -1, Vertical_U = 2, Vertical_D = -2 };

/// What the two presets for views from above share.
class OverheadInput : public FrameworkInput {
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;

protected:
    /// Turning by mouse, zooming by wheel or keys, reset and jump.
    void ReadCommon(InputSlots& slots) const;
    static void ReadKeyboardTurn(InputSlots& slots);
};

class RPGInput : public OverheadInput {
public:
    enum class MoveMethod { Waypoint, Stick };

    MoveMethod MoveOption = MoveMethod::Waypoint;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputSlots& slots) override;
};

class RTSInput : public OverheadInput {
public:
    InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(InputSlots& slots) override;

private:
    float panTimeout = 0;  ///< Seconds for which the pan button has been held.
};

}  // namespace game
