#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {

/// Takes a line of an interface list from its pool and makes it the container's last child, at its natural size.
engine::Ref<engine::Node> AddPooledLine(engine::Ref<engine::Node> prefab, engine::Ref<engine::Node> container);
/// Hands all the container's children back to their pools.
void ReturnPooledLines(engine::Ref<engine::Node> container);

}  // namespace game
