/*
 * Decides whether the hero can use a power, takes the stamina, and runs strikes from press to
 * blow. A strike power calls `PollButton` in each frame with the answer of `Ready`, and after a
 * press calls `WindUp`, which starts the routine that ends in `Strike`.
 */
#include "game/combat/powers/Power.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

Ref<Player> Power::Hero() { return CurrentHero(); }

Ref<Animator> Power::HeroAnimator() { return PlayerManager::Instance()->AnimationController->MainAnimator; }

bool Power::HeroIsReady(float cost) {
    const auto hero = Hero();
    if (!hero || !hero->IsLive() || hero->MoveToCar || hero->IsSwiming) return false;
    return PlayerManager::Instance()->AnimationController->AnimOnGround && hero->stats.stamina.Current >= cost;
}

bool Power::Ready(float cost) {
    whyNot = {};
    if (HeroIsReady(cost)) return true;
    const auto hero = Hero();
    // No reason is kept in these cases, so `WhyNotNow` stays empty.
    if (!hero || !hero->IsLive() || hero->MoveToCar) return false;
    if (hero->IsSwiming)
        whyNot = "Not while swimming";
    else if (!PlayerManager::Instance()->AnimationController->AnimOnGround)
        whyNot = "Only with both feet on the ground";
    else
        whyNot = "Not enough stamina";
    return false;
}

void Power::Pay(float cost) { Hero()->stats.stamina.SetAmount(-cost); }

void Power::ShowButton(Ref<Node> button, bool show) {
    // Remembered for `OnDisable`, which has no other way to know the subclass's button.
    shownButton = button;
    if (button) button->SetActive(show);
}

void Power::OnDisable() { ShowButton(shownButton, false); }

// Goes on falling below 0. At -7, adding the cooldown of 3 leaves -4, which is still ready, while
// setting it to 3 starts a full wait.
void StrikePower::OnStep() { kickTimer -= Time::Delta(); }

bool StrikePower::PollButton(Ref<Node> button, std::string_view virtualButton, bool ready) {
    // Exactly 0 is not ready yet, so a new power needs one step first.
    const bool usable = ready && kickTimer < 0;
    if (ready && !usable) whyNot = "Still cooling down";
    ShowButton(button, usable);
    return usable && Controls::GetButtonDown(virtualButton);
}

void StrikePower::WindUp(std::string_view animatorTrigger) {
    HeroAnimator()->SetTrigger(animatorTrigger);
    StartRoutine(StrikeLater());
}

Routine StrikePower::StrikeLater() {
    co_await Seconds(TimeOffsetForAnimation);
    // The power may have been disabled during the wait.
    if (Enabled()) Strike();
}

}  // namespace game
