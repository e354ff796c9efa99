#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "game/world/BehindCue.h"

namespace content {

struct PlayScene;

/// Two cards at the sides of the display, for an arrow over the hero that points behind the camera.
engine::Ref<game::BehindCue> AddBehindCue(engine::Ref<engine::Node> hud, std::string name);

/// "Main": what the player reads during play. Bars, values, the crosshair, the message feed and the danger banner.
void AddStatusDisplay(const PlayScene& scene);

}  // namespace content
