#pragma once

#include "engine/scene/Node.h"

namespace content {

struct PlayScene;

/// The stations, and the map on which the player picks where to go. The scene's map must be there.
void AddMetro(PlayScene& scene);
/// The solid stairwells alone, without their stations, for the navigation bake: the hero walks down them on his way
/// in.
void AddStairwells(engine::Ref<engine::Node> parent);

}  // namespace content
