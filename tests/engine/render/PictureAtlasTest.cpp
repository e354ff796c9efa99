/*
 * Checks that pictures copied into shared pages are found again with the right pixels, and that
 * drawing from the pages looks the same as drawing from the pictures themselves. The first fixture
 * asks an atlas for places and reads the page's pixels in memory, covering margins, refusals,
 * refreshing and the reuse of room. The second draws quads twice, through the interface's batch
 * and one by one, and compares the two frames. The statistics it reads belong to the last frame
 * drawn, so they must be read before a comparison draws another.
 */
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/PictureAtlas.h"
#include "engine/ui/FlatBatch.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr Rect2 Whole{{0, 0}, {1, 1}};

/// Each pixel differs from the others and from those of a picture of another name, so that a wrong copy shows.
std::shared_ptr<Texture> Numbered(std::string name, int width, int height, bool smooth = true) {
    Texture picture{.Name = std::move(name), .Width = width, .Height = height, .Smooth = smooth};
    // The seed follows from the name alone, so the same name and size give the same pixels again
    // within a run. The factor is odd, so the low 24 bits do not repeat within a picture of up to
    // 2^24 pixels.
    const auto seed = std::uint32_t(std::hash<std::string>()(picture.Name));
    for (int i = 0; i < width * height; ++i)
        picture.Pixels.push_back(0xff000000u | (seed + std::uint32_t(i) * 2654435761u));
    return std::make_shared<Texture>(std::move(picture));
}

/// The page's pixel at so many pixels from the top left of a found part.
std::uint32_t PageAt(const PictureAtlas::Place& place, glm::ivec2 offset) {
    // Rounding undoes the small error of a corner stored as a fraction of the page. The offset may
    // be negative or past the picture's size, which reaches into the margin.
    const glm::ivec2 corner = glm::round(place.Uv.Min * float(PictureAtlas::PageSize));
    return place.Picture->Pixels[std::size_t(corner.y + offset.y) * place.Picture->Width + corner.x + offset.x];
}

class PictureAtlasTest : public EngineTest {
public:
    PictureAtlas Atlas;
};

TEST_F(PictureAtlasTest, PicturesShareAPageAndEachPartFindsItsOwnPixels) {
    const auto small = Numbered("Small", 5, 3);
    const auto wide = Numbered("Wide", 40, 20);
    const PictureAtlas::Place first = Atlas.Find(small, Whole);
    const PictureAtlas::Place second = Atlas.Find(wide, Whole);
    ASSERT_NE(first.Picture, small);
    EXPECT_EQ(first.Picture, second.Picture);
    EXPECT_FALSE(first.Uv.Overlaps(second.Uv));
    EXPECT_EQ(Atlas.PageCount(), 1);

    for (const auto& [picture, place] : {std::pair(small, first), std::pair(wide, second)}) {
        EXPECT_EQ(place.Uv.Size * float(PictureAtlas::PageSize), Vec2(picture->Width, picture->Height));
        // These pixels lie within both pictures; (4, 2) is the last one of the small one, which is
        // 5 by 3.
        for (const glm::ivec2 pixel : {glm::ivec2(0, 0), glm::ivec2(4, 2), glm::ivec2(3, 1)}) {
            EXPECT_EQ(PageAt(place, pixel), picture->Pixels[pixel.y * picture->Width + pixel.x]) << picture->Name;
        }
        // The margin mirrors the picture.
        EXPECT_EQ(PageAt(place, {-1, -1}), picture->Pixels[0]);
        EXPECT_EQ(PageAt(place, {-2, 0}), picture->Pixels[1]);
        // Past the right edge the columns run back: Width gives Width - 1 and Width + 1 gives
        // Width - 2. In row 1 that is index Width + Width - 2.
        EXPECT_EQ(PageAt(place, {picture->Width + 1, 1}), picture->Pixels[2 * picture->Width - 2]);
    }

    // A part of a picture is the same part of its place.
    const PictureAtlas::Place part = Atlas.Find(wide, {{0.25f, 0.5f}, {0.5f, 0.25f}});
    EXPECT_EQ(part.Picture, second.Picture);
    EXPECT_EQ(PageAt(part, {0, 0}), wide->Pixels[10 * 40 + 10]);
    EXPECT_EQ(part.Uv.Size * float(PictureAtlas::PageSize), Vec2(20, 5));

    // Plain white is in the page that is drawn from, and a blocky picture gets a page of its own.
    const PictureAtlas::Place white = Atlas.Find(nullptr, Whole, first.Picture);
    EXPECT_EQ(white.Picture, first.Picture);
    EXPECT_EQ(PageAt(white, {0, 0}), 0xffffffffu);
    const PictureAtlas::Place blocky = Atlas.Find(Numbered("Blocky", 4, 4, false), Whole);
    EXPECT_FALSE(blocky.Picture->Smooth);
    EXPECT_EQ(Atlas.Find(nullptr, Whole, blocky.Picture).Picture, blocky.Picture);
    EXPECT_EQ(Atlas.PageCount(), 2);
}

TEST_F(PictureAtlasTest, PicturesThatCannotShareDrawFromThemselves) {
    // The margin on both sides counts towards the limit, so this is the longest side that still
    // fits.
    const int largest = PictureAtlas::LargestPicture - 2 * PictureAtlas::Margin;
    auto repeating = Numbered("Tiles", 8, 8);
    repeating->Repeats = true;
    // In turn these are one pixel too wide, set to repeat, without pixels in memory, failing when
    // painted, and asked for beyond their own edge. They come back as they were, with their
    // coordinates unchanged.
    const std::pair<TexturePtr, Rect2> cases[] = {
        {Numbered("Too wide", largest + 1, 4), Whole},
        {repeating, Whole},
        {std::make_shared<Texture>(Texture{"Camera target", 64, 64}), Whole},
        {LazyTexture("Faulty", 8, 8, []() -> Texture { throw Error("Cannot paint"); }), Whole},
        {Numbered("Tiled across", 8, 8), {{0, 0}, {2, 1}}},
    };
    for (const auto& [picture, uv] : cases) {
        const PictureAtlas::Place place = Atlas.Find(picture, uv);
        EXPECT_EQ(place.Picture, picture) << picture->Name;
        EXPECT_EQ(place.Uv, uv) << picture->Name;
    }
    EXPECT_NE(Atlas.Find(Numbered("Just fits", largest, largest), Whole).Picture, nullptr);

    int paintings = 0;
    const TexturePtr lazy = LazyTexture("Lazy", 6, 6, [&] {
        ++paintings;
        return *Numbered("Lazy", 6, 6);
    });
    const PictureAtlas::Place place = Atlas.Find(lazy, Whole);
    EXPECT_NE(place.Picture, lazy);
    EXPECT_EQ(PageAt(place, {1, 0}), Numbered("Lazy", 6, 6)->Pixels[1]);
    // A second search must use the copy in the page and not paint the picture again.
    Atlas.Find(lazy, Whole);
    EXPECT_EQ(paintings, 1);
}

TEST_F(PictureAtlasTest, ARefreshedPictureIsCopiedInAgain) {
    const auto picture = Numbered("Changing", 4, 4);
    const PictureAtlas::Place before = Atlas.Find(picture, Whole);
    // Index 5 in a picture 4 wide is the pixel (1, 1). Until Refresh is called, the page keeps its
    // old copy of it.
    picture->Pixels[5] = 0xff123456;
    EXPECT_NE(PageAt(Atlas.Find(picture, Whole), {1, 1}), 0xff123456);
    Atlas.Refresh(picture);
    const PictureAtlas::Place after = Atlas.Find(picture, Whole);
    EXPECT_EQ(after.Uv, before.Uv);
    EXPECT_EQ(PageAt(after, {1, 1}), 0xff123456);
}

TEST_F(PictureAtlasTest, AFullPageTakesTheRoomOfPicturesThatAreGoneAndOnlyThenOpensAnother) {
    // Four of these fill a page.
    constexpr int Side = PictureAtlas::PageSize / 2 - 2 * PictureAtlas::Margin - PictureAtlas::Grid;
    const auto make = [&](int count) {
        std::vector<std::shared_ptr<Texture>> made;
        for (int i = 0; i < count; ++i) made.push_back(Numbered(fmt::format("Card {}", i), Side, Side));
        return made;
    };
    std::vector<std::shared_ptr<Texture>> cards = make(8);
    for (const auto& card : cards) Atlas.Find(card, Whole);
    EXPECT_EQ(Atlas.PageCount(), 2);

    // Two stay, one in each page, and six more come.
    const std::shared_ptr<Texture> kept[] = {cards[0], cards[7]};
    // The assignment lets go of the six old cards that were not kept. That frees three places in
    // each page, just enough for the six new ones, so no third page is needed.
    cards = make(6);
    for (const auto& card : cards) Atlas.Find(card, Whole);
    EXPECT_EQ(Atlas.PageCount(), 2);
    for (const auto& card : {kept[0], kept[1], cards[0], cards[5]}) {
        EXPECT_EQ(PageAt(Atlas.Find(card, Whole), {Side - 1, 3}), card->Pixels[3 * Side + Side - 1]) << card->Name;
    }

    cards = make(1);
    Atlas.Find(cards[0], Whole);
    EXPECT_EQ(Atlas.PageCount(), 2);
    // Two kept and nine new make eleven, more than the eight that two pages hold, so a third
    // opens.
    cards = make(9);
    for (const auto& card : cards) Atlas.Find(card, Whole);
    EXPECT_EQ(Atlas.PageCount(), 3);
}

/// Quads as the interface draws them, through its batch and so the atlas, and each alone from its own picture.
class AtlasDrawing : public EngineTest {
public:
    struct Quad {
        TexturePtr Picture;
        Rect2 Area;
        Rect2 Uv = Whole;
        Color Tint = colors::White;
    };

    AtlasDrawing() {
        Platform::Device().ScreenSize = {320, 180};
        DrawFrame();
    }

    Texture ThroughTheAtlas(const std::vector<Quad>& quads) {
        Graphics::DrawFrame([&] {
            // The batch lives inside the callback, so it is gone before the frame is read back.
            ui::FlatBatch batch({{}, Platform::ScreenSize()});
            for (const Quad& quad : quads) batch.AddQuad(quad.Area, quad.Picture, quad.Uv, quad.Tint);
        });
        return Graphics::ReadFrame();
    }

    /// How many pixels of a frame drawn through the atlas differ from those of each picture drawn alone.
    int Differing(const Texture& atlas, const std::vector<Quad>& quads) {
        const Texture alone = EachAlone(quads);
        int differing = 0;
        for (int y = 0; y < atlas.Height; ++y) {
            for (int x = 0; x < atlas.Width; ++x) {
                const Color off = atlas.At(x, y) - alone.At(x, y);
                differing += std::max({std::abs(off.R), std::abs(off.G), std::abs(off.B)}) > 1.5f / 255;
            }
        }
        return differing;
    }

    Texture EachAlone(const std::vector<Quad>& quads) {
        Graphics::DrawFrame([&] {
            for (const Quad& quad : quads) {
                std::vector<FlatVertex> corners;
                // Two triangles make up the quad. The area counts y upwards and the picture
                // downwards, so v is turned round: the lower corner at y = 0 takes the picture's
                // bottom edge, 1 - 0 = 1.
                for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(1, 0)}) {
                    corners.push_back({quad.Area.Min + quad.Area.Size * corner,
                                       quad.Uv.Min + quad.Uv.Size * Vec2(corner.x, 1 - corner.y), quad.Tint.Packed()});
                }
                Graphics::DrawFlat(corners, quad.Picture, {{}, Platform::ScreenSize()});
            }
        });
        return Graphics::ReadFrame();
    }
};

TEST_F(AtlasDrawing, PicturesLookTheSameAsWhenEachWasDrawnFromItself) {
    // Noise and a soft disc seen smaller, the disc at its size and larger, blocks stretched, parts, and plain colour.
    const auto disc = std::make_shared<Texture>(Texture{"Disc", 64, 64});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Falls from nearly 1 in the middle, at 31.5, to 0 at a distance of 32, and serves as
            // both colour and alpha, so that soft edges are compared too.
            const float reach = Clamp01(1 - Length(Vec2(x, y) - Vec2(31.5f)) / 32);
            disc->Pixels.push_back(Color{reach, 1 - reach, float(x) / 64, reach}.Packed());
        }
    }
    const auto blocks = Numbered("Blocks", 6, 4);
    const auto noise = Numbered("Noise", 32, 32);
    const std::vector<Quad> quads{
        {noise, {{150, 160}, {8, 8}}},
        {noise, {{160, 150}, {16, 16}}},
        {noise, {{180.3f, 140.6f}, {13, 11}}},
        {disc, {{10, 10}, {64, 64}}},
        {disc, {{80, 10}, {21, 21}}, Whole, colors::Yellow},
        {disc, {{80, 40}, {9, 9}}},
        {disc, {{110, 5}, {150, 150}}, {{0.5f, 0}, {0.5f, 0.5f}}},
        {blocks, {{10, 90}, {90, 60}}, Whole, colors::White.WithAlpha(0.6f)},
        {blocks, {{200, 100}, {100, 70}}, {{0, 0}, {0.5f, 0.5f}}},
        {nullptr, {{260, 10}, {50, 50}}, Whole, colors::Red.WithAlpha(0.5f)},
    };
    EXPECT_EQ(Differing(ThroughTheAtlas(quads), quads), 0);
    // These are the draw calls of the frame that Differing made, one for each quad. The batch has
    // to draw again before its own count can be read, and it needs a single call because the
    // pictures and the plain colour share a page.
    EXPECT_EQ(Graphics::LastFrameStats().DrawCalls, int(quads.size()));
    ThroughTheAtlas(quads);
    EXPECT_EQ(Graphics::LastFrameStats().DrawCalls, 1);
}

TEST_F(AtlasDrawing, PicturesAddedOrChangedLaterShowAndSendOnlyTheirOwnPixels) {
    // Each is seen at its size, and one whose sides halve evenly at a quarter, which reads the page's smaller copies.
    const auto seen = [](const TexturePtr& picture, Vec2 at) {
        const Vec2 size(picture->Width, picture->Height);
        std::vector<Quad> quads{{picture, {at, size}}};
        // Quartering a side that is no multiple of 4 would give a quad of broken size, so those
        // pictures are shown at full size alone.
        if (picture->Width % 4 == 0 && picture->Height % 4 == 0)
            quads.push_back({picture, {at + Vec2(size.x + 4, 0), size / 4.0f}});
        return quads;
    };
    const auto sentWithMargins = [](const TexturePtr& picture) {
        return (picture->Width + 2 * PictureAtlas::Margin) * (picture->Height + 2 * PictureAtlas::Margin);
    };
    std::vector<Quad> quads = seen(Numbered("First", 40, 24), {10, 10});
    ThroughTheAtlas(quads);
    // The first frame sends at least a whole page; the later ones are held to the new picture and
    // its margins.
    EXPECT_GE(Graphics::LastFrameStats().PixelsSent, PictureAtlas::PageSize * PictureAtlas::PageSize);

    const std::shared_ptr<Texture> later[] = {Numbered("Glyph", 13, 17), Numbered("Icon", 48, 48)};
    for (const auto& [picture, at] : {std::pair(later[0], Vec2(10, 60)), {later[1], Vec2(100, 60)}}) {
        std::ranges::copy(seen(picture, at), std::back_inserter(quads));
        const Texture atlas = ThroughTheAtlas(quads);
        // This must be read before Differing, which draws another frame. The quads pile up from
        // round to round, so the earlier pictures are compared again too.
        EXPECT_EQ(Graphics::LastFrameStats().PixelsSent, sentWithMargins(picture)) << picture->Name;
        EXPECT_EQ(Differing(atlas, quads), 0) << picture->Name;
    }

    // A changed picture is sent again in its place, and only it.
    later[0]->Pixels.assign(later[0]->Pixels.size(), Color(1, 0.5f, 0).Packed());
    Graphics::Refresh(later[0]);
    const Texture atlas = ThroughTheAtlas(quads);
    EXPECT_EQ(Graphics::LastFrameStats().PixelsSent, sentWithMargins(later[0]));
    EXPECT_EQ(Differing(atlas, quads), 0);
}

}  // namespace
