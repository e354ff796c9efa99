#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/player/stats/UpgradeManager.h"

namespace content {

/// A stat that upgrade points can raise.
struct Upgrade {
    game::StatsList Stat;
    game::PanelsList Panel;
    const char* Name;
    std::array<float, game::UpgradeManager::MaxPointsPerStat + 1> Values;  ///< By the points spent.
};

std::span<const Upgrade> HeroUpgrades();
std::vector<game::StatsMas> HeroStatTables();

}  // namespace content
