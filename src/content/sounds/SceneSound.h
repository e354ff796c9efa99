#pragma once

#include "engine/scene/Node.h"

namespace content {

/// The music player, which outlives scenes, and under `managers` the player of sounds at points, which needs pools.
void AddSound(engine::Ref<engine::Node> managers);

/// Only the music player.
void AddMusicPlayer();

}  // namespace content
