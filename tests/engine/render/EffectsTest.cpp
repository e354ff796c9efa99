#include "engine/render/Font.h"
#include "engine/render/Lines.h"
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
    RandomStream untouched = Random();
    RunFor(0.4s);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    RunFor(1.3s);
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
        EXPECT_EQ(std::ranges::count_if(
                      glyphs, [&](auto& other) { return other.Atlas == glyph.Atlas && other.Uv.Overlaps(glyph.Uv); }),
                  1);
    }
    EXPECT_EQ(Font::Icon("checkbox-blank-circle", 32)->Picture->Paint().At(16, 16), colors::White);
    EXPECT_THROW(Font::Icon("no-such-icon"), Error);
}

}  // namespace
