#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

/// Sound as a whole.
class Audio {
public:
    enum class Output { Silent, Device, Loopback };

    /// The audio clock, in real seconds.
    static double Now();
    /// Fire and forget.
    static void PlayAtPoint(AudioClipPtr clip, Vec3 point, float volume = 1);

    /// Holds all playback where it is.
    static bool IsPaused();
    static void SetPaused(bool paused);

    /// The names of the clips started since the last call, oldest first. Only the latest few hundred are kept.
    static std::vector<std::string> TakeStarted();
    /// With the loopback output: the next samples, left and right in turn, at `LoopbackRate`.
    static std::vector<float> RenderLoopback(int frames);
    static constexpr int LoopbackRate = 44100;

    /// For the `Engine`. A device that cannot be opened gives a warning, and silence.
    static void Start(Output output);
    static void Advance(float realDelta);
};

}  // namespace engine
