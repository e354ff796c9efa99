/*
 * Keeps the cast state and the cool-down that talents share. A derived power calls BeginCast, does
 * its work and calls EndCast, which stamps the time and hands over to that power's ReleaseHero.
 * UpdateButton turns the time since that stamp into the button's fill and accepts the key.
 */
#include "game/combat/powers/Talent.h"

#include <utility>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

void Talent::UpdateButton(Ref<Node> button, float cost) {
    const bool ready = !IsInCastState && Ready(cost);
    const float sinceUse = Time::Now() - lastAbilityUseTime;
    const bool cooledDown = sinceUse >= Cooldown;
    if (!button) return;

    ShowButton(button, ready);
    if (const auto image = button->Get<ui::Image>()) {
        // With a Cooldown of 8, two seconds after a cast the fill is 0.25. A Cooldown of 0 always
        // counts as cooled down, so it is never divided by.
        image->FillAmount = cooledDown ? 1 : sinceUse / Cooldown;
        image->TakesPointers = cooledDown;
    }
    if (cooledDown && button->ActiveInScene() && Controls::GetButtonDown("UseTalent")) OnPointerDown();
}

bool Talent::BeginCast(float cost) {
    if (IsInCastState || !IsLive() || !Hero()) return false;
    IsInCastState = true;
    caster = Hero();
    casterAnimator = HeroAnimator();
    Pay(cost);
    return true;
}

void Talent::EndCast() {
    // Clearing the flag here makes a second call harmless, so the hold on the hero is released
    // once per cast.
    if (!std::exchange(IsInCastState, false)) return;
    lastAbilityUseTime = Time::Now();
    ReleaseHero();
}

void Talent::OnDisable() {
    Power::OnDisable();
    // The routines stop before the cast ends, or a waiting one could resume after the hero was let
    // go.
    StopAllRoutines();
    EndCast();
}

void Talent::ProtectHero(bool on) const {
    if (!caster) return;
    caster->SetRDCollInvul(on);
    caster->SetRDExpInvul(on);
}

void Talent::InvulForHero(bool on) const {
    if (!caster) return;
    ProtectHero(on);
    caster->rigidbody->SetKinematic(on);
    caster->isInCasingState = on;
}

}  // namespace game
