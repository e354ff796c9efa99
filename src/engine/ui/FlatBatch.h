#pragma once

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"

namespace engine::ui {

/// Collects flat triangles, and draws them in as few calls as their pictures' pages and clip rectangles allow.
class FlatBatch {
public:
    /// From the space in which shapes are given to the screen.
    Mat4 Transform{1};

    explicit FlatBatch(Rect2 clip) : clip(clip) {}
    ~FlatBatch() { Flush(); }
    FlatBatch(const FlatBatch&) = delete;

    Rect2 Clip() const { return clip; }
    void SetClip(Rect2 value);

    /// The top of the picture's part `uv` goes to the top of the area.
    void AddQuad(Rect2 area, const TexturePtr& texture, Rect2 uv, Color tint);
    /// The corners are shares of the area, from its bottom left.
    void AddTriangle(const std::array<Vec2, 3>& corners, Rect2 area, const TexturePtr& texture, Rect2 uv, Color tint);
    /// Each line is aligned within the block's width: 0 left, 1 right.
    void AddText(const TextBlock& block, Vec2 topLeft, float alignment, Color tint);

private:
    /// Flushes when the part of the picture is in another page than what is drawn, and gives where it is in that.
    Rect2 DrawFrom(const TexturePtr& texture, Rect2 uv);
    void AddCorners(const std::array<Vec2, 3>& corners, Rect2 area, Rect2 uv, Color tint);
    void Flush();

    std::vector<FlatVertex> vertices;
    TexturePtr current;
    Rect2 clip;
};

}  // namespace engine::ui
