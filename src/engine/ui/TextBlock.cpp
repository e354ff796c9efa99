/*
 * Breaks text into lines and looks for a pixel size at which it fits its room. Break measures
 * glyph by glyph; Fit repeats it at falling sizes. Text uses Fit for the size it shows at and
 * Break for the size it would like.
 */
#include "engine/ui/TextBlock.h"

#include "engine/base/Text.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

TextBlock TextBlock::Break(std::string_view text, Typeface face, int pixelSize, float maxWidth) {
    TextBlock block{face, std::max(1, pixelSize), {{}}};
    const auto advance = [&](char32_t character) { return Font::GlyphOf(face, character, block.PixelSize).Advance; };
    for (const char32_t character : DecodeUtf8(text)) {
        if (character == U'\n') {
            block.Lines.emplace_back();
            continue;
        }
        Line& line = block.Lines.back();
        line.Characters += character;
        line.Width += advance(character);
        // A word wider than the line has no blank to break at and runs over.
        const std::size_t blank = line.Width > maxWidth ? line.Characters.rfind(U' ') : std::u32string::npos;
        if (blank == std::u32string::npos) continue;

        // With advances of 10 and a width of 50, `ab cde` reaches 60: `cde` moves down with 30,
        // and the first line keeps 60 - 30 - 10 = 20, without the blank.
        Line next{line.Characters.substr(blank + 1)};
        for (const char32_t moved : next.Characters) next.Width += advance(moved);
        line.Characters.resize(blank);
        line.Width -= next.Width + advance(U' ');
        block.Lines.push_back(std::move(next));
    }
    block.Size = {std::ranges::max(block.Lines, {}, &Line::Width).Width,
                  float(block.Lines.size()) * block.LineHeight()};
    return block;
}

TextBlock TextBlock::Fit(const Text& text, Vec2 room, int pixelSize) {
    constexpr int Smallest = 7;
    // Steps are a twelfth of the size, such as 48 to 44, and single pixels below 24.
    for (;; pixelSize -= std::max(1, pixelSize / 12)) {
        TextBlock block = Break(text.Content, text.Face, pixelSize, text.Wraps ? room.x : Infinity);
        // The leading of the first and last line may stick out.
        const float height = block.Size.y - (block.LineHeight() - float(pixelSize));
        if (!text.ShrinksToFit || pixelSize <= Smallest || (block.Size.x <= room.x && height <= room.y)) return block;
    }
}

float Text::ShownPixels() const {
    const Ref<Canvas> canvas = GetNode()->GetInParents<Canvas>();
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1;
    // The node's scale includes the canvas's; dividing that out leaves growth such as
    // `LegibleSize` gives, which applies after fitting.
    const float grown = GetNode()->Scale().y / pixelsPerUnit;
    const Vec2 room = GetNode()->Get<Rect>()->Size() * pixelsPerUnit;
    return float(TextBlock::Fit(*this, room, RoundToInt(FontSize * pixelsPerUnit)).PixelSize) * grown;
}

Vec2 Text::PreferredSize() const {
    return TextBlock::Break(Content, Face, RoundToInt(FontSize), Wraps ? GetNode()->Get<Rect>()->Size().x : Infinity)
        .Size;
}

}  // namespace engine::ui
