#pragma once

namespace content {

struct PlayScene;

/// Turns the city into a match of last one standing. It needs the hero and the catalogue.
void AddArena(PlayScene& scene);

}  // namespace content
