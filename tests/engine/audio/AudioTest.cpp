/*
 * Plays a generated tone and checks the source's clock, then the loudness of the rendered output.
 * The first test needs only frames to pass, while the second restarts the engine with loopback
 * output so that it can read the mixed samples.
 */
#include "engine/audio/Audio.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

AudioClipPtr Tone(float length) {
    return std::make_shared<AudioClip>(AudioClip{"tone", length, 32000, [] {
                                                     // 64000 samples at 32000 a second make the two
                                                     // seconds that the tests ask for.
                                                     std::vector<std::int16_t> samples;
                                                     for (int i = 0; i < 64000; ++i)
                                                         samples.push_back(std::sin(i * 0.1) * 16000);
                                                     return samples;
                                                 }});
}

using AudioTest = EngineTest;

TEST_F(AudioTest, PlaybackKeepsTimeWithoutADeviceAndInPause) {
    const auto source = Node::Create("source")->Add<AudioSource>();
    source->Clip = Tone(2);
    source->Pitch = 2;
    Time::SetScale(0);
    source->SetPosition(0.5f);
    source->PlayAt(Audio::Now() + 1);
    RunFor(1.5s);
    // After the wait of 1 s, half a second at pitch 2 adds 1 to the starting 0.5. The next half
    // second would reach 2.5, past the clip's end at 2.
    EXPECT_NEAR(source->Position(), 1.5f, 0.05f);
    RunFor(0.5s);
    EXPECT_FALSE(source->IsPlaying());

    source->Loops = true;
    source->Play();
    RunFor(5s);
    EXPECT_TRUE(source->IsPlaying());
    source->GetNode()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ASoundComesFromItsSideAndFadesWithDistance) {
    Options.Sound = Audio::Output::Loopback;
    RestartEngine();
    Node::Create("ears")->Add<AudioListener>();
    const auto source = Node::Create("source")->Add<AudioSource>();
    source->PlayOneShot(Tone(2));
    const auto loudnessAt = [&](Vec3 position) {
        source->GetNode()->SetPosition(position);
        RunFrames();
        // This first stretch is thrown away, so that the peaks are taken after the move has had
        // time to take effect.
        Audio::RenderLoopback(4000);
        const std::vector<float> samples = Audio::RenderLoopback(2000);
        Vec2 peak;
        // Left and right samples alternate, so x holds the left peak and y the right.
        for (std::size_t i = 0; i < samples.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
        return peak;
    };
    const Vec2 near = loudnessAt({3, 0, 0});
    EXPECT_GT(near.y, 0.2f);
    EXPECT_GT(near.y, 2 * near.x);
    EXPECT_LT(loudnessAt({40, 0, 0}).y, near.y / 2);
    EXPECT_LT(loudnessAt({100, 0, 0}).y, 0.001f);
}

}  // namespace
