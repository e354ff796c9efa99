/*
 * Adds one stack per start up to MaxStacks and renews the timer even at the cap; StopEffect drops
 * all stacks at once, and the VFX is started, stopped and timed alongside.
 */
#include "game/combat/combos/BaseBuff.h"

using namespace engine;

namespace game {

void BaseBuff::OnStart() {
    if (!VFX) return;
    VFX->EffectDuration = EffectDuration;
    VFX->StackableDuration = StackableDuration;
}

void BaseBuff::StartEffect() {
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    TimedEffect::StartEffect();
    if (VFX) VFX->StartEffect();
}

void BaseBuff::StopEffect() {
    currStacks = 0;
    ClearStacksEffects();
    TimedEffect::StopEffect();
    if (VFX) VFX->StopEffect();
}

void BaseComboEffect::StartEffect(const ComboManager::ComboInfo& info) {
    if (MultAsStackCount) currStacks = info.ComboMultiplier;
    StartEffect();
}

}  // namespace game
