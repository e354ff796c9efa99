#pragma once

#include "content/scenes/PlayScene.h"

namespace content {

/// The cheat panel, the frame rate and the tool windows, none of which shows outside a development build.
/// Call it once the interface and the hero are there.
void AddDevelopmentTools(PlayScene& scene);

}  // namespace content
