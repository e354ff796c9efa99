#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Random.h"

namespace content {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// One stroke of sound: a wave that glides in pitch, behind a filter that glides too, under an envelope.
struct Tone {
    Wave Shape = Wave::Sine;
    float Pitch = 440;    ///< Hertz. For noise, how often it changes; 0 is as often as it can.
    float EndPitch = 0;   ///< 0 holds the pitch.
    float Length = 0.2f;  ///< Seconds, like the next two.
    float At = 0;
    float Attack = 0.003f;
    float Decay = 4;  ///< How many times it falls by a factor of e over its length.
    float Gain = 1;
    float Cutoff = 0;  ///< Hertz of a low-pass; 0 for none.
    float EndCutoff = 0;
    float Resonance = 0;   ///< 0..0.95.
    bool Thin = false;     ///< Keeps what is above the cutoff instead.
    float WobbleRate = 0;  ///< Hertz.
    float Vibrato = 0;     ///< The wobble's share of the pitch,
    float Tremolo = 0;     ///< and of the volume.
};

/// A stretch of mono sound that tones are mixed into.
class Track {
public:
    static constexpr int SampleRate = 32000;

    /// In a looping track what runs over the end comes in at the start.
    explicit Track(float seconds, bool loops = false);

    void Add(const Tone& tone);
    void AddEcho(float delay, float feedback);
    /// Scaled so that the loudest sample is `peak`. `drive` above 0 first rounds the peaks off, which makes it denser.
    std::vector<std::int16_t> Finish(float peak, float drive = 0) const;

private:
    std::vector<float> samples;
    bool loops;
    engine::RandomStream noise;
};

/// The pitch of a key, counted in semitones with 69 for the A of 440 Hz.
float PitchOf(int key);

}  // namespace content
