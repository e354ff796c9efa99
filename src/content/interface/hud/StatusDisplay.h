#pragma once

namespace content {

struct PlayScene;

/// "Main": what the player reads during play. Bars, values, the crosshair, the message feed and the danger banner.
void AddStatusDisplay(const PlayScene& scene);

}  // namespace content
