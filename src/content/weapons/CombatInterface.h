#pragma once

#include "game/combat/weapons/WeaponKinds.h"

namespace content {

struct PlayScene;

/// The weapon button and its panel, the ammunition count, the powers' buttons and the combo panel.
void AddCombatInterface(PlayScene& scene);

/// What a weapon slot of that kind is called, on the weapon wheel and in the shop alike. No kind is the fists' slot.
const char* WeaponSlotCaption(game::WeaponSlotTypes type);

}  // namespace content
