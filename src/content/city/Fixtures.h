#pragma once

#include "content/city/Workshop.h"
#include "engine/scene/Node.h"

namespace content {

namespace city {

/// A prop that can be knocked over.
void AddProp(engine::Ref<engine::Node> parent, const PlacedProp& prop);

/// At the crossings of the avenues.
void AddTrafficLights(engine::Ref<engine::Node> parent);

}  // namespace city

}  // namespace content
