/*
 * Holds the charge of a shield and mirrors it in an animator and a stat display. Hits lower the
 * charge and `ChargeForceField` raises it, and both then tell the animator whether the shield is
 * still up.
 */
#include "game/combat/powers/ForceField.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "game/player/stats/CharacterStatDisplay.h"

using namespace engine;

namespace game {

ForceField::ForceField() : ForceFieldStat("ForceField") {}

void ForceField::OnCreate() {
    if (!MeshRenderer) MeshRenderer = GetNode()->Get<engine::MeshRenderer>();
}

void ForceField::OnEnable() {
    ShowDisplay(true);
    ShowCharge();
}

void ForceField::OnDisable() {
    ShowDisplay(false);
    ShowCharge();
}

void ForceField::ShowDisplay(bool on) {
    const auto display = ForceFieldStat.StatDisplay;
    if (!display) return;
    display->GetNode()->SetActive(on);
    if (on) display->Setup(ForceFieldStat.Max, ForceFieldStat.Current);
}

// Activating the shield restarts its animator, perhaps after `OnEnable` has spoken.
void ForceField::OnFrame() { ShowCharge(); }

void ForceField::ShowCharge() const {
    if (Animator) Animator->SetBool("Enable", IsUp());
}

void ForceField::OnHit(float damage) {
    if (!IsUp()) return;
    // A hit of 50 against a charge of 10 is taken like any other, and no remainder is reported to
    // the caller.
    ForceFieldStat.Change(-damage);
    ShowCharge();
    // The hit that uses up the charge sets no trigger, as "Enable" has just gone false.
    if (Animator && ForceFieldStat.Current > 0) Animator->SetTrigger("Hit");
}

void ForceField::ChargeForceField(float value) {
    ForceFieldStat.Change(value);
    if (MeshRenderer) MeshRenderer->SetEnabled(true);
    ShowCharge();
}

}  // namespace game
