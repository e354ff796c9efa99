/*
 * Opens an OpenAL device or a loopback and shares out a fixed set of sources as channels. A
 * channel leaves the idle list on a start and returns to it at once when stopped, or by way of the
 * finishing list when released; that list is only looked through at the next start. Clips are
 * turned into buffers on first use and kept by address for later starts.
 */
#include "engine/audio/Speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <span>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int ChannelCount = 64;

// clang-format off
constexpr ALCint DeviceSettings[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
constexpr ALCint LoopbackSettings[] = {
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_FREQUENCY, Audio::LoopbackRate,
    ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
    0};
// clang-format on

}  // namespace

Speakers::Speakers(Audio::Output output) {
    const bool loopback = output == Audio::Output::Loopback;
    {
        // Each sound system that is tried and missing would print lines of its own.
        const QuietConsole quiet;
        device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (device) context = alcCreateContext(device, loopback ? LoopbackSettings : DeviceSettings);
    }
    if (!context) {
        // The destructor does not run for a constructor that throws, so the device must be closed
        // here.
        if (device) alcCloseDevice(device);
        throw Error("No sound device");
    }
    alcMakeContextCurrent(context);
    // Gains arrive with distance already worked in, so OpenAL must not weaken them again.
    alDistanceModel(AL_NONE);
    channels.resize(ChannelCount);
    alGenSources(ChannelCount, channels.data());
    for (const Channel channel : channels) alSourcei(channel, AL_SOURCE_RELATIVE, AL_TRUE);
    idle = channels;
}

Speakers::~Speakers() {
    // Sources go first, since a buffer still attached to one cannot be deleted.
    alDeleteSources(ChannelCount, channels.data());
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.Name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

Speakers::Channel Speakers::Start(const AudioClipPtr& clip, float position, const Placement& placement) {
    ReclaimFinished();
    if (idle.empty()) return NoChannel;
    const unsigned buffer = BufferOf(clip);
    const Channel channel = idle.back();
    idle.pop_back();
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(channel, AL_SEC_OFFSET, position);
    Place(channel, placement);
    alSourcePlay(channel);
    return channel;
}

void Speakers::Place(Channel channel, const Placement& placement) {
    alSourcef(channel, AL_GAIN, placement.Gain);
    alSourcef(channel, AL_PITCH, placement.Pitch);
    alSourcei(channel, AL_LOOPING, placement.Loops);
    // OpenAL's listener looks along -z.
    alSource3f(channel, AL_POSITION, placement.Direction.x, placement.Direction.y, -placement.Direction.z);
}

void Speakers::Stop(Channel channel) {
    alSourceRewind(channel);
    // A source's buffer can only be changed while it is neither playing nor paused, hence the
    // rewind before this.
    alSourcei(channel, AL_BUFFER, 0);
    idle.push_back(channel);
}

void Speakers::Release(Channel channel) {
    // Otherwise a source that was looping would never finish, and its channel would not come back.
    alSourcei(channel, AL_LOOPING, AL_FALSE);
    finishing.push_back(channel);
}

void Speakers::ReclaimFinished() {
    std::erase_if(finishing, [&](Channel channel) {
        ALint state = AL_STOPPED;
        alGetSourcei(channel, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) Stop(channel);
        return state != AL_PLAYING;
    });
}

std::vector<float> Speakers::Render(int frames) {
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    alcRenderSamplesSOFT(device, samples.data(), frames);
    return samples;
}

unsigned Speakers::BufferOf(const AudioClipPtr& clip) {
    Buffer& buffer = buffers[clip.get()];
    // An expired reference means a new entry, or a clip that is gone and whose address another now
    // uses, so the samples are made again.
    if (!buffer.Clip.expired()) return buffer.Name;

    std::vector<std::int16_t> samples;
    if (clip->Samples) Guarded(clip->Name, [&] { samples = clip->Samples(); });
    // Also gives silence of full length when there is no sample function or it threw; a clip of no
    // length still gets one sample.
    samples.resize(std::max(1, clip->SampleCount()));
    if (buffer.Name != 0) alDeleteBuffers(1, &buffer.Name);
    alGenBuffers(1, &buffer.Name);
    alBufferData(buffer.Name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(std::span(samples).size_bytes()),
                 clip->SampleRate);
    buffer.Clip = clip;
    return buffer.Name;
}

}  // namespace engine
