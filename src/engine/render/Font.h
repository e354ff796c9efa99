#pragma once

#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

enum class Typeface { Regular, Bold, Icons };

/// One character at one size. Lengths are pixels, y up from the baseline.
struct Glyph {
    TexturePtr Atlas;  ///< White, with the shape in its alpha.
    Rect2 Uv;
    Rect2 Box;
    float Advance = 0;
};

/// The game's fonts, rasterised on demand at the size at which they show.
class Font {
public:
    static const Glyph& GlyphOf(Typeface face, char32_t character, int pixelSize);
    /// Shares of the font size.
    static float Ascent(Typeface face);
    static float LineHeight(Typeface face);

    /// The character of an icon in `Typeface::Icons` by its name, such as "run". Throws for an unknown name.
    static char32_t IconCharacter(std::string_view name);
    /// That icon in white, centred in a square picture.
    static SpritePtr Icon(std::string_view name, int pixelSize = 128);
};

}  // namespace engine
