#pragma once

#include <cstdint>

namespace soak {

/// A digest of what play has changed, read once at the end of a run: the scene and its object count, the pose of every
/// active rigid body, the world pose of each bone of every animated character, the health of everything that can be
/// hit, the hero's money, and every value in the player's store. Two runs that went the same way give the same number;
/// nearly any difference between them changes it.
std::uint64_t HashOfTheState();

}  // namespace soak
