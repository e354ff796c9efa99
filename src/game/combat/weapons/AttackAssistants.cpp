/*
 * Turns the progress of animation states into attacks. The base behaviours decide when to act,
 * from flags that are reset on entering a state, and the assistants pass the attack to the
 * WeaponController on the animator's node. A shot can come again late in the state, whereas a
 * swing comes once per entry.
 */
#include "game/combat/weapons/AttackAssistants.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float RearmTime = 0.9f;  // Normalised time from which only the weapon's cooldown limits the fire.
}  // namespace

void ShootingStateBehaviour::OnStateUpdate(Animator& animator, const StateInfo& state) {
    if (Time::Scale() == 0) return;
    if (!shooted && WeaponInHand(animator)) Shoot(animator);
    // This is set after the shot test, so passing 0.9 frees the next update and not this one:
    // updates at 0.1, 0.5, 0.95 and 0.97 shoot at 0.1 and 0.97.
    shooted = state.NormalizedTime <= RearmTime;
}

void ShootingStateBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
    shooted = false;
    const auto weapon = WeaponInHand(animator);
    // A delay of 0.25 seconds gives a speed of 4. A delay of zero leaves the parameter as it was.
    if (weapon && weapon->AttackDelay > 0) animator.SetFloat("ShootSpeed", 1 / weapon->AttackDelay);
}

void MeleeStateBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
    hitted = false;
    meleeAttackState = animator.GetInt("Melee");
}

void MeleeStateBehaviour::OnStateUpdate(Animator& animator, const StateInfo&) {
    if (!std::exchange(hitted, true)) Swing(animator, meleeAttackState);
}

void ShootingAssistant::OnStateEnter(Animator& animator, const StateInfo& state) {
    if (!animator.GetNode()->Get<WeaponController>()) Log::Error("Can't find WeaponController");
    ShootingStateBehaviour::OnStateEnter(animator, state);
}

Ref<Weapon> ShootingAssistant::WeaponInHand(Animator& animator) const {
    const auto controller = animator.GetNode()->Get<WeaponController>();
    return controller ? controller->CurrentWeapon() : nullptr;
}

void ShootingAssistant::Shoot(Animator& animator) const {
    // The controller is not checked because Shoot is called only after WeaponInHand has found a
    // weapon through it.
    animator.GetNode()->Get<WeaponController>()->AttackWithWeapon();
}

void MeleeHitAssistant::Swing(Animator& animator, int move) const {
    if (const auto controller = animator.GetNode()->Get<WeaponController>()) {
        controller->MeleeWeaponAttack(move);
    } else if (GameManager::ShowDebugs()) {
        Log::Error("Can't find WeaponController");
    }
}

}  // namespace game
