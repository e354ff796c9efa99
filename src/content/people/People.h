#pragma once

#include <span>

#include "content/people/Person.h"

namespace content {

struct PlayScene;

/// All the kinds of person in a faction. The arena's bots are not among them.
std::span<const Person> PeopleOf(game::Faction faction);

/// The four gangs, in the order of `GangTurfs`.
inline constexpr game::Faction Gangs[] = {game::Faction::Gang, game::Faction::Rednecks, game::Faction::Mafia,
                                          game::Faction::Yakuza};

/// The table of factions, and the police's two bars.
void AddPeople(PlayScene& scene);

}  // namespace content
