#pragma once

#include "game/input/GameInput.h"

namespace game {

/// The input hub: once a frame it has the current preset fill the typed slots, which the hero and the camera read.
class InputManager : public engine::Component {
public:
    static constexpr float DoubleClickTimeout = 0.25f;  ///< Seconds.

    game::InputPreset InputPreset = game::InputPreset::ThirdPerson;  ///< A change takes hold in the next update.
    bool FilterInput = true;                                         ///< Pointer-driven presets smooth the pointer.
    bool DesktopInput = false;  ///< The presets on `InputWrapper` read keys and mouse in place of touches.
    bool MobileInput = false;   ///< Set at the start, unless `DesktopInput` is.

    InputManager();

    /// Found or made under the camera root when there is none.
    static engine::Ref<InputManager> Instance();

    const Input& GetInput(InputType type) const { return inputs[static_cast<std::size_t>(type)]; }
    /// Throws when the slot holds another kind.
    template <class T>
    T GetInput(InputType type, T fallback) const {
        return GetInput(type).Valid ? std::get<T>(GetInput(type).Value) : fallback;
    }
    InputSlots& GetInputArray() { return inputs; }
    engine::Ref<GameInput> GetInputPresetCurrent() const { return currInput; }

    /// Changes nothing when no preset on the hub's node is of that kind.
    void SetInputPreset(game::InputPreset preset);
    void EnableInputGroup(InputGroup group, bool status);
    void ResetInputArray();
    /// Called by the camera director.
    void GameUpdate();

    /// Before the camera director, whose first mode asks for it.
    int CallOrder() const override { return -120; }
    void OnCreate() override;
    void OnStart() override;

private:
    InputSlots inputs;
    engine::Ref<GameInput> currInput;
};

}  // namespace game
