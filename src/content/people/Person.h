#pragma once

#include <vector>

#include "content/characters/Outfit.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/npc/Faction.h"
#include "game/npc/SpecificNPCLinks.h"

namespace content {

/// One kind of NPC.
struct Person {
    Outfit Looks;  ///< Its name is the person's too.
    game::Faction Side = game::Faction::Civilian;
    game::ActionType Temper = game::ActionType::Coward;
    float Health = 100;
    std::vector<game::WeaponNameList> Weapons{};
    float Experience = 100;
};

/// The pooled body, with its controllers, its voice and its ragdoll.
engine::Ref<engine::Node> NpcTemplate(const Person& person);

/// The same person at the wheel: a template with a `DummyDriver`.
engine::Ref<engine::Node> DummyDriverTemplate(const Person& person);

}  // namespace content
