#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/scene/Ref.h"
#include "game/combat/weapons/Weapon.h"

namespace game {

/// Fires the holder's recorded attack once in each pass of a shooting state, which it plays at the weapon's rate.
class ShootingStateBehaviour : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;

protected:
    virtual engine::Ref<Weapon> WeaponInHand(engine::Animator& animator) const = 0;
    virtual void Shoot(engine::Animator& animator) const = 0;

private:
    bool shooted = false;
};

/// Starts the swing named by "Melee" once for each entry of a melee state.
class MeleeStateBehaviour : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;

protected:
    virtual void Swing(engine::Animator& animator, int move) const = 0;

private:
    int meleeAttackState = 0;
    bool hitted = false;
};

/// For the shooting states of the hero.
class ShootingAssistant : public ShootingStateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;

protected:
    engine::Ref<Weapon> WeaponInHand(engine::Animator& animator) const override;
    void Shoot(engine::Animator& animator) const override;
};

/// For the melee states of the hero.
class MeleeHitAssistant : public MeleeStateBehaviour {
protected:
    void Swing(engine::Animator& animator, int move) const override;
};

}  // namespace game
