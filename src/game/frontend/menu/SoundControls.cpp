#include "game/frontend/menu/SoundControls.h"

#include "engine/ui/Controls.h"

using namespace engine;

namespace game {

namespace {
constexpr float RestoredValue = 0.5f;
}

void SoundButtonToggle::OnCreate() {
    // A mute is announced as 0 but is not the player's setting, so the stored value is what shows.
    SoundManager::Instance().AddValueChangeByType(Type, this, [this](float) { ShowValue(); });
}

void SoundButtonToggle::OnStart() { ShowValue(); }

void SoundButtonToggle::ShowValue() {
    GetNode()->Get<ui::Toggle>()->SetOnQuietly(SoundManager::Instance().GetValueByType(Type) > 0);
}

void SoundButtonToggle::ToggleAction(bool on) {
    SoundManager& sound = SoundManager::Instance();
    const float stored = sound.GetValueByType(Type);
    const float value = !on ? 0 : stored > 0 ? stored : RestoredValue;
    sound.SetValueByType(value, Type);
    if (ValueSlider && (ValueSlider->Value() > 0) != on) ValueSlider->SetValue(value);
}

void SoundSliderController::OnCreate() {
    GetNode()->Get<ui::Slider>()->SetValueQuietly(SoundManager::Instance().GetValueByType(SoundType));
}

}  // namespace game
