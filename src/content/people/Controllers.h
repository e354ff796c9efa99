#pragma once

#include <vector>

#include "game/npc/BaseNPC.h"

namespace content {

/// The templates of all four kinds of controller. A bot gets its own in place of the smart one too.
std::vector<game::BaseNPC::NPCControllerLink> NpcControllers(bool bot, bool robot);

}  // namespace content
