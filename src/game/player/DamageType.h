#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class DamageType { Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy };
BOOST_DESCRIBE_ENUM(DamageType, Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy)

}  // namespace game
