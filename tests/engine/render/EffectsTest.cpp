/*
 * Runs particles, trails, bolts, glyphs and icons and checks their counts, bounds and pixels
 * without comparing a rendered frame. The tests of moving effects set up a node, let engine time
 * pass with RunFor or RunFrames and then ask the effect about its state, so their numbers follow
 * from the time that has gone by. The tests of glyphs and icons look at places in an atlas or at
 * painted pixels directly.
 */
#include "engine/render/Font.h"
#include "engine/render/Lines.h"
#include "engine/render/OutlineIcon.h"
#include "engine/render/ParticleEmitter.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Effects = EngineTest;

TEST_F(Effects, AnEmitterRunsItsRoundHeadlessWithoutTouchingTheGamesChance) {
    const auto emitter = Build("Sparks", [](Ref<Node> root) {
                             const auto sparks = root->Add<ParticleEmitter>();
                             sparks->Loops = false;
                             sparks->StartDelay = 0.5f;
                             sparks->Burst = 5;
                             sparks->Lifetime = 2;
                         })->Get<ParticleEmitter>();
    // This is a copy of the shared stream. At the end both give their next bits, which agree only
    // if nothing drew from the shared one meanwhile.
    RandomStream untouched = Random();
    RunFor(0.4s);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    RunFor(1.3s);
    // At 1.7 s the oldest particle is 1.2 s old, under the lifetime of 2, so the count is the
    // burst of 5 and all that came after it.
    EXPECT_NEAR(emitter->ParticleCount(), 15, 1);
    EXPECT_FALSE(emitter->IsEmitting());
    EXPECT_TRUE(emitter->IsPlaying());
    RunFor(2s);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(Random().Bits(), untouched.Bits());
}

TEST_F(Effects, ParticlesStayBehindAndCommandsReachEmittersBelow) {
    const Ref<Node> node = Node::Create("Fire");
    const auto fire = node->Add<ParticleEmitter>();
    const auto smoke = node->AddChild("Smoke")->Add<ParticleEmitter>();
    fire->Stop();
    EXPECT_FALSE(smoke->IsEmitting());

    // Without spread and variety the three particles move as one, so their middle can be foretold:
    // 1 along z after half a second, and still near x = 0 though the node has gone to 100.
    smoke->ConeAngle = smoke->Variety = 0;
    smoke->Emit(3);
    node->SetPosition({100, 0, 0});
    RunFor(0.5s);
    EXPECT_THAT(smoke->WorldBounds().Center(), IsNear(Vec3(0, 0, 1), 0.01));
    fire->Clear();
    EXPECT_EQ(smoke->ParticleCount(), 0);
}

TEST_F(Effects, ATrailCoversItsLifetimeAndABoltShowsForItsDuration) {
    const Ref<Node> node = Node::Create("Comet");
    const auto trail = node->Add<TrailRenderer>();
    const auto bolt = node->Add<BoltRenderer>();
    bolt->Manual = true;
    for (int frame = 0; frame < 120; ++frame) {
        node->Move({0.5f, 0, 0});
        RunFrames();
    }
    // The node has gone 120 times 0.5, which is 60, and the trail holds the last 30: its older
    // half has run out.
    EXPECT_NEAR(trail->WorldBounds().Size().x, 30, 1);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_LT(trail->WorldBounds().Size().x, 1);

    EXPECT_FALSE(bolt->IsShowing());
    bolt->Flash();
    EXPECT_TRUE(bolt->IsShowing());
    RunFor(0.2s);
    EXPECT_FALSE(bolt->IsShowing());
}

TEST_F(Effects, GlyphsNeverOverlapInTheirAtlasAndIconsGoByName) {
    std::vector<Glyph> glyphs;
    for (const int size : {14, 90, 700}) {
        for (const char32_t character : std::u32string(U"AgЖW1."))
            glyphs.push_back(Font::GlyphOf(Typeface::Bold, character, size));
    }
    for (const Glyph& glyph : glyphs) {
        EXPECT_LE(std::max(glyph.Uv.Max().x, glyph.Uv.Max().y), 1);
        // A glyph overlaps itself, so a count of 1 means that no other in its atlas does.
        EXPECT_EQ(std::ranges::count_if(
                      glyphs, [&](auto& other) { return other.Atlas == glyph.Atlas && other.Uv.Overlaps(glyph.Uv); }),
                  1);
    }
    EXPECT_EQ(Font::Icon("checkbox-blank-circle", 32)->Picture->Paint().At(16, 16), colors::White);
    EXPECT_THROW(Font::Icon("no-such-icon"), Error);
}

// On a picture of 48 pixels a unit of the grid is two of them.
TEST_F(Effects, AnOutlineIconFillsItsShapesLessItsCutsWithSmoothEdges) {
    // Order matters: the cut takes away from the boxes before it, and the small disc added after
    // it stays. The left edge at 2.25 units is 4.5 pixels, so pixel 4 is half covered.
    const Texture picture = OutlineIcon()
                                .Box({2.25f, 2}, {22, 22}, 0)
                                .Box({14, 14}, {23, 23}, 1)
                                .Disc({12, 12}, 4, true)
                                .Disc({12, 12}, 1.5f)
                                .Paint("Test", 48);
    const auto alpha = [&](int x, int y) { return int(picture.At(x, y).A * 255 + 0.5f); };
    const std::pair<glm::ivec2, int> pixels[] = {
        {{10, 10}, 255},  // filled
        {{40, 40}, 255},  // where two shapes overlap
        {{24, 24}, 255},  // a shape within the cut
        {{24, 30}, 0},    // the cut
        {{2, 10}, 0},     // outside
        {{4, 10}, 128},   // half the pixel is within the edge
    };
    for (const auto& [at, expected] : pixels) EXPECT_NEAR(alpha(at.x, at.y), expected, 2) << at.x << ", " << at.y;
    EXPECT_GT(alpha(45, 45), 30) << "The rounded corner takes in a part of its pixel";
    EXPECT_LT(alpha(45, 45), 130);
    EXPECT_EQ(picture.At(10, 10), colors::White);
}

}  // namespace
