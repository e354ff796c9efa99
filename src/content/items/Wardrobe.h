#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

/// The hero's likeness for the preview room, ready to be dressed and posed.
engine::Ref<engine::Node> AddDummy(engine::Ref<engine::Node> parent);

}  // namespace content
