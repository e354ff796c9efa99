/*
 * Composes the game's music from text patterns and turns it into audio clips. A Song gives tempo,
 * key, chord roots and tunes, its Style gives the band's patterns and tones, and Performance walks
 * through Form bar by bar, adding tones to a Track that it finally renders to samples. Tune wraps
 * a song in a clip that takes baked samples if there are any and performs the song otherwise.
 * BakedMusic produces those samples with the same Performance, so both ways share one format and
 * one path for each title.
 */
#include "content/sounds/Music.h"

#include <cstring>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace content {
namespace {

using enum Wave;

// A step is an eighth note. Bass and chord patterns have one character for each, drum patterns
// two.
constexpr int StepsPerBar = 8;
constexpr int BarsPerSection = 4;

/// How a band plays. Patterns have a character for each eighth of a bar; the drums' have one for each sixteenth.
struct Style {
    std::string_view Kick;
    std::string_view Snare;
    std::string_view Hat;
    std::string_view Bass;    ///< In the notation of a tune, counted from the chord's root.
    std::string_view Chords;  ///< Likewise; each note stands for the whole chord, unless `Arpeggio`.
    bool Arpeggio = false;
    float Swing = 0;  ///< The share of a step by which off-beats are late.
    Tone Lead;
    Tone Keys;
    Tone Low;
};

const Style Heroic{"x.......x.x.....",
                   "....x.......x.xx",
                   "x.x.x.x.x.x.x.x.",
                   "1-.11-5.",
                   "1---1-1-",
                   false,
                   0,
                   {.Shape = Saw,
                    .Attack = 0.04f,
                    .Decay = 0.6f,
                    .Gain = 0.42f,
                    .Cutoff = 1500,
                    .EndCutoff = 2400,
                    .WobbleRate = 5.5f,
                    .Vibrato = 0.005f},
                   {.Shape = Saw, .Attack = 0.08f, .Decay = 0.7f, .Gain = 0.13f, .Cutoff = 1100},
                   {.Shape = Triangle, .Decay = 1, .Gain = 0.5f}};
const Style Neon{
    "x...x...x...x...",
    "....x.......x...",
    "..x...x...x...xx",
    "18181818",
    "13583585",
    true,
    0,
    {.Shape = Square, .Attack = 0.01f, .Decay = 1, .Gain = 0.36f, .Cutoff = 2600, .WobbleRate = 6, .Vibrato = 0.006f},
    {.Shape = Saw, .Decay = 3, .Gain = 0.2f, .Cutoff = 3000, .EndCutoff = 600, .Resonance = 0.5f},
    {.Shape = Saw, .Decay = 2, .Gain = 0.5f, .Cutoff = 700, .EndCutoff = 200}};
const Style Lounge{"x.....x...x.....",
                   "....x.......x...",
                   "x.x.x.x.x.x.x.x.",
                   "1-.3.5-6",
                   ".1-.1.1-",
                   false,
                   0.28f,
                   {.Shape = Sine, .Decay = 2.5f, .Gain = 0.5f, .WobbleRate = 5, .Tremolo = 0.3f},
                   {.Shape = Triangle, .Decay = 2.5f, .Gain = 0.16f},
                   {.Shape = Triangle, .Decay = 1.5f, .Gain = 0.6f, .Cutoff = 600}};
const Style Garage{"x.x.....x.x...x.",
                   "....x.......x...",
                   "x.x.x.x.x.x.x.x.",
                   "11111151",
                   "1-11-1-1",
                   false,
                   0,
                   {.Shape = Saw,
                    .Decay = 0.8f,
                    .Gain = 0.36f,
                    .Cutoff = 2800,
                    .Resonance = 0.4f,
                    .WobbleRate = 6.5f,
                    .Vibrato = 0.01f},
                   {.Shape = Square, .Decay = 1.5f, .Gain = 0.17f, .Cutoff = 1700},
                   {.Shape = Saw, .Decay = 1.2f, .Gain = 0.5f, .Cutoff = 450}};

/// Four bars. In a tune 1-9 and a-c are steps of the scale, '-' holds the note and '.' rests.
struct Section {
    // Digits from 1 to 7, one for each bar. There have to be BarsPerSection of them, because
    // LengthOf counts on that number while Play advances by the roots it finds.
    std::string_view Roots;  ///< The step that each bar's chord stands on.
    std::string_view Tune;
};

struct Song {
    // Also the key for Tune and the name of the baked file, so a new title has to be changed at
    // its callers and baked again.
    const char* Title;
    const Style& Band;
    float Tempo;  ///< Beats a minute.
    // The number of the semitone that step 1 of the scale falls on; 12 more is an octave up.
    int Key;
    bool Minor;
    Section Verse;
    Section Chorus;

    // A beat lasts 60 / Tempo seconds and holds two steps. At 108 beats a minute a step takes
    // 0.278 seconds.
    float StepTime() const { return 30 / Tempo; }
};

/// 'v' and 'c' are verse and chorus; as capitals they have their tune.
constexpr std::string_view Form = "vVVCCvVCC";

const Song Songs[] = {
    {"Cape in the Wind",
     Heroic,
     108,
     62,
     false,
     {"1645", "1-.15---6-5-3---4-.46-8-7-5-2---"},
     {"4516", "8--68-9-9--75---8-a-9-8-8---6-5-"}},
    {"First Light",
     Heroic,
     96,
     57,
     true,
     {"1637", "5--58---8-7-6---5--57-a-9---7---"},
     {"6715", "a--98-6-9--87-9-8---c-a-9-------"}},
    {"Against the Clock",
     Neon,
     148,
     57,
     true,
     {"1167", "8.8.78.58.8.9a98a.a.9a.89.9.7857"},
     {"4511", "b-a-8-b-c-9-7-9-8.8.a.8.c-b-a-9-"}},
    {"Night Drive",
     Neon,
     116,
     54,
     true,
     {"1637", "5-8-7-5-6--53---5-7-a-9-9--75---"},
     {"6741", "a-a98-a-9-987-9-8-6-8-b-a-9-8---"}},
    {"Glass Towers",
     Neon,
     124,
     60,
     false,
     {"6415", "3.3568.68-6-4-6-5.5358.a9---7-5-"},
     {"4536", "8-98a-8-9-a9c-9-a-9-7-5-6-8-6---"}},
    {"Pier Six",
     Lounge,
     92,
     65,
     false,
     {"2516", ".2468-6.7-5.2-4-3-.5.87-6---.53."},
     {"4325", "6-8a-8.67-5-3-.54-68-9-87---5---"}},
    {"Lemon Ice",
     Lounge,
     104,
     63,
     false,
     {"1625", "5.35.8-.6.8.a-8.9-86.4-65-.7-9.."},
     {"4415", "a-8.68a-b-a8-6..8.5.8a-89--7-5.."}},
    {"Redline",
     Garage,
     144,
     52,
     true,
     {"1176", "8-8a-8b-a-8-7-8-9-97-9a-8-6-5---"},
     {"3741", "a-a-c-a-9-9-b-9-b-a-8-b-a-98----"}},
    {"Scrapyard Dogs",
     Garage,
     132,
     55,
     true,
     {"1434", "1.15.58-8-6-4-6-5.57.7a-8---6-4-"},
     {"6671", "8-a-8-6-8-a-b-a-9-b-9-7-8-------"}},
};

// Nine sections of four bars of eight steps make 288 steps, which is 80 seconds at 108 beats a
// minute. The two seconds on top leave room for the closing chord, which starts after the last
// bar.
float LengthOf(const Song& song) { return song.StepTime() * float(Form.size() * BarsPerSection * StepsPerBar) + 2; }
std::string PathOf(const Song& song) { return fmt::format("music/{}.pcm", song.Title); }

class Performance {
public:
    explicit Performance(const Song& song) : song(song), band(song.Band), track(LengthOf(song)) {}

    std::vector<std::int16_t> Play() {
        int bar = 0;
        for (const char letter : Form) {
            const bool chorus = std::tolower(letter) == 'c';
            const Section& section = chorus ? song.Chorus : song.Verse;
            // The tune is laid over the whole section at once and so has to come before the loop
            // below, which moves `bar` on. Character 8 of a tune is the first step of the
            // section's second bar.
            if (std::isupper(letter)) PlayLine(section.Tune, bar, band.Lead, {0});
            // Seven steps of the scale are an octave, so choruses double the tune an octave down,
            // at less than half the gain.
            if (letter == 'C') PlayLine(section.Tune, bar, Softer(band.Lead), {-7});
            for (const char root : section.Roots) PlayBar(bar++, root - '1', chorus);
        }
        // The piece ends on the home chord, held for a bar: steps 1, 3 and 5 of the scale, with
        // the first doubled an octave below.
        PlayLine("1-------", bar, Softer(band.Lead), {-7, 0, 2, 4});
        // The echo trails by a step and a half and so keeps to the rhythm at any tempo; at 144
        // beats a minute that is 0.31 seconds. It goes in before Finish, which turns the mix into
        // samples.
        track.AddEcho(song.StepTime() * 1.5f, 0.16f);
        return track.Finish(0.8f, 1.4f);
    }

private:
    static Tone Softer(Tone tone) {
        tone.Gain *= 0.45f;
        return tone;
    }

    float TimeOf(int bar, float step) const {
        // Swing delays odd whole steps only. With 0.28, step 1 sounds at 1.28, while a drum's step
        // 1.5 stays where it is. The comparison is exact because steps are multiples of a half,
        // which a float holds without error.
        return (float(bar * StepsPerBar) + step + (std::fmod(step, 2.0f) == 1 ? band.Swing : 0)) * song.StepTime();
    }

    int KeyOf(int degree) const {
        constexpr int Scales[2][7] = {{0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}};
        // Degrees count from 0 and may be negative, so this has to round down. Degree -1 gives
        // octave -1 and index 6, in major 11 - 12 = -1, the semitone below the key. Plain integer
        // division would give octave 0 and an index of -1.
        const int octave = FloorToInt(float(degree) / 7);
        return song.Key + 12 * octave + Scales[song.Minor][degree - 7 * octave];
    }

    /// Each note sounds once for each of the shifts, in steps of the scale.
    void PlayLine(std::string_view line, int bar, Tone tone, const std::vector<int>& shifts) {
        for (std::size_t step = 0; step < line.size(); ++step) {
            // Rests and holds start nothing; a hold has its effect through the length of the note
            // before it.
            if (line[step] == '.' || line[step] == '-') continue;
            // A note lasts until the first character that is no '-'. If there is none, the search
            // gives the largest possible value and the minimum cuts it to the end of the line. In
            // "1-.11-5." the first note lasts two steps, the next one and the third two.
            const std::size_t end = std::min(line.find_first_not_of('-', step + 1), line.size());
            tone.At = TimeOf(bar, float(step));
            // Taken from two swung times, so a note before a late off-beat is stretched and the
            // off-beat itself is shortened.
            tone.Length = TimeOf(bar, float(end)) - tone.At;
            for (const int shift : shifts) {
                // '1' to '9' become degrees 0 to 8, and 'a' to 'c' go on with 9 to 11.
                tone.Pitch = PitchOf(KeyOf((line[step] >= 'a' ? line[step] - 'a' + 9 : line[step] - '1') + shift));
                track.Add(tone);
            }
        }
    }

    void PlayDrum(std::string_view pattern, int bar, Tone tone) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // Two characters make a step, so index 3 falls on step 1.5.
            tone.At = TimeOf(bar, float(i) / 2);
            if (pattern[i] == 'x') track.Add(tone);
        }
    }

    void PlayBar(int bar, int root, bool chorus) {
        // Brings roots into the range from -3 to 3, so that chords stay near the key instead of
        // climbing: '6' arrives as 5 and becomes -2, the same note an octave lower.
        const int low = root > 3 ? root - 7 : root;
        // Higher keys drop the bass two octaves and lower ones one, which keeps it in one
        // register. On the home chord key 62 gives 38 and key 52 gives 40.
        PlayLine(band.Bass, bar, band.Low, {low - (song.Key > 56 ? 14 : 7)});
        // An arpeggio's pattern spells out the chord itself, so it gets one shift; otherwise each
        // note is stacked into a triad.
        PlayLine(band.Chords, bar, band.Keys, band.Arpeggio ? std::vector{low} : std::vector{low, low + 2, low + 4});
        PlayDrum(
            band.Hat, bar,
            {.Shape = Noise, .Pitch = 0, .Length = chorus ? 0.09f : 0.04f, .Gain = 0.1f, .Cutoff = 7000, .Thin = true});
        PlayDrum(band.Kick, bar, {.Pitch = 140, .EndPitch = 38, .Length = 0.2f, .Decay = 3, .Gain = 0.9f});
        // The snare stays out of the first section, which has no tune either, so the band builds
        // up.
        if (bar >= BarsPerSection)
            PlayDrum(band.Snare, bar,
                     {.Shape = Noise, .Pitch = 0, .Length = 0.16f, .Gain = 0.5f, .Cutoff = 6000, .EndCutoff = 2000});
    }

    // Held by reference, so the song has to outlive the performance. The entries of Songs last as
    // long as the program.
    const Song& song;
    const Style& band;
    Track track;
};

// The title has to be spelled as in Songs.
AudioClipPtr Tune(std::string_view title) {
    const Song& song = *std::ranges::find(Songs, title, &Song::Title);
    return std::make_shared<AudioClip>(song.Title, LengthOf(song), Track::SampleRate, [&song] {
        const auto bytes = Resources::Bytes(PathOf(song));
        // Baked samples win whenever they exist, so a change to a song, a band or Form is heard
        // only after baking again. Without them the song is performed on the spot.
        if (!bytes) return Performance(song).Play();
        // Rounds down to whole samples, and the copy below takes exactly that many bytes.
        std::vector<std::int16_t> samples(bytes->size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes->data(), samples.size() * sizeof(std::int16_t));
        return samples;
    });
}

}  // namespace

std::vector<Station> RadioStations() {
    // Built on the first call. Later calls copy the list but share the same clips.
    static const std::vector<Station> stations{
        {"Neon FM", "flash", Color::Hex(0xff4fa3), {Tune("Night Drive"), Tune("Glass Towers")}},
        {"Harbour Lounge", "martini", Color::Hex(0x3fd0c9), {Tune("Pier Six"), Tune("Lemon Ice")}},
        {"Garage 99", "guitar-electric", Color::Hex(0xff9a2e), {Tune("Redline"), Tune("Scrapyard Dogs")}},
    };
    return stations;
}

std::vector<AudioClipPtr> MenuMusic() {
    static const std::vector tunes{Tune("Cape in the Wind"), Tune("First Light")};
    return tunes;
}

AudioClipPtr TimedQuestMusic() {
    static const AudioClipPtr tune = Tune("Against the Clock");
    return tune;
}

std::vector<BakedFile> BakedMusic() {
    std::vector<BakedFile> files;
    for (const Song& song : Songs) {
        // The reference is to the entry in Songs and not to the loop's variable, so the function
        // may run after this one has returned. The song is performed only when it does.
        files.push_back({PathOf(song), [&song] {
                             const auto samples = Performance(song).Play();
                             const auto* first = reinterpret_cast<const std::uint8_t*>(samples.data());
                             return BakedFile::Bytes(first, first + samples.size() * sizeof(std::int16_t));
                         }});
    }
    return files;
}

}  // namespace content
