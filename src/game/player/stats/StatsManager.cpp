/*
 * Turns the points spent on each stat into the value its table gives, and derives stamina from
 * that. Points live in the profile; each table holds a copy that Init refreshes before it reads
 * any value.
 */
#include "game/player/stats/StatsManager.h"

#include "engine/base/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

float StatsMas::ActualValue() const {
    // Points beyond the table give its last value: with three values, 5 points read index 2.
    return values.empty() ? 0 : values[ClampInt(SpentPoints, 0, static_cast<int>(values.size()) - 1)];
}

Ref<StatsManager> StatsManager::Instance() { return SceneInstance<StatsManager>::Get(); }

int StatsManager::GetStat(StatsList stat) { return BaseProfile::ResolveValue(EnumName(stat), 0); }

void StatsManager::SaveStat(StatsList stat, int points) {
    BaseProfile::StoreValue(points, EnumName(stat));
    // Rereads the points just stored, which also refills the stamina.
    if (const auto current = Instance()) current->Init();
}

void StatsManager::Init() {
    SceneInstance<StatsManager>::Set(this);
    UpdateSpentPoints();
    UpdateStats();
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    // Searched from the back, so the last of several tables for one stat counts.
    const auto table = std::ranges::find(upgradeValues.rbegin(), upgradeValues.rend(), stat, &StatsMas::stat);
    return table != upgradeValues.rend() ? table->ActualValue() : 0;
}

void StatsManager::UpdateSpentPoints() {
    for (StatsMas& table : upgradeValues) table.SpentPoints = GetStat(table.stat);
}

void StatsManager::UpdateStats() {
    const float full = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(full, full);
    // A full stamina of 120 over 60 seconds regenerates 2 a second.
    stamina.RegenPerSecond = full / static_cast<float>(TimeForFullStaminaRegeneration);
}

}  // namespace game
