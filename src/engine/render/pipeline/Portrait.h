#pragma once

#include "engine/render/pipeline/Gpu.h"

namespace engine::render {

/// Draws what `Graphics::Portrait` describes, now.
Texture DrawPortrait(Gpu& gpu, const Node& model, int size, Vec3 direction);

}  // namespace engine::render
