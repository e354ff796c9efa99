#pragma once

#include "engine/scene/Component.h"
#include "game/world/sound/SoundManager.h"

namespace game {

/// Switches one kind of sound on and off, by the toggle on its node.
class SoundButtonToggle : public engine::Component {
public:
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;
    engine::Ref<engine::ui::Slider> ValueSlider;  ///< Optional; kept in step.

    /// The toggle's action.
    void ToggleAction(bool on);

    void OnCreate() override;
    void OnStart() override;

private:
    void ShowValue();
};

/// Starts the slider on its node at the stored level.
class SoundSliderController : public engine::Component {
public:
    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

    void OnCreate() override;
};

}  // namespace game
