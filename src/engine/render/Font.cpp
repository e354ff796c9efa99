/*
 * Rasterises characters with FreeType and caches the results for the whole process. Text glyphs
 * are packed into shared square pages and kept by typeface, size and character, while each icon
 * gets a lazy picture of its own. Both take their shapes from Rasterise, whose result lives in a
 * slot that the face reuses, so it must be copied by Stamp before the next character is loaded.
 * Icon names are read from the style sheet on first use.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>

#include "FontFiles.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/render/Graphics.h"
#include "engine/render/PictureAtlas.h"

namespace engine {
namespace {

/// A page fits in the interface's atlas, and is copied into it again when a glyph is added.
constexpr int PageSize = PictureAtlas::LargestPicture - 2 * PictureAtlas::Margin;
constexpr int GlyphGap = 4;  ///< Pixels, so that the smaller copies of a page do not bleed.
constexpr int LargestGlyph = 1024;
// Clear pixels are white too, so that blending between neighbours at a glyph's edge does not
// darken it.
constexpr std::uint32_t ClearWhite = 0x00ffffff;

Texture BlankPicture(std::string name, int size) {
    return {std::move(name), size, size, std::vector(std::size_t(size) * size, ClearWhite)};
}

void Stamp(const FT_Bitmap& bitmap, Texture& picture, int left, int top) {
    // Only the part that falls inside the picture is copied. A bitmap 140 rows high at top -6 in a
    // picture of 128 rows gives its rows 6 to 133.
    for (int y = std::max(0, -top); y < std::min(int(bitmap.rows), picture.Height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(int(bitmap.width), picture.Width - left); ++x) {
            // Rows lie pitch bytes apart, which can be more than the width.
            const std::uint32_t coverage = bitmap.buffer[y * bitmap.pitch + x];
            picture.Pixels[std::size_t(top + y) * picture.Width + left + x] = ClearWhite | coverage << 24;
        }
    }
}

/// The style sheet has a line `.mdi-name:before {` and then a line `content: "\F002";` for each icon.
std::map<std::string, char32_t, std::less<>> ReadIconNames() {
    constexpr std::string_view Prefix = ".mdi-";
    std::map<std::string, char32_t, std::less<>> names;
    std::ifstream sheet(IconNamesFile);
    for (std::string rule, content; std::getline(sheet, rule);) {
        const std::size_t end = rule.find(":before");
        // The order of these tests matters: the following line is consumed only once this one has
        // proved to be an icon's rule.
        if (!rule.starts_with(Prefix) || end == std::string::npos || !std::getline(sheet, content)) continue;
        if (const std::size_t escape = content.find('\\'); escape != std::string::npos) {
            // The conversion stops at the closing quote, so F002 is read as hexadecimal and the
            // rest of the line is ignored.
            names[rule.substr(Prefix.size(), end - Prefix.size())] =
                std::stoul(content.substr(escape + 1), nullptr, 16);
        }
    }
    return names;
}

class FontLibrary {
public:
    std::map<std::string, char32_t, std::less<>> IconNames;
    std::map<std::pair<char32_t, int>, SpritePtr> Icons;

    FontLibrary() {
        if (FT_Init_FreeType(&library)) throw Error("Cannot start the font library");
    }
    // This also closes the faces that were opened from the library.
    ~FontLibrary() { FT_Done_FreeType(library); }

    FT_Face Face(Typeface typeface) {
        const auto index = static_cast<std::size_t>(typeface);
        if (!faces[index] && FT_New_Face(library, FontFiles[index], 0, &faces[index])) {
            throw Error(fmt::format("Cannot read the font {}", FontFiles[index]));
        }
        return faces[index];
    }

    /// Valid until the next call.
    const FT_GlyphSlotRec& Rasterise(Typeface typeface, char32_t character, int pixelSize) {
        const FT_Face face = Face(typeface);
        // A width of 0 tells FreeType to use the height for both.
        if (FT_Set_Pixel_Sizes(face, 0, ClampInt(pixelSize, 1, LargestGlyph)) ||
            FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
            throw Error(fmt::format("Cannot draw the character {:#x}", std::uint32_t(character)));
        }
        return *face->glyph;
    }

    const Glyph& GlyphOf(Typeface face, char32_t character, int pixelSize) {
        // The character takes the low 32 bits, the typeface the next two and the size those above.
        // Two bits hold four typefaces; a fifth would run into the size.
        const auto key = std::uint64_t(pixelSize) << 34 | std::uint64_t(face) << 32 | character;
        if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;
        // The right side runs first, so a character that cannot be drawn throws without leaving an
        // empty entry. References to entries of this map stay valid as it grows, which lets
        // callers hold the result.
        return glyphs[key] = Pack(Rasterise(face, character, pixelSize));
    }

private:
    /// Fills the page shelf by shelf. The box takes in a clear pixel all round, which keeps scaled edges smooth.
    Glyph Pack(const FT_GlyphSlotRec& slot) {
        const glm::ivec2 size(slot.bitmap.width, slot.bitmap.rows);
        const glm::ivec2 room = size + GlyphGap;
        // A glyph that would cross the right edge starts a new shelf under the tallest one so far.
        if (page && pen.x + room.x > page->Width) pen = {GlyphGap, shelfBottom};
        // The width is tested again because a glyph can be too wide even for an empty shelf. The
        // page given up lives on through the Atlas of its glyphs.
        if (!page || pen.x + room.x > page->Width || pen.y + room.y > page->Height) {
            // A glyph too large for a normal page gets a bigger one, with a gap on both sides.
            const int side = std::max(PageSize, std::max(room.x, room.y) + GlyphGap);
            page = std::make_shared<Texture>(BlankPicture("Glyphs", side));
            pen = {GlyphGap, shelfBottom = GlyphGap};
        }
        Stamp(slot.bitmap, *page, pen.x, pen.y);
        Graphics::Refresh(page);

        // A blank such as a space has no bitmap and gets an empty box, but still advances.
        const Vec2 padded = size.x > 0 ? Vec2(size + 2) : Vec2(0);
        // Pages are square, so the width scales both axes of Uv. The box is measured from the
        // baseline: with bitmap_top 12 and 15 rows, its bottom is 12 - 15 - 1 = -4 and its top 13.
        // The advance is in 16.16 fixed point, so 655360 means 10 pixels.
        const Glyph glyph{page,
                          {Vec2(pen - 1) / float(page->Width), padded / float(page->Width)},
                          {Vec2(slot.bitmap_left - 1, slot.bitmap_top - size.y - 1), padded},
                          float(slot.linearHoriAdvance) / 65536};
        pen.x += room.x;
        // A glyph 20 pixels high at y 4 moves the next shelf to 28, which leaves the gap of 4
        // between them.
        shelfBottom = std::max(shelfBottom, pen.y + room.y);
        return glyph;
    }

    FT_Library library = nullptr;
    std::array<FT_Face, std::size(FontFiles)> faces{};
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::shared_ptr<Texture> page;
    glm::ivec2 pen{};
    int shelfBottom = 0;
};

FontLibrary& Fonts() { return ProcessState<FontLibrary>(); }

}  // namespace

const Glyph& Font::GlyphOf(Typeface face, char32_t character, int pixelSize) {
    return Fonts().GlyphOf(face, character, pixelSize);
}

float Font::Ascent(Typeface typeface) {
    const FT_Face face = Fonts().Face(typeface);
    return float(face->ascender) / float(face->units_per_EM);
}

float Font::LineHeight(Typeface typeface) {
    const FT_Face face = Fonts().Face(typeface);
    // FreeType gives the descender as negative below the baseline, so 800 and -200 in an em of
    // 1000 make a line height of 1.
    return float(face->ascender - face->descender) / float(face->units_per_EM);
}

char32_t Font::IconCharacter(std::string_view name) {
    auto& names = Fonts().IconNames;
    if (names.empty()) names = ReadIconNames();
    const auto found = names.find(name);
    if (found == names.end()) throw Error(fmt::format("There is no icon named '{}'", name));
    return found->second;
}

SpritePtr Font::Icon(std::string_view name, int pixelSize) {
    // Looking the name up here makes an unknown icon throw at once, not when the picture is first
    // drawn.
    const char32_t character = IconCharacter(name);
    SpritePtr& icon = Fonts().Icons[{character, pixelSize}];
    if (icon) return icon;
    return icon = MakeSprite(LazyTexture(std::string(name), pixelSize, pixelSize, [character, pixelSize] {
               const FT_Bitmap& bitmap = Fonts().Rasterise(Typeface::Icons, character, pixelSize).bitmap;
               Texture picture = BlankPicture("Icon", pixelSize);
               // The shape is centred by its bitmap, not its baseline: one 100 pixels wide starts
               // at 14 in a picture of 128. A larger one starts below zero and is cut by Stamp.
               Stamp(bitmap, picture, (pixelSize - int(bitmap.width)) / 2, (pixelSize - int(bitmap.rows)) / 2);
               return picture;
           }));
}

}  // namespace engine
