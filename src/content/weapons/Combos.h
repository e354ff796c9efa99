#pragma once

#include "engine/scene/Ref.h"
#include "game/combat/weapons/Weapon.h"

namespace content {

/// Lets kills with one of the hero's weapons show on the combo panel and earn that weapon's buffs.
void AddCombos(engine::Ref<game::Weapon> weapon);

}  // namespace content
