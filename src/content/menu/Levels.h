#pragma once

#include <string>

#include "content/scenes/PlayScene.h"

namespace content {

inline constexpr int LevelCount = 6;

/// Levels count from 1.
std::string LevelTitle(int level);

/// Gives the hub the goal of the chosen level, and stands the hero at its start.
void AddLevel(PlayScene& scene);

}  // namespace content
