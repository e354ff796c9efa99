#pragma once

namespace content {

/// Sets up the layers, resources and scenes of the game in a new engine.
void RegisterGame();

}  // namespace content
