/*
 * Turns calls on a source into changes to the mixer's shared list of voices, where a source has at
 * most one main voice beside its one-shots. Voices refer back to their source and are found by
 * that reference. The source itself holds a start position, which counts only while it has no main
 * voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/base/OrderedMap.h"

namespace engine {
namespace {

void SetPaused(const AudioSource& source, bool paused) {
    for (Mixer::Voice& voice : Mixer::Get().Voices) {
        if (voice.Source.Get() == &source) voice.Paused = paused;
    }
}

}  // namespace

void AudioSource::Play() { PlayAt(0); }

void AudioSource::PlayAt(double audioTime) {
    // Comes before the check for a clip, so a source without one still falls silent; its one-shots
    // play on.
    Mixer::Get().Stop(*this, false);
    if (!Clip || !IsLive()) return;
    // The exchange uses the position up: set to 2 while stopped, one start begins at 2 and the
    // next at 0.
    Mixer::Get().Add(
        {.Clip = Clip, .Source = this, .StartsAt = audioTime, .Position = std::exchange(startPosition, 0)});
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (clip && IsLive()) Mixer::Get().Add({.Clip = clip, .Source = this, .OneShot = true, .Volume = volumeScale});
}

void AudioSource::Stop() { Mixer::Get().Stop(*this, true); }
void AudioSource::Pause() { SetPaused(*this, true); }
void AudioSource::Resume() { SetPaused(*this, false); }

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(Mixer::Get().Voices,
                               [&](const Mixer::Voice& voice) { return voice.Source.Get() == this && !voice.Paused; });
}

float AudioSource::Position() const {
    const Mixer::Voice* voice = Mixer::Get().MainVoice(*this);
    return voice ? static_cast<float>(voice->Position) : startPosition;
}

void AudioSource::SetPosition(float seconds) {
    seconds = seconds > 0 ? seconds : 0;
    if (Mixer::Voice* voice = Mixer::Get().MainVoice(*this)) {
        voice->Position = seconds;
        // Placing a channel does not seek, so the voice gives its channel up and a later advance
        // starts one at the new position.
        Mixer::Get().Silence(*voice);
    } else {
        startPosition = seconds;
    }
}

int AudioSource::SamplePosition() const { return Clip ? RoundToInt(Position() * float(Clip->SampleRate)) : 0; }

void AudioSource::SetSamplePosition(int sample) {
    if (Clip) SetPosition(float(sample) / float(Clip->SampleRate));
}

void AudioSource::OnEnable() {
    if (PlaysOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioListener::OnEnable() { Mixer::Get().Listeners.emplace_back(this); }
void AudioListener::OnDisable() { RemoveFirst(Mixer::Get().Listeners, this); }

}  // namespace engine
