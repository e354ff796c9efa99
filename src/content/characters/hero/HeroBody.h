#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

/// Makes a node, which stands at the feet, the caped hero: figure, physics, sensors, stats and locomotion.
void BuildCapedHero(engine::Ref<engine::Node> root);

}  // namespace content
