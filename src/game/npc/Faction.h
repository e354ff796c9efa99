#pragma once

#include "engine/base/Enum.h"

namespace game {

enum class Faction { NoneFaction, Player, Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza, Transformer, Bot };
BOOST_DESCRIBE_ENUM(Faction, NoneFaction, Player, Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza,
                    Transformer, Bot)

enum class Relations { Friendly, Neutral, Hostile };
BOOST_DESCRIBE_ENUM(Relations, Friendly, Neutral, Hostile)

}  // namespace game
