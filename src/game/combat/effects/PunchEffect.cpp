/*
 * Restarts forearm effects once a punch state passes StartTime; the fired flag, reset on entry,
 * holds back later updates.
 */
#include "game/combat/effects/PunchEffect.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

namespace {

void Restart(const std::vector<Ref<Node>>& effects) {
    for (const auto& effect : effects) {
        // Switched off first, so that an effect still on from the last punch is enabled afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

}  // namespace

void PunchEffect::OnStateUpdate(Animator& animator, const StateInfo& state) {
    if (fired || state.NormalizedTime < StartTime) return;
    fired = true;
    const auto forearms = animator.GetNode()->Get<ForearmEffects>();
    if (!forearms) return;
    Restart(forearms->EffectsRightForearm);
    if (Effect == EFFECTS::TwoHand) Restart(forearms->EffectsLeftForearm);
}

}  // namespace game
