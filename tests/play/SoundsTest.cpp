/*
 * The test gathers the music, radio tunes, effects, loops and a set of spoken phrases into one
 * list, then measures the samples of each clip. A clip must be loud enough, stay below full scale
 * and differ from all the others.
 */
#include "content/sounds/Music.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Font.h"
#include "play/PlayTest.h"

using namespace content;
using namespace engine;

namespace {

using PlaySounds = PlayTest;

TEST_F(PlaySounds, EveryClipIsAudibleDistinctAndUnclipped) {
    std::vector<AudioClipPtr> clips = MenuMusic();
    clips.push_back(TimedQuestMusic());
    for (const Station& station : RadioStations()) {
        EXPECT_NO_THROW(Font::IconCharacter(station.Icon));
        clips.insert(clips.end(), station.Tunes.begin(), station.Tunes.end());
    }
    for (const auto& member : EnumMembers<Sound>) clips.push_back(Clip(member.Value));
    for (const auto& member : EnumMembers<Loop>) clips.push_back(Clip(member.Value));
    for (const Phrase phrase : {Phrase::Greeting, Phrase::Alarm, Phrase::RunOut, Phrase::Attack}) {
        for (const AudioClipPtr& call : Voice(phrase, true)) clips.push_back(call);
    }

    std::set<double> energies;
    for (const AudioClipPtr& clip : clips) {
        const std::vector<std::int16_t> samples = clip->Samples();
        ASSERT_EQ(std::ssize(samples), clip->SampleCount()) << clip->Name;
        // The energy of the opening tells clips apart; a clip may only clip later on, so its peak is over all of it.
        double energy = 0;
        // The squares are whole numbers, and 400,000 of them sum to less than 2^53, so a double
        // holds the energy exactly and clips with the same opening give equal values.
        for (const int sample : std::span(samples.data(), std::min<std::size_t>(samples.size(), 400'000)))
            energy += sample * sample;
        int peak = 0;
        // Widened to int, because the lowest 16-bit sample, -32768, has no positive counterpart in
        // 16 bits.
        for (const int sample : samples) peak = std::max(peak, std::abs(sample));
        EXPECT_LT(peak, 32000) << clip->Name;
        EXPECT_GT(energy, 1e8) << clip->Name;
        // The insertion reports false when an earlier clip had the same energy.
        EXPECT_TRUE(energies.insert(energy).second) << clip->Name << " sounds like another";
    }
}

}  // namespace
