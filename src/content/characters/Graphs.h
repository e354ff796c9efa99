#pragma once

#include "engine/Forward.h"

namespace content {

// Each graph is made once.

engine::AnimationGraphPtr HeroGraph();
/// Stands, and walks while "Walk" is set.
engine::AnimationGraphPtr QuietGraph();
/// For the combat controllers of NPCs.
engine::AnimationGraphPtr FighterGraph();
engine::AnimationGraphPtr WakeUpGraph();
/// The shop dummy's poses, by "AnimationType".
engine::AnimationGraphPtr PreviewGraph();
/// Pedals a skeleton whose origin is on the saddle, around an axle 0.65 m below and 0.25 m ahead.
engine::AnimationGraphPtr BicycleGraph();

}  // namespace content
