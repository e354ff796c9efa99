#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "game/player/stats/CharacterStat.h"

namespace game {

/// The stats that can be upgraded. The points spent on one are stored under its name.
enum class StatsList {
    none = -1,
    Health,
    HealthRegeneration,
    Stamina,
    StaminaRegeneration,
    DrivingMaxSpeed,
    CarAcceleration,
    MeleeWeaponDamage,
    MeleeWeaponAttackSpeed,
    ScatterBullets,
    SpecialWeaponDamage,
    SpecialWeaponStaminaCost,
    SuperFlySpeedMult,
    SuperFlySprintStaminaCost,
    ExplosionDamageMult,
    ExplosionForceMult,
    BulletsDefence,
    EnergyDefence,
    ExplosionsDefence,
    SpecialStat1,
    SpecialStat2,
    SpecialStat3,
};
ENGINE_ENUM_MEMBERS(StatsList, none, Health, HealthRegeneration, Stamina, StaminaRegeneration, DrivingMaxSpeed,
                    CarAcceleration, MeleeWeaponDamage, MeleeWeaponAttackSpeed, ScatterBullets, SpecialWeaponDamage,
                    SpecialWeaponStaminaCost, SuperFlySpeedMult, SuperFlySprintStaminaCost, ExplosionDamageMult,
                    ExplosionForceMult, BulletsDefence, EnergyDefence, ExplosionsDefence, SpecialStat1, SpecialStat2,
                    SpecialStat3)

/// One stat's table.
struct StatsMas {
    StatsList stat = StatsList::none;
    std::vector<float> values{};  ///< At 0, 1, 2... points.
    int SpentPoints = 0;

    float ActualValue() const;
};

/// A hero's stat tables and its stamina, which is also the energy of every power.
class StatsManager : public engine::Tracked {
public:
    int TimeForFullStaminaRegeneration = 60;  ///< Seconds.
    CharacterStat stamina;
    std::vector<StatsMas> upgradeValues;

    /// That of the hero initialised last.
    static engine::Ref<StatsManager> Instance();
    /// The points spent on a stat.
    static int GetStat(StatsList stat);
    static void SaveStat(StatsList stat, int points);

    /// Becomes the instance, loads the points and refills the stamina.
    void Init();
    /// 0 for a stat without a table.
    float GetPlayerStat(StatsList stat) const;
    void UpdateSpentPoints();
    void UpdateStats();
};

}  // namespace game
