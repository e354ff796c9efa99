/*
 * Synthesises the game's effects, loops and voices from lists of tones. Small builders such as
 * Bang and Clank each return a list, operator+ joins them, and RecipeOf adds loudness, drive and
 * echo for each Sound or Loop. MakeClip wraps a recipe in a clip whose samples a Track renders
 * when they are asked for. Clip and Voice keep what they have made in static maps, so asking again
 * gives the same clips; the maps have no lock, so the calls belong on one thread.
 */
#include "content/sounds/Sounds.h"

#include <map>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace content {
namespace {

using enum Wave;
using Tones = std::vector<Tone>;

// Peak and Drive go to Track::Finish after the strokes are mixed, so they act on the sound as a
// whole, while a tone's Gain sets its share within the mix.
struct Recipe {
    float Peak;
    Tones Strokes;
    float Drive = 0;
    float Echo = 0;  ///< Seconds between repeats.
};

// Joins the lists without shifting anything: each tone carries its own start time, so strokes
// sound together unless their At says otherwise.
Tones operator+(Tones a, const Tones& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Bell-like notes, one after another; the last rings on.
Tones Jingle(std::initializer_list<int> keys, float pace, float ring, Wave shape = Triangle) {
    Tones tones;
    float at = 0;
    for (const int key : keys) {
        // `ring` is usually longer than `pace`, so the notes overlap. Accept starts its second
        // note at 0.08 seconds, while the first sounds until 0.3.
        tones.push_back({.Shape = shape, .Pitch = PitchOf(key), .Length = ring, .At = at, .Cutoff = 3500});
        // An octave above, fainter and half as long, which gives the note a bright start.
        tones.push_back({.Pitch = PitchOf(key + 12), .Length = ring / 2, .At = at, .Gain = 0.3f});
        at += pace;
    }
    return tones;
}

/// A burst of noise that darkens, over a falling thud.
Tones Bang(float length, float brightness, float thud, float at = 0) {
    // Noise and thud start together. For the pistol the filter falls from 7000 to 700 while the
    // thud drops from 260 to 87 within 0.15 seconds.
    return {{.Shape = Noise,
             .Pitch = 0,
             .Length = length,
             .At = at,
             .Attack = 0.001f,
             .Decay = 5,
             .Cutoff = brightness,
             .EndCutoff = brightness / 10},
            {.Pitch = thud, .EndPitch = thud / 3, .Length = length * 0.6f, .At = at, .Attack = 0.001f, .Gain = 0.6f}};
}

/// Struck metal: partials that are no harmonics of each other.
Tones Clank(float pitch, float length, float at = 0, float gain = 0.3f) {
    Tones tones;
    for (const float ratio : {1.0f, 1.59f, 2.31f, 3.73f})
        tones.push_back(
            {.Pitch = pitch * ratio, .Length = length / ratio, .At = at, .Attack = 0.001f, .Decay = 6, .Gain = gain});
    return tones;
}

Tones Whoosh(float length, float from, float to) {
    // The attack takes 40 percent of the length, so the noise swells instead of striking. A `to`
    // above `from` makes it brighten, as for the swing; the reverse makes it die down, as for the
    // splash.
    return {{.Shape = Noise,
             .Pitch = 0,
             .Length = length,
             .Attack = length * 0.4f,
             .Decay = 2.5f,
             .Cutoff = from,
             .EndCutoff = to,
             .Resonance = 0.6f}};
}

Tones Sweep(Wave shape, float from, float to, float length, float at = 0, float gain = 0.6f) {
    return {{.Shape = shape,
             .Pitch = from,
             .EndPitch = to,
             .Length = length,
             .At = at,
             .Decay = 3,
             .Gain = gain,
             .Cutoff = 4000}};
}

Tones Crackle(float length) {
    // The two layers waver at unrelated rates, 47 and 31, so they do not pulse as one.
    return {
        {.Shape = Noise, .Pitch = 5000, .Length = length, .Decay = 3, .Gain = 0.6f, .WobbleRate = 47, .Tremolo = 0.9f},
        {.Shape = Saw, .Pitch = 110, .Length = length, .Decay = 3, .Gain = 0.5f, .WobbleRate = 31, .Vibrato = 0.5f}};
}

// Times within a recipe count from the start of the sound. The switch has no default, so that a
// compiler can warn about a sound that lacks a case.
Recipe RecipeOf(Sound sound) {
    switch (sound) {
        case Sound::Click: return {0.3f, Sweep(Triangle, 1300, 800, 0.05f)};
        case Sound::Accept: return {0.45f, Jingle({76, 83}, 0.08f, 0.3f)};
        case Sound::Denied: return {0.4f, Jingle({50, 47}, 0.11f, 0.2f, Square)};
        case Sound::Purchase: return {0.5f, Clank(900, 0.15f) + Jingle({84, 88, 91}, 0.06f, 0.5f)};
        case Sound::Win: return {0.7f, Jingle({67, 72, 76, 79, 76, 79, 84}, 0.14f, 0.9f, Saw), 0, 0.21f};
        case Sound::Lose: return {0.6f, Jingle({67, 66, 65, 60}, 0.3f, 0.9f, Saw)};
        case Sound::QuestFailed: return {0.6f, Jingle({64, 60, 57}, 0.18f, 0.6f, Square)};
        case Sound::LevelUp:
            return {0.7f, Jingle({60, 64, 67, 72, 76, 79, 84}, 0.07f, 0.7f) + Whoosh(0.6f, 500, 6000), 0, 0.16f};
        case Sound::Achievement: return {0.6f, Jingle({74, 78, 81, 86}, 0.1f, 0.9f), 0, 0.2f};
        case Sound::Collectible: return {0.55f, Jingle({81, 85, 88, 93, 97}, 0.05f, 0.6f, Sine), 0, 0.12f};
        case Sound::Warning: return {0.35f, Jingle({69, 69}, 0.18f, 0.15f, Square)};
        case Sound::PickupMoney: return {0.45f, Clank(2100, 0.3f) + Clank(2650, 0.4f, 0.07f)};
        case Sound::PickupAmmo: return {0.45f, Clank(700, 0.08f) + Clank(950, 0.1f, 0.06f)};
        case Sound::PickupHealth: return {0.45f, Sweep(Sine, 400, 900, 0.3f) + Sweep(Sine, 600, 1350, 0.3f, 0.08f)};
        case Sound::PickupItem: return {0.45f, Jingle({72, 79}, 0.07f, 0.35f)};
        case Sound::PickupWeapon: return {0.5f, Bang(0.06f, 5000, 300) + Clank(480, 0.2f, 0.11f, 0.5f)};

        case Sound::Step: return {0.2f, Bang(0.09f, 1500, 130)};
        case Sound::StepOther: return {0.18f, Bang(0.08f, 1900, 150)};
        case Sound::Splash:
            return {0.5f, Whoosh(0.6f, 4500, 700) + Sweep(Sine, 300, 900, 0.1f, 0.12f, 0.15f) +
                              Sweep(Sine, 420, 1300, 0.08f, 0.27f, 0.1f)};
        case Sound::Landing: return {0.5f, Bang(0.2f, 1000, 110)};
        case Sound::HardLanding: return {0.85f, Bang(0.7f, 1800, 90) + Bang(0.3f, 4000, 200, 0.05f), 2};
        case Sound::Rope: return {0.5f, Whoosh(0.3f, 900, 7000) + Sweep(Triangle, 300, 1500, 0.22f, 0, 0.25f)};
        case Sound::Swing: return {0.35f, Whoosh(0.22f, 500, 2600)};
        case Sound::Punch: return {0.7f, Bang(0.16f, 2600, 180), 2};
        case Sound::Stab: return {0.6f, Bang(0.12f, 6000, 260) + Clank(2900, 0.22f, 0, 0.12f)};
        case Sound::Kick: return {0.8f, Bang(0.3f, 2200, 130), 3};
        case Sound::Thump: return {0.7f, Bang(0.25f, 900, 120), 1.5f};

        case Sound::Pistol: return {0.7f, Bang(0.25f, 7000, 260), 2.5f, 0.09f};
        case Sound::Rifle: return {0.7f, Bang(0.22f, 5000, 170) + Clank(1300, 0.05f, 0.04f, 0.1f), 3.5f, 0.07f};
        case Sound::Shotgun:
            // The two clanks at 0.42 and 0.54 seconds follow the shot as the weapon is worked. The
            // later one ends last and makes the clip 0.61 seconds long.
            return {0.85f, Bang(0.5f, 4200, 120) + Clank(520, 0.07f, 0.42f, 0.1f) + Clank(700, 0.07f, 0.54f, 0.1f), 4};
        case Sound::Smg: return {0.55f, Bang(0.11f, 8000, 330), 2};
        case Sound::Minigun: return {0.55f, Bang(0.09f, 4000, 140) + Sweep(Saw, 240, 220, 0.09f, 0, 0.2f), 3};
        case Sound::Launcher: return {0.75f, Bang(0.25f, 1600, 150) + Whoosh(0.9f, 3500, 600), 2};
        case Sound::Cannon: return {0.9f, Bang(1.1f, 2600, 80), 4, 0.17f};
        case Sound::Blaster: return {0.55f, Sweep(Square, 1700, 160, 0.2f)};
        // Two sweeps that lie 50 apart at the start and 30 at the end, so they beat against each
        // other.
        case Sound::Laser: return {0.5f, Sweep(Saw, 2600, 900, 0.28f) + Sweep(Sine, 2650, 930, 0.28f)};
        case Sound::Railgun:
            return {0.75f, Sweep(Saw, 5000, 70, 0.7f) + Bang(0.4f, 8000, 110) + Clank(1500, 0.8f, 0, 0.1f), 2};
        case Sound::Reload:
            return {0.45f, Clank(620, 0.07f) + Bang(0.07f, 3000, 240, 0.35f) + Clank(820, 0.06f, 0.62f) +
                               Clank(540, 0.09f, 0.72f)};
        case Sound::Explosion: return {0.95f, Bang(1.9f, 2200, 70) + Bang(0.9f, 1200, 55, 0.12f), 3.5f, 0.23f};
        case Sound::Zap: return {0.6f, Crackle(0.35f), 1.5f};
        case Sound::Thunder: return {0.9f, Crackle(0.25f) + Bang(2.2f, 1400, 60, 0.05f), 3, 0.31f};
        case Sound::Meteor: return {0.65f, Whoosh(1.4f, 3500, 250) + Sweep(Saw, 500, 60, 1.4f, 0, 0.1f), 1.5f};
        case Sound::Shockwave: return {0.85f, Sweep(Sine, 220, 30, 0.9f, 0, 1) + Whoosh(0.6f, 5000, 200), 2.5f};
        case Sound::Transform:
            // The strokes are staged by their start times and overlap a little. The closing bang
            // at 2.9 seconds sets the length of 3.4.
            return {0.65f, Sweep(Saw, 90, 420, 1.1f) + Sweep(Saw, 380, 120, 0.9f, 1.2f) +
                               Sweep(Square, 120, 700, 0.9f, 2.1f, 0.4f) + Clank(260, 0.4f, 0.5f) +
                               Clank(340, 0.4f, 1.15f) + Clank(220, 0.4f, 2.05f) + Bang(0.5f, 2000, 100, 2.9f)};

        case Sound::Horn:
            // Two notes a major third apart. A decay of 0 holds them level for their whole length.
            return {0.5f,
                    {{.Shape = Saw, .Pitch = 415, .Length = 0.5f, .Attack = 0.02f, .Decay = 0, .Cutoff = 1800},
                     {.Shape = Saw, .Pitch = 523, .Length = 0.5f, .Attack = 0.02f, .Decay = 0, .Cutoff = 1800}}};
        case Sound::Crash: return {0.7f, Bang(0.35f, 3500, 130) + Clank(310, 0.5f, 0, 0.15f), 2};
        case Sound::HeavyCrash:
            return {0.9f,
                    Bang(0.7f, 4000, 90) + Clank(190, 0.9f, 0, 0.15f) + Clank(3100, 0.3f, 0.12f, 0.04f) +
                        Clank(3900, 0.3f, 0.26f, 0.03f),
                    3};
        case Sound::GearShift: return {0.18f, Bang(0.1f, 900, 120)};
        case Sound::Door: return {0.5f, Bang(0.16f, 1200, 120) + Clank(800, 0.05f, 0.02f, 0.08f)};
        case Sound::MechStep:
            return {0.75f, Bang(0.6f, 900, 70) + Clank(150, 0.6f, 0, 0.15f) + Sweep(Saw, 200, 330, 0.3f, 0.35f, 0.08f),
                    2};
        case Sound::MechServo: return {0.5f, Sweep(Saw, 140, 420, 0.9f) + Clank(240, 0.4f, 0.8f, 0.15f)};
    }
    // Reached only by a value without a case. The recipe has no strokes, which makes a clip of
    // length zero.
    return {};
}

// A new value has to be a multiple of 0.25 to fit, or the waveform jumps at the seam.
constexpr float LoopLength = 4;  ///< Seconds. Every pitch and wobble below fits into it a whole number of times.

// The basic layer of a loop. It has neither attack nor decay, so its level at the end meets that
// at the start.
Tone Drone(Wave shape, float pitch, float gain, float cutoff, float wobbleRate = 0, float tremolo = 0) {
    return {.Shape = shape,
            .Pitch = pitch,
            .Length = LoopLength,
            .Attack = 0,
            .Decay = 0,
            .Gain = gain,
            .Cutoff = cutoff,
            .WobbleRate = wobbleRate,
            .Tremolo = tremolo};
}

Tone Hiss(float gain, float cutoff, float wobbleRate = 0, float tremolo = 0) {
    return Drone(Noise, 0, gain, cutoff, wobbleRate, tremolo);
}

// `firing` has to be a whole number: the quarter of it used as a wobble then still fits into four
// seconds. For 42 that is 10.5, or 42 wobbles in a loop.
Tones Motor(float firing, float brightness, float roughness) {
    return {Drone(Saw, firing, 1, brightness, firing / 4, roughness),
            Drone(Saw, firing * 1.5f + 0.5f, 0.35f, brightness), Drone(Sine, firing / 2, 0.5f, 0),
            Hiss(0.6f, brightness, firing / 2, 0.8f)};
}

Tones Birdsong() {
    Tones tones{Hiss(0.25f, 500)};
    // The chirps before the first second rise and the later ones fall: the one at 0.2 goes from
    // 2650 to 3900, the one at 1.7 from 3025 to 2300. The last ends at 3.44 seconds, so none is
    // cut by the seam.
    for (const float at : {0.2f, 0.34f, 0.48f, 1.7f, 1.8f, 2.9f, 3.05f, 3.2f, 3.35f})
        tones = tones + Sweep(Sine, 2600 + at * 250, at < 1 ? 3900 : 2300, 0.09f, at, 0.2f);
    return tones;
}

// None of the loops uses Echo. Strokes other than drones have to end before LoopLength.
Recipe RecipeOf(Loop loop) {
    switch (loop) {
        case Loop::CarEngine: return {0.4f, Motor(64, 520, 0.3f), 1.5f};
        case Loop::SportEngine: return {0.45f, Motor(88, 1100, 0.25f), 2.5f};
        case Loop::TruckEngine: return {0.45f, Motor(42, 420, 0.5f), 2};
        case Loop::BikeEngine: return {0.42f, Motor(76, 1500, 0.7f), 3};
        case Loop::BicycleChain: return {0.12f, {Hiss(1, 5000, 18, 1)}};
        case Loop::TankEngine: return {0.55f, Motor(34, 350, 0.6f) + Tones{Drone(Noise, 900, 0.2f, 2500, 9, 1)}, 2.5f};
        case Loop::Rotor:
            return {0.6f, {Hiss(3, 500, 13, 1), Drone(Saw, 52, 0.5f, 300, 13, 0.9f), Drone(Sine, 1900, 0.02f, 0)}, 2};
        // Two motors one hertz apart swell and fade against each other once a second, four whole
        // times in a loop.
        case Loop::Propeller: return {0.5f, Motor(58, 700, 0.15f) + Motor(59, 700, 0.15f), 1.5f};
        // 221 lies one hertz above the fourth harmonic of 55, which gives the hum a slow beat.
        case Loop::MechHum: return {0.3f, {Drone(Saw, 55, 1, 300, 2, 0.3f), Drone(Triangle, 221, 0.15f, 0)}};
        case Loop::Skid:
            return {0.35f,
                    {{.Shape = Saw,
                      .Pitch = 940,
                      .Length = LoopLength,
                      .Attack = 0,
                      .Decay = 0,
                      .Gain = 0.3f,
                      .Cutoff = 2200,
                      .WobbleRate = 23,
                      .Vibrato = 0.04f},
                     Hiss(1, 2500)}};
        case Loop::Siren:
            // Written out because Drone takes no vibrato. Half a wobble a second makes one wail
            // last two seconds, so two of them fill the loop.
            return {0.4f,
                    {{.Shape = Square,
                      .Pitch = 900,
                      .Length = LoopLength,
                      .Attack = 0,
                      .Decay = 0,
                      .Cutoff = 2200,
                      .WobbleRate = 0.5f,
                      .Vibrato = 0.3f}}};
        case Loop::Flame: return {0.55f, {Hiss(3, 450, 7, 0.3f), Drone(Noise, 2500, 0.12f, 4000, 11, 0.8f)}, 1.5f};
        case Loop::Electric: return {0.4f, {Drone(Saw, 100, 0.7f, 2500), Drone(Noise, 4000, 0.5f, 0, 37, 1)}, 2};
        case Loop::Wind: return {0.4f, {Hiss(1, 500, 0.5f, 0.4f), Hiss(0.25f, 1600, 0.75f, 0.6f)}};
        case Loop::City:
            return {0.25f,
                    {Hiss(2, 170, 0.25f, 0.3f), Hiss(0.2f, 900, 0.5f, 0.6f), Drone(Saw, 47, 0.04f, 200, 0.25f, 1)}};
        case Loop::Birds: return {0.22f, Birdsong()};
        case Loop::Waves: return {0.35f, {Hiss(1, 1300, 0.25f, 0.85f), Hiss(1, 250)}};
        case Loop::Docks:
            // The clank ends at 2 seconds and the sweep at 2.75, both well within the loop.
            return {0.3f, Tones{Hiss(1, 600, 0.25f, 0.6f)} + Clank(170, 1.2f, 0.8f, 0.04f) +
                              Sweep(Saw, 1500, 950, 0.35f, 2.4f, 0.04f)};
    }
    return {};
}

AudioClipPtr MakeClip(std::string name, const Recipe& recipe, bool loops) {
    constexpr int AudibleEchoes = 3;
    constexpr float EchoFeedback = 0.22f;
    float length = 0;
    for (const Tone& tone : recipe.Strokes) length = std::max(length, tone.At + tone.Length);
    // A loop has a fixed length whatever its strokes. Any other sound ends with its last stroke,
    // plus time for three repeats: the pistol's 0.25 seconds and an echo of 0.09 make 0.52. At a
    // feedback of 0.22 the third repeat is down to about a hundredth, so cutting there is not
    // heard.
    length = loops ? LoopLength : length + recipe.Echo * AudibleEchoes;
    // The recipe is captured by value, since the caller's may be a temporary that is gone when the
    // samples are rendered.
    return std::make_shared<AudioClip>(std::move(name), length, Track::SampleRate, [=] {
        Track track(length, loops);
        for (const Tone& tone : recipe.Strokes) track.Add(tone);
        // Added after the strokes, so that it repeats all of them, and before Finish, so that the
        // peak takes the repeats into account.
        if (recipe.Echo > 0) track.AddEcho(recipe.Echo, EchoFeedback);
        return track.Finish(recipe.Peak, recipe.Drive);
    });
}

// Each enum gets a map of its own, so a Sound and a Loop with the same numeric value do not
// collide. The type also decides whether the clip loops.
template <class Name>
AudioClipPtr SharedClip(Name name) {
    static std::map<Name, AudioClipPtr> made;
    // Makes an empty entry for a new name, which the next line fills through this reference.
    AudioClipPtr& clip = made[name];
    if (!clip) clip = MakeClip(EnumName(name), RecipeOf(name), std::is_same_v<Name, Loop>);
    return clip;
}

/// A syllable is a buzz through the two resonances of a vowel.
struct Syllable {
    // A factor: 1.1 ends a tenth higher than it began and 0.85 lower.
    float Rise;  ///< Of the pitch, from its start to its end.
    float Length;
    Vec2 Vowel;  ///< Hertz.
};

constexpr Vec2 Ah{750, 1200}, Eh{550, 1800}, Oh{480, 850}, Ee{320, 2300};

// Each syllable begins at `pitch` again, wherever the one before it ended. The low greeting goes
// from 125 to 137.5 and then from 125 to 106, and its second syllable starts at 0.15 seconds,
// after a gap of 0.03.
AudioClipPtr Call(const std::string& name, float pitch, const std::vector<Syllable>& syllables) {
    Recipe recipe{0.45f, {}};
    float at = 0;
    for (const auto& [rise, length, vowel] : syllables) {
        // The same buzz is added twice, once for each resonance, with the filter set to it.
        for (const float resonance : {vowel.x, vowel.y}) {
            recipe.Strokes.push_back({.Shape = Saw,
                                      .Pitch = pitch,
                                      .EndPitch = pitch * rise,
                                      .Length = length,
                                      .At = at,
                                      .Attack = 0.03f,
                                      .Decay = 1.5f,
                                      .Gain = 600 / resonance,
                                      .Cutoff = resonance,
                                      .Resonance = 0.88f,
                                      .WobbleRate = 7,
                                      .Vibrato = 0.02f});
        }
        at += length + 0.03f;
    }
    return MakeClip(name, recipe, false);
}

}  // namespace

AudioClipPtr Clip(Sound sound) { return SharedClip(sound); }
AudioClipPtr Clip(Loop loop) { return SharedClip(loop); }

std::vector<AudioClipPtr> Voice(Phrase phrase, bool high) {
    static std::map<std::pair<Phrase, bool>, std::vector<AudioClipPtr>> made;
    // A new pair gets an empty list here, so an empty list means that nothing has been made yet.
    // Each case below has to store its calls through this reference as well as return them.
    auto& calls = made[{phrase, high}];
    if (!calls.empty()) return calls;
    const float pitch = high ? 230 : 125;
    switch (phrase) {
        case Phrase::Greeting:
            // Each phrase has two variants under one name, which differ in their syllables or
            // pitch.
            return calls = {Call("Greeting", pitch, {{1.1f, 0.12f, Eh}, {0.85f, 0.24f, Oh}}),
                            Call("Greeting", pitch, {{1.25f, 0.16f, Ah}, {0.9f, 0.12f, Ee}})};
        case Phrase::Alarm:
            return calls = {Call("Alarm", pitch * 1.4f, {{1.3f, 0.28f, Eh}}),
                            Call("Alarm", pitch * 1.3f, {{1.2f, 0.14f, Oh}, {0.8f, 0.3f, Ah}})};
        case Phrase::RunOut:
            // More than twice the speaking pitch, 262.5 for a low voice and 483 for a high one,
            // which turns the call into a scream.
            return calls = {Call("RunOut", pitch * 2.1f, {{0.75f, 0.8f, Ah}}),
                            Call("RunOut", pitch * 2.2f, {{1.15f, 0.2f, Eh}, {0.7f, 0.5f, Ee}})};
        // Any phrase without a case of its own gets the attack calls, stored under its own key.
        default:
            return calls = {Call("Attack", pitch * 1.1f, {{0.7f, 0.25f, Ah}}),
                            Call("Attack", pitch, {{1, 0.1f, Oh}, {1.3f, 0.26f, Ah}})};
    }
}

}  // namespace content
