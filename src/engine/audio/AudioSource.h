#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A mono sound. Its samples are only made when it is first heard, so that silent runs and loading never pay for them.
struct AudioClip {
    std::string Name;
    float Length = 0;  ///< Seconds.
    int SampleRate = 32000;
    /// Gives the samples; they are cut or padded to the length.
    std::function<std::vector<std::int16_t>()> Samples{};

    int SampleCount() const { return static_cast<int>(Length * float(SampleRate)); }
};

/// A volume that several sources share.
struct MixerGroup {
    std::string Name;
    float Volume = 1;
};

/// Plays clips from its node. Playback runs on real time, in pause and without a sound device too.
/// Deactivating or disabling it stops all its sounds. Every field may change while it plays.
class AudioSource final : public Component {
public:
    AudioClipPtr Clip;  ///< What `Play` starts.
    float Volume = 1;   ///< Counts as 1 above that.
    float Pitch = 1;
    bool Loops = false;
    bool Muted = false;
    bool PlaysOnEnable = false;
    bool Positional = true;  ///< Otherwise it sounds the same everywhere.
    float MinDistance = 4;   ///< Metres within which it is at full volume.
    float MaxDistance = 80;  ///< Metres at which it has faded to nothing.
    std::shared_ptr<MixerGroup> Output;

    /// From the beginning, or from a position set while it was stopped. Without a clip it only stops.
    void Play();
    /// Starts at a time of `Audio::Now`, and counts as playing until then.
    void PlayAt(double audioTime);
    /// Over whatever else it plays. An empty clip is ignored.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    /// One-shots too.
    void Stop();
    void Pause();
    void Resume();
    /// One-shots count.
    bool IsPlaying() const;

    /// Seconds into the clip.
    float Position() const;
    void SetPosition(float seconds);
    int SamplePosition() const;
    void SetSamplePosition(int sample);

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;

private:
    float startPosition = 0;
};

/// Where the player's ears are. The one enabled last counts.
class AudioListener final : public Component {
public:
    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
