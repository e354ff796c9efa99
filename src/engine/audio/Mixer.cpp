/*
 * Moves voices along their clips by real time, whether or not they are heard, and lends an output
 * channel to those loud enough. Sources and point sounds add voices to one shared list; an advance
 * moves the clock first, then places the voices that are due and drops those whose clip has ended.
 * The output may be null, in which case the timing runs on without channels. A voice that is taken
 * off the list early must be silenced first, or its channel would not become idle again.
 */
#include "engine/audio/Mixer.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr std::size_t RememberedStarts = 512;
constexpr float Inaudible = 0.002f;
constexpr float LowestPitch = 0.01f;
constexpr float PointMinDistance = 6;
constexpr float PointMaxDistance = 120;

/// Falls off gently with distance, and is bent down to reach nothing at the far limit.
float Falloff(float distance, float near, float far) {
    // With near 4, far 80 and distance 16, the root gives 0.5 and the bend about 0.84, so 0.42
    // remains. The far limit is held at least a metre beyond the near one, which keeps the range
    // from being empty.
    return distance <= near ? 1
                            : std::sqrt(near / distance) * (1 - InverseLerp(near, std::max(far, near + 1), distance));
}

}  // namespace

Mixer& Mixer::Get() { return ProcessState<Mixer>(); }

void Mixer::Add(Voice voice) {
    if (Started.size() == RememberedStarts) Started.pop_front();
    Started.push_back(voice.Clip->Name);
    Voices.push_back(std::move(voice));
}

Mixer::Voice* Mixer::MainVoice(const AudioSource& source) {
    const auto found = std::ranges::find_if(
        Voices, [&](const Voice& voice) { return !voice.OneShot && voice.Source.Get() == &source; });
    // Points into the list, so it holds only until a voice is added or removed.
    return found != Voices.end() ? &*found : nullptr;
}

void Mixer::Stop(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(Voices, [&](Voice& voice) {
        const bool stops = voice.Source.Get() == &source && (oneShotsToo || !voice.OneShot);
        if (stops) Silence(voice);
        return stops;
    });
}

void Mixer::Silence(Voice& voice) {
    if (voice.Channel != Speakers::NoChannel) Output->Stop(std::exchange(voice.Channel, Speakers::NoChannel));
}

Speakers::Placement Mixer::PlacementOf(const Voice& voice) const {
    Speakers::Placement placement{.Gain = voice.Volume};
    const AudioSource* source = voice.Source.Get();
    if (source) {
        placement.Gain *= source->Muted ? 0 : Clamp01(source->Volume) * (source->Output ? source->Output->Volume : 1);
        // Kept above zero, so that a pitch of 0 or less still lets the clip run forward to its
        // end.
        placement.Pitch = std::max(LowestPitch, source->Pitch);
        placement.Loops = source->Loops && !voice.OneShot;
    }
    // Capped before distance is applied: a one-shot at 2 from a source at 0.8 gives 1.6, which
    // counts as 1.
    placement.Gain = Clamp01(placement.Gain);
    if (!Output || Listeners.empty() || (source && !source->Positional)) return placement;

    const Node& ears = *Listeners.back()->GetNode();
    const Vec3 offset = ears.DirectionToLocal((source ? source->GetNode()->Position() : voice.Point) - ears.Position());
    placement.Direction = Normalized(offset);
    placement.Gain *= source ? Falloff(Length(offset), source->MinDistance, source->MaxDistance)
                             : Falloff(Length(offset), PointMinDistance, PointMaxDistance);
    return placement;
}

bool Mixer::AdvanceVoice(Voice& voice, float realDelta) {
    if (Paused || voice.Paused || Now <= voice.StartsAt) {
        Silence(voice);
        return false;
    }
    const Speakers::Placement placement = PlacementOf(voice);
    if (voice.Channel != Speakers::NoChannel) {
        Output->Place(voice.Channel, placement);
        if (placement.Gain < Inaudible) Silence(voice);
    } else if (Output && placement.Gain >= Inaudible && voice.Position < voice.Clip->Length) {
        voice.Channel = Output->Start(voice.Clip, static_cast<float>(voice.Position), placement);
    }

    // A frame of 0.02 s at pitch 1.5 moves it 0.03 s, with or without a channel, so a sound that
    // becomes audible later starts at the right place.
    voice.Position += realDelta * placement.Pitch;
    if (voice.Position < voice.Clip->Length) return false;
    if (placement.Loops && voice.Clip->Length > 0) {
        // Keeps the overshoot: 2.05 s into a 2 s clip becomes 0.05. The channel loops by itself
        // and is left alone.
        voice.Position = std::fmod(voice.Position, voice.Clip->Length);
        return false;
    }
    if (voice.Channel != Speakers::NoChannel) Output->Release(voice.Channel);
    return true;
}

void Mixer::Advance(float realDelta) {
    if (!Paused) Now += realDelta;
    std::erase_if(Voices, [&](Voice& voice) { return AdvanceVoice(voice, realDelta); });
}

double Audio::Now() { return Mixer::Get().Now; }

void Audio::PlayAtPoint(AudioClipPtr clip, Vec3 point, float volume) {
    if (clip) Mixer::Get().Add({.Clip = std::move(clip), .Point = point, .OneShot = true, .Volume = volume});
}

bool Audio::IsPaused() { return Mixer::Get().Paused; }
void Audio::SetPaused(bool paused) { Mixer::Get().Paused = paused; }

std::vector<std::string> Audio::TakeStarted() {
    const auto started = std::exchange(Mixer::Get().Started, {});
    return {started.begin(), started.end()};
}

std::vector<float> Audio::RenderLoopback(int frames) {
    if (!Mixer::Get().Output) throw Error("Sound has no loopback output");
    return Mixer::Get().Output->Render(frames);
}

void Audio::Start(Output output) {
    if (output == Output::Silent) return;
    try {
        Mixer::Get().Output = std::make_unique<Speakers>(output);
    } catch (const Error& error) {
        Log::Warning("{}: the game runs silent", error.what());
    }
}

void Audio::Advance(float realDelta) { Mixer::Get().Advance(realDelta); }

}  // namespace engine
