#pragma once

#include "engine/scene/Node.h"

namespace content {

// The templates of the camera demonstrations.
engine::Ref<engine::Node> DummyPlayerTemplate();
engine::Ref<engine::Node> ZombieTemplate();
engine::Ref<engine::Node> CaveWormTemplate();

}  // namespace content
