/*
 * Turns a held button into a flame. The press starts the animation and the clock, and `OnFrame`
 * lights the flame once the animation has had its time, then charges for the frames in which it
 * burns. Release and disabling both end in `ButtonUp`, as does a lack of readiness when there is a
 * button.
 */
#include "game/combat/powers/FlameThrowerAbility.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/FlameThrower.h"

using namespace engine;

namespace game {

void FlameThrowerAbility::ButtonDown() {
    if (!IsLive()) return;
    inFlameThrowingState = true;
    lastStartTime = Time::Now();
    throwingAnimator = HeroAnimator();
    throwingAnimator->SetBool("FlameThrower", true);
}

void FlameThrowerAbility::ButtonUp() {
    inFlameThrowingState = false;
    if (throwingAnimator) throwingAnimator->SetBool("FlameThrower", false);
    if (FlameThrower) FlameThrower->Stop();
}

void FlameThrowerAbility::OnDisable() {
    Power::OnDisable();
    ButtonUp();
}

void FlameThrowerAbility::OnFrame() {
    const bool ready = Ready(EnergyCost);
    ShowButton(FlameThrowerButton, ready);
    if (FlameThrowerButton && !ready) ButtonUp();

    // With a press at 12 and an animation of 1 second, the flame starts in the first frame after
    // 13.
    if (inFlameThrowingState && !FlameThrower->Working() && Time::Now() - lastStartTime > TimeOfAnimation)
        FlameThrower->Fire();
    // The cost is per frame, and frames go on in pause.
    if (FlameThrower->Working() && Time::Delta() > 0) Pay(EnergyCost);
}

}  // namespace game
