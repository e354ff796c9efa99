#pragma once

namespace content {

struct PlayScene;

/// The stations, and the map on which the player picks where to go. The scene's map must be there.
void AddMetro(PlayScene& scene);

}  // namespace content
