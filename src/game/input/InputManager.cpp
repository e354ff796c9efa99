/*
 * Chooses one preset among the components of its own node and has it fill the slots in each
 * update. Creation has to come before the first update, because it selects that preset and enables
 * the slots, which start out disabled.
 */
#include "game/input/InputManager.h"

#include "engine/scene/Scenes.h"
#include "game/camera/CameraInstance.h"
#include "game/input/InputWrapper.h"
#include "game/input/layout/MobileControls.h"

using namespace engine;

namespace game {
namespace {

// Depends on the order of `InputType`: slots up to `Aim` are the camera's, `Fire` to `Action` the
// character's. A new enumerator must be placed in the right range. `InputLast` belongs to `All`
// alone, and `None` matches nothing.
bool IsInGroup(InputType slot, InputGroup group) {
    switch (group) {
        case InputGroup::CameraMove: return slot <= InputType::Aim;
        case InputGroup::Character: return slot >= InputType::Fire && slot <= InputType::Action;
        default: return group == InputGroup::All;
    }
}

}  // namespace

InputManager::InputManager() {
    // Groups are matched by `Type`, which would otherwise be `Pan` in every slot.
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i].Type = static_cast<InputType>(i);
}

Ref<InputManager> InputManager::Instance() { return CameraInstance::Service<InputManager>("CameraInput"); }

void InputManager::OnCreate() {
    SceneInstance<InputManager>::Set(this);
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnStart() {
    if (DesktopInput) return;
    MobileInput = true;
    const Ref<MobileControls> host = MobileControls::Instance();
    host->GetNode()->SetActive(true);
    host->SetEnabled(true);
}

void InputManager::SetInputPreset(game::InputPreset preset) {
    // The first component of the wanted kind wins.
    for (const Ref<GameInput>& candidate : GetNode()->GetAll<GameInput>()) {
        if (candidate->PresetType() != preset) continue;
        currInput = candidate;
        InputPreset = preset;
        return;
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status) {
    for (Input& slot : inputs) {
        if (IsInGroup(slot.Type, group)) slot.Enabled = status;
    }
}

void InputManager::ResetInputArray() {
    // Only the flag is dropped. The old value stays in the slot, so readers have to check `Valid`
    // or use the overload with a fallback.
    for (Input& slot : inputs) slot.Valid = false;
}

void InputManager::GameUpdate() {
    // Set ahead of the preset's update, so that a preset reading through `InputWrapper` gets this
    // frame's source.
    InputWrapper::SetMobile(MobileInput);
    // When a change of preset is due, the outgoing one still decides about the clearing, as the
    // switch comes after it.
    if (currInput->ResetInputArray) ResetInputArray();
    if (currInput->PresetType() != InputPreset) SetInputPreset(InputPreset);
    currInput->UpdateInput(inputs);
}

}  // namespace game
