#pragma once

namespace content {

struct PlayScene;

/// The spawner of the arena's rivals, with their kinds and their weapons by level.
void AddBots(PlayScene& scene);

}  // namespace content
