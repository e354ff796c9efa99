#pragma once

#include <array>
#include <optional>
#include <variant>

#include "engine/scene/Component.h"
#include "game/input/InputFilter.h"

namespace game {

/// The typed input slots.
enum class InputType {
    Pan,
    Zoom,
    Rotate,
    Move,
    Reset,
    Aim,
    Fire,
    Crouch,
    Walk,
    Sprint,
    Jump,
    Die,
    WaypointPos,
    ShootRope,
    MeleeArm,
    MeleeFoot,
    Fly,
    Action,
    InputLast
};

enum class InputGroup { CameraMove, Character, All, None };

enum class InputPreset { ThirdPerson, RTS, RPG, Orbit, FPS, Custom };

/// One slot. Buttons carry their held state, not edges.
struct Input {
    using Kinds = std::variant<std::monostate, bool, float, engine::Vec2, engine::Vec3>;

    bool Valid = false;  ///< Written since the last clear.
    InputType Type = InputType::Pan;
    Kinds Value{};
    bool Enabled = false;  ///< Presets may write it.
};

using InputSlots = std::array<Input, static_cast<std::size_t>(InputType::InputLast) + 1>;

/// A preset: it decides which controls fill which slots.
class GameInput : public engine::Component {
public:
    bool ResetInputArray = true;  ///< The hub clears the slots before each of this preset's updates.

    virtual InputPreset PresetType() const = 0;
    virtual void UpdateInput(InputSlots& slots) = 0;

    /// The nearest solid point under a screen point.
    static std::optional<engine::Vec3> FindWaypointPosition(engine::Vec2 screenPoint);

protected:
    /// A disabled slot is left alone.
    static void SetInput(InputSlots& slots, InputType type, Input::Kinds value);

    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    float doubleClickTimeout = 0;
};

/// The game's preset, which reads the on-screen controls.
class ThirdPersonInput : public GameInput {
public:
    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputSlots& slots) override;
};

}  // namespace game
