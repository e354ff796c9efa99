#pragma once

#include "engine/Forward.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {

class HitEntity;

/// The entity itself, or the one that a body part passes its hits on to.
engine::Ref<HitEntity> WholeEntity(engine::Ref<HitEntity> entity);

/// Where shooters aim at the entity, in the world.
engine::Vec3 AimPoint(const HitEntity& entity);

/// Whether the first one's faction counts the second one's as a friend.
bool IsFriendOf(const HitEntity& entity, const HitEntity& other);

/// The scene camera's ray through the crosshair.
engine::Ray CrosshairRay();

}  // namespace game
