#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace game {

class CharacterStatDisplay;

/// A bounded value that may regenerate and may be mirrored by a widget: health, stamina, a shield's charge.
class CharacterStat {
public:
    std::string Name;
    float Max = 100;
    float Current = 0;
    float RegenPerSecond = 0;
    engine::Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    explicit CharacterStat(std::string name) : Name(std::move(name)) {}

    /// Fills it.
    void Setup() { Setup(Max, Max); }
    /// A maximum of 0 or less keeps the old one. The value is not clamped.
    void Setup(float current, float max);
    /// Adds the amount, and has the display show that something happened.
    void Change(float amount);
    /// Adds the amount quietly.
    void SetAmount(float amount) { Set(Current + amount); }
    void Set(float value);

    /// One physics step of regeneration.
    void DoFixedUpdate();
    /// What one such step adds.
    float RegenModifier() const;

private:
    void Show() const;

    float timeToShowRegen = 0;
};

}  // namespace game
