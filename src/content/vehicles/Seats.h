#pragma once

#include "content/vehicles/Chassis.h"

namespace content {

/// A bare skeleton, as "metarig/hips", that shows how a driver sits with his hips at this place.
engine::Ref<engine::Node> AddSeat(engine::Ref<engine::Node> parent, std::string name, Posture posture, engine::Vec3 hips);
/// One turn of the pedals for such a skeleton, or for a rider's in its place.
engine::AnimationClipPtr PedallingClip(engine::Vec3 hips);

}  // namespace content
