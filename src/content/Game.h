#pragma once

#include <vector>

#include "content/kit/Baked.h"

namespace content {

/// Where the game starts.
inline constexpr char FirstScene[] = "Consent";

/// Sets up the layers, resources and scenes of the game in a new engine.
void RegisterGame();

/// Everything that the build bakes.
std::vector<BakedFile> BakedFiles();

}  // namespace content
