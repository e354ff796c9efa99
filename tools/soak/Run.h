#pragma once

#include <cstdint>
#include <string>

#include "Watch.h"

namespace soak {

/// What to play, for how long, and with which chance.
struct Plan {
    std::string Scene = "city";  ///< "city", "arena" or "menu".
    int Minutes = 1;             ///< Simulated.
    std::uint64_t Seed = 1;
};

/// Plays the plan headless on a profile of its own that lives in memory, at 60 frames a simulated second, and gives
/// what was seen. Whenever the player has wandered off to another scene for long, it is put back.
Watch Play(const Plan& plan);

}  // namespace soak
