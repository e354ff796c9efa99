/*
 * Damage kinds by which hits are told apart and defence multipliers looked up.
 */
#pragma once

#include "engine/base/Enum.h"

namespace game {

enum class DamageType { Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy };
ENGINE_ENUM_MEMBERS(DamageType, Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy)

}  // namespace game
