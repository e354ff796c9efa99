#include "game/combat/powers/ForceField.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

ForceField::ForceField() : ForceFieldStat("ForceField") {}

void ForceField::OnCreate() {
    if (!MeshRenderer) MeshRenderer = GetNode()->Get<engine::MeshRenderer>();
}

void ForceField::OnEnable() { ShowCharge(); }

// Activating the shield restarts its animator, perhaps after `OnEnable` has spoken.
void ForceField::OnFrame() { ShowCharge(); }

void ForceField::ShowCharge() const {
    if (Animator) Animator->SetBool("Enable", IsUp());
}

void ForceField::OnHit(float damage) {
    if (!IsUp()) return;
    ForceFieldStat.Change(-damage);
    ShowCharge();
    if (Animator && ForceFieldStat.Current > 0) Animator->SetTrigger("Hit");
}

void ForceField::ChargeForceField(float value) {
    ForceFieldStat.Change(value);
    if (MeshRenderer) MeshRenderer->SetEnabled(true);
    ShowCharge();
}

}  // namespace game
