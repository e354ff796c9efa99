#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A soft, dark oval that seats a figure or a vehicle on the ground at every quality. Its node is at the feet.
class BlobShadow final : public Renderer {
public:
    Vec2 Size;  ///< Metres along the node's x and z, before its scale.
    float Strength = 0.4f;
    /// What it falls on, fading with the node's height over that. With no layers it lies in the node's own x and z.
    LayerMask Ground;
    float FadeHeight = 6;  ///< Metres.

    explicit BlobShadow(Vec2 size = {1.1f, 1.1f}, LayerMask ground = {});

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;
};

}  // namespace engine
