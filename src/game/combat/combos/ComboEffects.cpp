/*
 * Turns stacks and combo multipliers into changes of the hero and his weapon. The buffs of damage,
 * defence and speed save the plain values in OnStart, and AddStackEffect computes the buffed value
 * from those and the current stack count, so repeated starts do not compound and
 * ClearStacksEffects can put the plain values back. Healing and experience override StartEffect
 * instead and act once per call, without stacks, timer or visuals.
 */
#include "game/combat/combos/ComboEffects.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/player/DamageType.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/stats/CharacterStat.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/StatsManager.h"

using namespace engine;

namespace game {

void DamageBurstCombo::OnStart() {
    BaseComboEffect::OnStart();
    const auto controller = GetNode()->GetInParents<SpecialWeaponComboController>();
    if (!linkedWeapon && controller) linkedWeapon = controller->LinkedWeapon;
    if (linkedWeapon) savedDamage = linkedWeapon->Damage;
}

void DamageBurstCombo::AddStackEffect() {
    // With 50 saved, 10 percent per stack and 2 stacks this gives 50 + 50 * 2 * 10 / 100 = 60.
    SetDamage(savedDamage + savedDamage * float(currStacks) * DamagePercentPerStack / 100);
}

void DamageBurstCombo::SetDamage(float damage) const {
    if (!linkedWeapon || savedDamage <= 0) return;
    if (const auto melee = linkedWeapon.As<MeleeWeapon>()) {
        melee->SetDamage(damage);
    } else {
        linkedWeapon->Damage = damage;
    }
}

void DefenceBurstCombo::OnStart() {
    BaseComboEffect::OnStart();
    buffed = CurrentHero();
    if (buffed) savedDefence = buffed->Defence;
}

void DefenceBurstCombo::AddStackEffect() {
    if (buffed) buffed->Defence = Unbuffed() + DefencePerStack * float(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (buffed) buffed->Defence = Unbuffed();
}

// Three kinds are read afresh from the stats, so an upgrade bought while the buff runs is not lost
// when it ends; the other kinds keep their value from OnStart.
Defence DefenceBurstCombo::Unbuffed() const {
    Defence defence = savedDefence;
    defence.SetValue(DamageType::Bullet, buffed->stats.GetPlayerStat(StatsList::BulletsDefence));
    defence.SetValue(DamageType::Energy, buffed->stats.GetPlayerStat(StatsList::EnergyDefence));
    defence.SetValue(DamageType::Explosion, buffed->stats.GetPlayerStat(StatsList::ExplosionsDefence));
    return defence;
}

void SpeedBurstCombo::OnStart() {
    BaseComboEffect::OnStart();
    if (!CurrentHero()) return;
    animationController = PlayerManager::Instance()->AnimationController;
    savedSpeedMults = animationController->SpeedMults();
    savedAirSpeed = animationController->airSpeed;
    savedClimbingSpeed = animationController->ClimbingSpeed;
}

// Two stacks of 10 percent give a factor of 1.2, and a factor of 1 restores the saved speeds.
void SpeedBurstCombo::ScaleSpeeds(float factor) const {
    if (!animationController) return;
    animationController->SetSpeedMults(savedSpeedMults * factor);
    animationController->airSpeed = savedAirSpeed * factor;
    animationController->ClimbingSpeed = savedClimbingSpeed * factor;
}

// One hold protects as well as several, and is easier to give back.
void ImuneToFallCombo::AddStackEffect() {
    if (held) return;
    held = CurrentHero();
    Hold(true);
}

void ImuneToFallCombo::ClearStacksEffects() {
    // The release comes first, since Hold does nothing once held is empty.
    Hold(false);
    held = nullptr;
}

void ImuneToFallCombo::Hold(bool on) const {
    if (!held) return;
    if (CollisionInvul) held->SetRDCollInvul(on);
    if (ExplosionInvul) held->SetRDExpInvul(on);
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& info) {
    CharacterStat& health = CurrentHero()->Health;
    // At 0.05 per kill, a multiplier of 4 heals 0.2 of the full health, 40 of 200; from 10 on the
    // cap of 0.5 holds.
    const float amount = std::min(PerKillHPRegen * float(info.ComboMultiplier), MaxAdditionalHPRegen) * health.Max;
    health.Setup(health.Current + amount, health.Max);
    if (DebugLog) Log::Info("The combo heals {}", amount);
}

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& info) {
    if (!info.LastVictim) return;
    const float factor = std::min(PerKillExpMult * float(info.ComboMultiplier), MaxAdditionalExpMult);
    // At 0.05 per kill, a multiplier of 3 and a victim worth 30 give 4.5, cut to 4 points.
    LevelManager::Instance()->AddExperience(TruncateToInt(factor * info.LastVictim->ExperienceForAKill), false);
}

}  // namespace game
