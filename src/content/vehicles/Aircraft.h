#pragma once

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {
class PlaneBlades;
}

namespace content {

/// A small propeller plane that stands for good, its engine idling. Its origin is between its wheels.
engine::Ref<game::PlaneBlades> AddParkedPlane(engine::Ref<engine::Node> parent, engine::Vec3 position,
                                              engine::Quat rotation);

}  // namespace content
