#pragma once

#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine::ui {

class Text;

/// A text broken into lines at one pixel size.
struct TextBlock {
    struct Line {
        std::u32string Characters;
        float Width = 0;
    };

    Typeface Face;
    int PixelSize;
    std::vector<Line> Lines{};
    Vec2 Size{};

    /// Lines break at line feeds, and at blanks to stay within the width.
    static TextBlock Break(std::string_view text, Typeface face, int pixelSize, float maxWidth = Infinity);
    /// The text at the pixel size given, or smaller where it shrinks to fit the room, down to the least that reads.
    static TextBlock Fit(const Text& text, Vec2 room, int pixelSize);

    float LineHeight() const { return Font::LineHeight(Face) * float(PixelSize); }
};

}  // namespace engine::ui
