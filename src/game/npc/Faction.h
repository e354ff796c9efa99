/*
 * Names the sides of the game and how they can stand to each other.
 */
#pragma once

#include "engine/base/Enum.h"

namespace game {

// Standings are stored by number, so inserting a member before others would change what saved
// numbers mean.
enum class Faction { NoneFaction, Player, Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza, Transformer, Bot };
ENGINE_ENUM_MEMBERS(Faction, NoneFaction, Player, Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza,
                    Transformer, Bot)

enum class Relations { Friendly, Neutral, Hostile };
ENGINE_ENUM_MEMBERS(Relations, Friendly, Neutral, Hostile)

}  // namespace game
