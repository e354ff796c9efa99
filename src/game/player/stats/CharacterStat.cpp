/*
 * Clamps direct writes to a value, regenerates it step by step, and pushes the result to the
 * display when one is attached.
 */
#include "game/player/stats/CharacterStat.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "game/player/stats/CharacterStatDisplay.h"

namespace game {

namespace {
constexpr float RegenDisplayPeriod = 1;  // Seconds.
}

void CharacterStat::Setup(float current, float max) {
    if (max > 0) Max = max;
    Current = current;
    if (StatDisplay) StatDisplay->Setup(Max, Current);
}

void CharacterStat::Change(float amount) {
    // The new value is shown before the display is told of the change, and it is told the amount
    // asked for, even where clamping cut it.
    SetAmount(amount);
    if (StatDisplay) StatDisplay->OnChanged(amount);
}

void CharacterStat::Set(float value) {
    Current = std::max(0.0f, std::min(Max, value));
    Show();
}

float CharacterStat::RegenModifier() const { return RegenPerSecond * engine::Time::Step; }

void CharacterStat::DoFixedUpdate() {
    if (RegenPerSecond == 0) return;
    if (Current >= Max) {
        Current = Max;
        return;
    }
    Current += RegenModifier();
    timeToShowRegen -= engine::Time::Step;
    // Regeneration is shown about once a second, but a full value at once. An overshoot lasts
    // until the next step puts Current back to Max.
    if (timeToShowRegen <= 0 || Current >= Max) {
        timeToShowRegen = RegenDisplayPeriod;
        Show();
    }
}

void CharacterStat::Show() const {
    if (StatDisplay) StatDisplay->SetCurrent(Current);
}

}  // namespace game
