#pragma once

#include <AL/alc.h>

#include <map>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

/// The OpenAL side of sound: channels that play clips. It keeps no time; the mixer tells it what should be heard.
class Speakers {
public:
    using Channel = unsigned;
    static constexpr Channel NoChannel = 0;

    struct Placement {
        float Gain = 1;
        float Pitch = 1;
        bool Loops = false;
        Vec3 Direction{};  ///< In the listener's space; zero for a sound from nowhere.
    };

    /// Throws when the output cannot be opened.
    explicit Speakers(Audio::Output output);
    ~Speakers();
    Speakers(const Speakers&) = delete;

    /// Gives no channel when all are busy.
    Channel Start(const AudioClipPtr& clip, float position, const Placement& placement);
    void Place(Channel channel, const Placement& placement);
    /// Ends it now.
    void Stop(Channel channel);
    /// Lets it play out, as the device runs a little behind the mixer's clock.
    void Release(Channel channel);
    std::vector<float> Render(int frames);

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> Clip;
        unsigned Name = 0;
    };

    unsigned BufferOf(const AudioClipPtr& clip);
    void ReclaimFinished();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Channel> channels;
    std::vector<Channel> idle;
    std::vector<Channel> finishing;
    std::map<const AudioClip*, Buffer> buffers;
};

}  // namespace engine
