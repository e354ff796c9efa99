#pragma once

#include <vector>

#include "content/characters/Outfit.h"

namespace content {

struct PlayScene;

/// The looks of the rivals by level, then of the champion and of the robot boss.
std::vector<Outfit> ArenaLooks();

/// The spawner of the arena's rivals, with their kinds and their weapons by level.
void AddBots(PlayScene& scene);

}  // namespace content
