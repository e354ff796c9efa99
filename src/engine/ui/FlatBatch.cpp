/*
 * Gathers triangles already transformed to the screen, and hands them to Graphics in one call for
 * as long as picture page and clip stay the same. Both hold for the whole batch, so a change of
 * either must flush first.
 */
#include "engine/ui/FlatBatch.h"

#include "engine/render/PictureAtlas.h"

namespace engine::ui {

void FlatBatch::SetClip(Rect2 value) {
    // What is waiting was added under the old clip and must be drawn with it.
    if (value != clip) Flush();
    clip = value;
}

void FlatBatch::AddQuad(Rect2 area, const TexturePtr& texture, Rect2 uv, Color tint) {
    // Empty parts, such as the middle of a tightly sliced picture, end here before they can cause
    // a change of page.
    if (area.Size.x <= 0 || area.Size.y <= 0) return;
    uv = DrawFrom(texture, uv);
    AddCorners({{{0, 0}, {0, 1}, {1, 1}}}, area, uv, tint);
    AddCorners({{{0, 0}, {1, 1}, {1, 0}}}, area, uv, tint);
}

void FlatBatch::AddTriangle(const std::array<Vec2, 3>& corners, Rect2 area, const TexturePtr& texture, Rect2 uv,
                            Color tint) {
    AddCorners(corners, area, DrawFrom(texture, uv), tint);
}

Rect2 FlatBatch::DrawFrom(const TexturePtr& texture, Rect2 uv) {
    const PictureAtlas::Place place = PictureAtlas::Get().Find(texture, uv, current);
    // The flush must come before `current` changes and before new corners are added, or waiting
    // triangles would be drawn from the wrong page.
    if (place.Picture != current) {
        Flush();
        current = place.Picture;
    }
    return place.Uv;
}

void FlatBatch::AddCorners(const std::array<Vec2, 3>& corners, Rect2 area, Rect2 uv, Color tint) {
    for (const Vec2& corner : corners) {
        vertices.push_back({Transform * Vec4(area.Min + area.Size * corner, 0, 1),
                            uv.Min + uv.Size * Vec2(corner.x, 1 - corner.y), tint.Packed()});
    }
}

void FlatBatch::AddText(const TextBlock& block, Vec2 topLeft, float alignment, Color tint) {
    // The y axis runs up, so the first baseline lies one ascent below the top.
    float baseline = topLeft.y - Font::Ascent(block.Face) * float(block.PixelSize);
    for (const TextBlock::Line& line : block.Lines) {
        float pen = topLeft.x + (block.Size.x - line.Width) * alignment;
        for (const char32_t character : line.Characters) {
            const Glyph& glyph = Font::GlyphOf(block.Face, character, block.PixelSize);
            // Only the drawn place is rounded; the pen keeps its fractions, so errors don't add up
            // along a line.
            AddQuad({glm::round(Vec2(pen, baseline)) + glyph.Box.Min, glyph.Box.Size}, glyph.Atlas, glyph.Uv, tint);
            pen += glyph.Advance;
        }
        baseline -= block.LineHeight();
    }
}

void FlatBatch::Flush() {
    if (!vertices.empty()) Graphics::DrawFlat(vertices, current, clip);
    vertices.clear();
}

}  // namespace engine::ui
