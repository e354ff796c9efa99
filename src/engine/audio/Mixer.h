#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/Speakers.h"

namespace engine {

/// Keeps the time of everything that plays, heard or not, and gives what is audible a channel.
class Mixer {
public:
    struct Voice {
        AudioClipPtr Clip;
        Ref<AudioSource> Source{};  ///< Empty for a sound at a point.
        Vec3 Point{};
        bool OneShot = false;
        float Volume = 1;
        double StartsAt = 0;
        double Position = 0;  ///< Seconds into the clip.
        bool Paused = false;
        Speakers::Channel Channel = Speakers::NoChannel;
    };

    double Now = 0;
    bool Paused = false;
    std::vector<Voice> Voices;
    std::vector<Ref<AudioListener>> Listeners;
    std::deque<std::string> Started;
    std::unique_ptr<Speakers> Output;

    static Mixer& Get();

    void Add(Voice voice);
    /// What the source's `Play` started, or null.
    Voice* MainVoice(const AudioSource& source);
    void Stop(const AudioSource& source, bool oneShotsToo);
    /// Takes its channel away; if it is still audible it gets another, at its present position.
    void Silence(Voice& voice);
    void Advance(float realDelta);

private:
    Speakers::Placement PlacementOf(const Voice& voice) const;
    /// Tells whether the voice has ended.
    bool AdvanceVoice(Voice& voice, float realDelta);
};

}  // namespace engine
