/*
 * Mixes tones into a float buffer and turns the result into 16-bit samples. Add runs one tone
 * through oscillator, filter and envelope and sums it onto what is there, so the mix may go past 1
 * until Finish scales it. The noise stream carries on between calls, so reordering noise tones
 * changes the sound. AddEcho repeats only what was mixed before it.
 */
#include "content/sounds/Synth.h"

using namespace engine;

namespace content {
namespace {

constexpr float ReleaseTime = 0.012f;

/// Runs from one value to another by equal ratios; an end of 0 stands for no change.
class Glide {
public:
    // The ratio is the steps-th root of the whole change: 440 to 220 in 2 steps multiplies by
    // 0.707, giving 311 and then 220.
    Glide(float from, float to, int steps)
        : value(from), ratio(to > 0 && from > 0 ? std::pow(double(to) / from, 1.0 / steps) : 1) {}

    float Next() { return static_cast<float>(value *= ratio); }

private:
    double value;
    double ratio;
};

/// Two poles, with feedback for resonance.
class Filter {
public:
    // Share is how far a pole moves towards its input per sample, about 0.18 for 1000 Hz. The cap
    // takes hold near 9.2 kHz and keeps 1 / (1 - share) from growing without bound.
    float Apply(float input, float cutoff, float resonance) {
        const float share =
            std::min(0.95f, 2 * Pi * cutoff / Track::SampleRate / (1 + Pi * cutoff / Track::SampleRate));
        first += share * (input - first + resonance * (1 + 1 / (1 - share)) * (first - second));
        return second += share * (first - second);
    }

private:
    float first = 0;
    float second = 0;
};

float Oscillate(Wave shape, float phase) {
    switch (shape) {
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Saw: return 2 * phase - 1;
        case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
        default: return std::sin(2 * Pi * phase);
    }
}

}  // namespace

float PitchOf(int key) { return 440 * std::exp2(float(key - 69) / 12); }

Track::Track(float seconds, bool loops) : samples(static_cast<std::size_t>(seconds * SampleRate)), loops(loops) {}

void Track::Add(const Tone& tone) {
    const int count = std::max(1, RoundToInt(tone.Length * SampleRate));
    Glide pitch(tone.Pitch, tone.EndPitch, count);
    Glide cutoff(tone.Cutoff, tone.EndCutoff, count);
    Glide level(tone.Gain, tone.Gain * std::exp(-tone.Decay), count);
    Filter filter;
    float phase = 0;
    float held = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = RoundToInt(tone.At * SampleRate) + i;
        if (at >= samples.size() && !loops) return;
        const float time = float(i) / SampleRate;
        const float wobble = tone.WobbleRate > 0 ? std::sin(2 * Pi * tone.WobbleRate * time) : 0;
        phase += pitch.Next() * (1 + tone.Vibrato * wobble) / SampleRate;
        // Noise holds a random value until the phase completes a turn, so this must come before
        // the wrap below. A pitch of 0 never advances the phase and draws anew for each sample.
        if (tone.Shape == Wave::Noise && (phase >= 1 || tone.Pitch == 0)) held = noise.Float(-1, 1);
        phase -= std::floor(phase);

        float value = tone.Shape == Wave::Noise ? held : Oscillate(tone.Shape, phase);
        if (tone.Cutoff > 0) {
            const float low = filter.Apply(value, cutoff.Next(), tone.Resonance);
            value = tone.Thin ? value - low : low;
        }
        // A decaying tone is already falling at its end and gets a short release; a steady one
        // fades out for as long as it fades in.
        const float release = tone.Decay > 0 ? ReleaseTime : tone.Attack;
        const float edges = tone.Attack > 0 ? Clamp01(std::min(time / tone.Attack, (tone.Length - time) / release)) : 1;
        samples[at % samples.size()] += value * level.Next() * edges * (1 - tone.Tremolo * (1 - wobble) / 2);
    }
}

void Track::AddEcho(float delay, float feedback) {
    const auto gap = static_cast<std::size_t>(delay * SampleRate);
    // Going forward reads samples that already hold echoes, so with a feedback of 0.5 the repeats
    // come at 0.5, 0.25, 0.125.
    for (std::size_t i = gap; i < samples.size(); ++i) samples[i] += samples[i - gap] * feedback;
}

std::vector<std::int16_t> Track::Finish(float peak, float drive) const {
    // Keeps a silent track from being divided by zero.
    float loudest = 1e-6f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    std::vector<std::int16_t> finished(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float unit = samples[i] / loudest;
        const float fade = loops ? 1 : Clamp01(float(samples.size() - 1 - i) / (ReleaseTime * SampleRate));
        // Dividing by tanh(drive) keeps the loudest sample at 1: a drive of 2 lifts 0.5 to 0.79
        // and leaves 1 alone.
        finished[i] = static_cast<std::int16_t>((drive > 0 ? std::tanh(unit * drive) / std::tanh(drive) : unit) * fade *
                                                peak * 32767);
    }
    return finished;
}

}  // namespace content
