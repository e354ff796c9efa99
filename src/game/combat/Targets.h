#pragma once

#include "engine/Forward.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {

class HitEntity;
class Player;

/// Empty in a scene without one.
engine::Ref<Player> CurrentHero();

/// The entity itself, or the one that a body part passes its hits on to.
engine::Ref<HitEntity> WholeEntity(engine::Ref<HitEntity> entity);

/// The whole entity that the collider belongs to, if its node carries one.
engine::Ref<HitEntity> EntityOn(engine::Ref<engine::Collider> collider);

/// Whether the first one's faction counts the second one's as a friend.
bool IsFriendOf(const HitEntity& entity, const HitEntity& other);

/// The scene camera's ray through the crosshair.
engine::Ray CrosshairRay();

}  // namespace game
