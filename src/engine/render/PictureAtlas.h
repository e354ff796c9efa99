#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Large pages that the interface's small pictures and glyph pages share, so that a screen of them draws in a few
/// calls rather than one for each picture. A picture is copied in when it is first drawn. One that repeats, that is
/// large, or whose pixels stay on the card, as a camera's target that changes every frame, draws from itself.
class PictureAtlas {
public:
    static constexpr int PageSize = 2048;  ///< Pixels on a side.
    /// Pixels around each picture that stand for what lies beyond its edge, where the card clamps a picture of its
    /// own, in the page and in its smaller copies down to an eighth.
    static constexpr int Margin = 8;
    /// Pictures are placed on a grid of so many pixels, so that the page's smaller copies hold those of each picture.
    static constexpr int Grid = 2 * Margin;
    /// Pictures with a longer side, margins included, draw from themselves.
    static constexpr int LargestPicture = PageSize / 2;

    /// What a part of a picture is drawn from.
    struct Place {
        TexturePtr Picture;
        Rect2 Uv;
    };

    static PictureAtlas& Get();

    /// The page and its part that hold the part `uv` of a picture, which is packed on first use; or the picture itself.
    /// Plain white, for an empty picture, is in every page: in `current` when that is one, which spares a draw call.
    Place Find(const TexturePtr& picture, Rect2 uv, const TexturePtr& current = nullptr);
    /// The picture's pixels have changed, and are copied in again before it is next found.
    void Refresh(const TexturePtr& picture);
    int PageCount() const { return int(pages.size()); }

private:
    static constexpr int Cells = PageSize / Grid;

    struct Page {
        std::shared_ptr<Texture> Picture;
        std::array<int, Cells> Skyline{};  ///< The cells taken in each column, from the top.
        bool Smooth = true;
        bool HasGaps = false;  ///< Pictures have left it, and their room could be used again.
    };

    struct Entry {
        std::weak_ptr<const Texture> Asset;
        Page* Home = nullptr;  ///< Null for a picture that draws from itself.
        glm::ivec2 Corner{};   ///< Of its pixels within the page, inside the margin.
        glm::ivec2 Size{};
        bool Stale = false;
    };

    Entry& EntryOf(const TexturePtr& picture);
    void Pack(Entry& entry, const Texture& source);
    /// Takes the room in a page, by the lowest column of cells that it fits in, and gives its top left cell.
    static std::optional<glm::ivec2> Fit(Page& page, glm::ivec2 cells);
    /// A page of that sampling with room, where the picture's pixels are to start at `corner`.
    Page* RoomFor(glm::ivec2 cells, bool smooth, glm::ivec2& corner);
    /// Copies its pixels in, and fills its margin.
    void CopyIn(const Entry& entry, const Texture& source);
    /// Drops pictures that are gone, and gathers the living ones of each page anew. Gives whether any room was freed.
    bool Sweep();
    void Repack(Page& page);
    /// Clear, but for its white cell.
    static void Empty(Page& page);
    Page& NewPage(bool smooth);

    std::unordered_map<const Texture*, Entry> entries;
    std::vector<std::unique_ptr<Page>> pages;
};

}  // namespace engine
