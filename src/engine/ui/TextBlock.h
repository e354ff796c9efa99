#pragma once

#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine::ui {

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

    float LineHeight() const { return Font::LineHeight(Face) * float(PixelSize); }
};

}  // namespace engine::ui
