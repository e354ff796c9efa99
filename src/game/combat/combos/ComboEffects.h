#pragma once

#include "engine/math/Math.h"
#include "game/combat/combos/BaseBuff.h"
#include "game/player/Defence.h"

namespace game {

class AnimationController;
class Player;
class Weapon;

/// Raises the damage of the combo's weapon.
class DamageBurstCombo : public BaseComboEffect {
public:
    float DamagePercentPerStack = 10;
    engine::Ref<Weapon> linkedWeapon;  ///< When empty, that of the controller at or above its node.

    void OnStart() override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override { SetDamage(savedDamage); }

private:
    void SetDamage(float damage) const;

    float savedDamage = 0;
};

/// Raises the hero's defence.
class DefenceBurstCombo : public BaseComboEffect {
public:
    Defence DefencePerStack;

    void OnStart() override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    /// The defence from the start, with the upgrades bought since.
    Defence Unbuffed() const;

    engine::Ref<Player> buffed;
    Defence savedDefence;
};

/// Makes the hero run, fly and climb faster.
class SpeedBurstCombo : public BaseComboEffect {
public:
    float SpeedPercentPerStack = 10;

    void OnStart() override;

protected:
    void AddStackEffect() override { ScaleSpeeds(1 + float(currStacks) * SpeedPercentPerStack / 100); }
    void ClearStacksEffects() override { ScaleSpeeds(1); }

private:
    void ScaleSpeeds(float factor) const;

    engine::Ref<AnimationController> animationController;
    engine::Vec2 savedSpeedMults{};
    float savedAirSpeed = 0;
    float savedClimbingSpeed = 0;
};

/// Keeps the hero on his feet.
class ImuneToFallCombo : public BaseComboEffect {
public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void Hold(bool on) const;

    engine::Ref<Player> held;  ///< The hero whose protection it holds.
};

/// Heals at once, by a share of the full health that grows with the combo.
class HPRegenCombo : public BaseComboEffect {
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override;
};

/// Gives at once a further share of the victim's experience that grows with the combo.
class ExperienceBurstCombo : public BaseComboEffect {
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1;

    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override;
};

/// Only the timing and the visuals.
class EnrageCombo : public BaseComboEffect {};

}  // namespace game
