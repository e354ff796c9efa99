#pragma once

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/combat/weapons/FlameThrower.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"

namespace content {

/// A child with the volume that does a swing's damage.
engine::Ref<game::MeleeDamageTrigger> AddMeleeTrigger(engine::Ref<engine::Node> parent, engine::Vec3 position);

/// Lets its muzzle spray fire and roar.
void AddBurner(engine::Ref<game::FlameThrower> flameThrower);

}  // namespace content
