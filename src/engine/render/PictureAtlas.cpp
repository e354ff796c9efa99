/*
 * Packs small pictures into shared pages, so that different pictures can be drawn from one
 * texture. `Find` is the way in: it returns a page and the matching uv, or the picture itself
 * where it has no place in a page. `EntryOf` keeps an entry by the picture's address and packs a
 * new one at once; `Pack` tries the pages there are, then `Sweep` to win back room, then a new
 * page. `Refresh` only marks an entry, and the next `Find` copies the pixels. Entries point at
 * their pages, which are held by pointer and so stay put as the list grows.
 */
#include "engine/render/PictureAtlas.h"

#include <algorithm>

#include "engine/base/ProcessState.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {

constexpr std::uint32_t White = 0xffffffff;
/// The white cell at the top left of every page, read at its middle.
constexpr Rect2 WhiteUv{Vec2(PictureAtlas::Grid / 2) / float(PictureAtlas::PageSize), {}};

bool IsWithinPicture(Rect2 uv) {
    return glm::all(glm::greaterThanEqual(uv.Min, Vec2(0))) && glm::all(glm::lessThanEqual(uv.Max(), Vec2(1)));
}

/// The margin mirrors the picture. Then each of the page's smaller copies has, next to the picture's edge, that
/// edge's own texel, as the card's clamping gives a picture of its own; a plain repetition of the edge pixels would
/// average into something else.
int Mirrored(int at, int length) {
    // For a length of 4, -1 and -2 read 0 and 1, while 4 and 5 read 3 and 2. The clamp serves
    // pictures narrower than the margin, whose mirror image would run out at the far side.
    return std::clamp(at < 0 ? -1 - at : at >= length ? 2 * length - 1 - at : at, 0, length - 1);
}

glm::ivec2 CellsFor(glm::ivec2 size) {
    // Rounds up to whole cells, margins on both sides included. Were the grid 8 and the margin 2,
    // a width of 20 would need (20 + 4 + 7) / 8 = 3 cells.
    return (size + 2 * PictureAtlas::Margin + PictureAtlas::Grid - 1) / PictureAtlas::Grid;
}

/// A lazy picture is painted. Null for one that has no pixels to give: a camera's target, or a painting that failed,
/// which is then left to the card's own copy to report.
const Texture* PixelsOf(const Texture& picture, std::optional<Texture>& painted) {
    // The result points either at `picture` or into `painted`, so the caller must keep both alive
    // while using it.
    if (!picture.Pixels.empty()) return &picture;
    if (!picture.Paint) return nullptr;
    try {
        return &painted.emplace(picture.Paint());
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool BelongsInAPage(const Texture& picture) {
    const int side = std::max(picture.Width, picture.Height) + 2 * PictureAtlas::Margin;
    // A repeating picture would run into its neighbours on a page. The count of pixels must match
    // the size because the copying relies on it to stay within the vector.
    return !picture.Repeats && picture.Width > 0 && picture.Height > 0 && side <= PictureAtlas::LargestPicture &&
           picture.Pixels.size() == std::size_t(picture.Width) * picture.Height;
}

void CopyBlock(const Texture& from, glm::ivec2 fromCorner, Texture& to, glm::ivec2 toCorner, glm::ivec2 size) {
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(from.Pixels.begin() + (fromCorner.y + y) * from.Width + fromCorner.x, size.x,
                    to.Pixels.begin() + (toCorner.y + y) * to.Width + toCorner.x);
    }
}

}  // namespace

PictureAtlas& PictureAtlas::Get() { return ProcessState<PictureAtlas>(); }

PictureAtlas::Place PictureAtlas::Find(const TexturePtr& picture, Rect2 uv, const TexturePtr& current) {
    if (!picture) {
        if (pages.empty()) return {nullptr, uv};
        // A plain area needs just a white texel, and each page has one. Staying on the page in use
        // spares the caller a change of texture.
        const bool inCurrent = std::ranges::any_of(pages, [&](const auto& page) { return page->Picture == current; });
        return {inCurrent ? current : pages.front()->Picture, WhiteUv};
    }
    // A pointer and not a reference, because a refreshed picture may have to move on to a new
    // entry below.
    Entry* entry = &EntryOf(picture);
    if (entry->Home && entry->Stale) {
        std::optional<Texture> painted;
        const Texture* source = PixelsOf(*picture, painted);
        entry->Stale = false;
        // At the same size the new pixels go over the old ones, and uvs handed out earlier still
        // hold.
        if (source && glm::ivec2(source->Width, source->Height) == entry->Size) {
            CopyIn(*entry, *source);
        } else {
            // The picture changed its size or has no pixels to give. Its cells are given up, which
            // must be noted before the entry is erased, and it is entered afresh.
            entry->Home->HasGaps = true;
            entries.erase(picture.get());
            entry = &EntryOf(picture);
        }
    }
    // A uv beyond the picture would show its neighbours on the page, so such a use gets the
    // picture itself.
    if (!entry->Home || !IsWithinPicture(uv)) return {picture, uv};
    const Rect2 area{Vec2(entry->Corner) / float(PageSize), Vec2(entry->Size) / float(PageSize)};
    return {entry->Home->Picture, {area.Min + uv.Min * area.Size, uv.Size * area.Size}};
}

void PictureAtlas::Refresh(const TexturePtr& picture) {
    // Several changes before the next `Find` cost one copy. A picture without an entry needs no
    // mark, as its pixels are read when it is entered.
    if (const auto found = entries.find(picture.get()); found != entries.end()) found->second.Stale = true;
}

PictureAtlas::Entry& PictureAtlas::EntryOf(const TexturePtr& picture) {
    if (const auto found = entries.find(picture.get()); found != entries.end()) {
        if (!found->second.Asset.expired()) return found->second;
        // A picture gone, and another made at its address.
        if (found->second.Home) found->second.Home->HasGaps = true;
        entries.erase(found);
    }
    Entry& entry = entries[picture.get()];
    // Must be set before `Pack`, which may call `Sweep`: that erases entries whose asset has
    // expired, and this one would be among them. The entry stays even if the picture isn't packed,
    // so a lazy one isn't painted again at each `Find`.
    entry.Asset = picture;
    std::optional<Texture> painted;
    if (const Texture* source = PixelsOf(*picture, painted); source && BelongsInAPage(*source)) Pack(entry, *source);
    return entry;
}

// Finds the highest free spot for a block and claims it; the result is in cells. `Skyline` holds
// how many cells are taken from the top in each column, and a block sits below the deepest column
// it spans. With 1, 0, 0, 2 a block of 2 x 1 goes to column 1, leaving 1, 1, 1, 2. Gaps above a
// block stay unused until the page is repacked.
std::optional<glm::ivec2> PictureAtlas::Fit(Page& page, glm::ivec2 cells) {
    std::optional<glm::ivec2> best;
    for (int column = 0; column + cells.x <= Cells; ++column) {
        const auto span = std::span(page.Skyline).subspan(column, cells.x);
        const int top = *std::ranges::max_element(span);
        if (top + cells.y <= Cells && (!best || top < best->y)) best = glm::ivec2(column, top);
    }
    if (best) std::ranges::fill(std::span(page.Skyline).subspan(best->x, cells.x), best->y + cells.y);
    return best;
}

PictureAtlas::Page* PictureAtlas::RoomFor(glm::ivec2 cells, bool smooth, glm::ivec2& corner) {
    for (const auto& page : pages) {
        // Smoothing is a setting of the whole texture, so smooth and unsmooth pictures can't share
        // a page.
        if (page->Smooth != smooth) continue;
        if (const auto at = Fit(*page, cells)) {
            // The corner is that of the picture itself, inside its margin. It stays untouched when
            // no page has room.
            corner = *at * Grid + Margin;
            return page.get();
        }
    }
    return nullptr;
}

void PictureAtlas::Pack(Entry& entry, const Texture& source) {
    const glm::ivec2 size(source.Width, source.Height);
    const glm::ivec2 cells = CellsFor(size);
    Page* home = RoomFor(cells, source.Smooth, entry.Corner);
    // Sweeping repacks pages and is the dearer step, so it waits until no page has room.
    if (!home && Sweep()) home = RoomFor(cells, source.Smooth, entry.Corner);
    if (!home) {
        home = &NewPage(source.Smooth);
        // The fit isn't tested: it counts on a fresh page having room for whatever
        // `BelongsInAPage` lets through.
        entry.Corner = *Fit(*home, cells) * Grid + Margin;
    }
    entry.Home = home;
    entry.Size = size;
    CopyIn(entry, source);
}

void PictureAtlas::CopyIn(const Entry& entry, const Texture& source) {
    Texture& page = *entry.Home->Picture;
    const glm::ivec2 size = entry.Size;
    for (int y = -Margin; y < size.y + Margin; ++y) {
        const auto row = source.Pixels.begin() + Mirrored(y, size.y) * size.x;
        // Points at the picture's first column, so that negative x below reaches into the left
        // margin.
        const auto out = page.Pixels.begin() + (entry.Corner.y + y) * PageSize + entry.Corner.x;
        for (int x = -Margin; x < 0; ++x) out[x] = row[Mirrored(x, size.x)];
        std::copy_n(row, size.x, out);
        for (int x = size.x; x < size.x + Margin; ++x) out[x] = row[Mirrored(x, size.x)];
    }
    Graphics::Refresh(entry.Home->Picture, entry.Corner - Margin, size + 2 * Margin);
}

// Drops entries whose pictures are gone, closes the gaps they left and removes pages that hold
// nothing. The result tells `Pack` whether another look for room is worthwhile.
bool PictureAtlas::Sweep() {
    const auto before = entries.size();
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (!entry->second.Asset.expired()) {
            ++entry;
            continue;
        }
        if (entry->second.Home) entry->second.Home->HasGaps = true;
        entry = entries.erase(entry);
    }
    bool freed = entries.size() < before;
    // Counted beforehand, because `Repack` may add pages, and those are filled without gaps.
    const std::size_t count = pages.size();
    for (std::size_t index = 0; index < count; ++index) {
        Page& page = *pages[index];
        if (!std::exchange(page.HasGaps, false)) continue;
        Repack(page);
        freed = true;
    }
    // Comes last, since repacking can move entries from one page to another.
    std::erase_if(pages, [&](const auto& page) {
        return std::ranges::none_of(entries, [&](const auto& entry) { return entry.second.Home == page.get(); });
    });
    return freed;
}

void PictureAtlas::Repack(Page& page) {
    std::vector<Entry*> held;
    for (auto& [_, entry] : entries) {
        if (entry.Home == &page) held.push_back(&entry);
    }
    // Tallest first, so that neighbours have similar heights and less is lost beneath the uneven
    // edge.
    std::ranges::sort(held, std::greater{}, [](const Entry* entry) { return entry->Size.y; });
    // Into a new picture: the old one may still be drawn from this frame.
    const std::shared_ptr<const Texture> old = page.Picture;
    Empty(page);
    for (Entry* entry : held) {
        // Read before the corner is overwritten, as the copy below still needs the old place.
        const glm::ivec2 from = entry->Corner - Margin;
        const glm::ivec2 cells = CellsFor(entry->Size);
        if (const auto at = Fit(page, cells)) {
            entry->Corner = *at * Grid + Margin;
        } else {
            // The new order doesn't promise that all fit again, so one left over moves to another
            // page with the same smoothing.
            entry->Home = RoomFor(cells, page.Smooth, entry->Corner);
            if (!entry->Home) {
                entry->Home = &NewPage(page.Smooth);
                entry->Corner = *Fit(*entry->Home, cells) * Grid + Margin;
            }
        }
        // Copied from the old page with its margin, so no picture has to be painted again. An
        // entry marked stale brings its old pixels along and is renewed at its next `Find`.
        CopyBlock(*old, from, *entry->Home->Picture, entry->Corner - Margin, entry->Size + 2 * Margin);
        Graphics::Refresh(entry->Home->Picture, entry->Corner - Margin, entry->Size + 2 * Margin);
    }
}

void PictureAtlas::Empty(Page& page) {
    page.Picture = std::make_shared<Texture>(Texture{.Name = "Interface pictures",
                                                     .Width = PageSize,
                                                     .Height = PageSize,
                                                     .Pixels = std::vector<std::uint32_t>(PageSize * PageSize),
                                                     .Smooth = page.Smooth,
                                                     .CopiesSmallerItself = true});
    CopyBlock(Texture{"White", Grid, Grid, std::vector(Grid * Grid, White)}, {}, *page.Picture, {}, glm::ivec2(Grid));
    // The first column starts with one cell taken and the others with none, which reserves the
    // white cell.
    page.Skyline = {1};
}

PictureAtlas::Page& PictureAtlas::NewPage(bool smooth) {
    auto page = std::make_unique<Page>();
    // Set before `Empty`, which passes it on to the page's texture.
    page->Smooth = smooth;
    Empty(*page);
    return *pages.emplace_back(std::move(page));
}

}  // namespace engine
