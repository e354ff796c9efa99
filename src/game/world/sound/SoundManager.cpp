/*
 * Holds the sound and music levels, read from the profile at construction, and tells listeners
 * when they are set. A setter raises its events with the level or 0, then keeps the value and
 * writes it to the profile. The mutes work through the same setters, so a change of mute reaches
 * listeners by the same path as a change of level.
 */
#include "game/world/sound/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

SoundManager::SoundManager()
    : soundValue(BaseProfile::SoundVolume()), musicValue(BaseProfile::MusicVolume()), chance(WallClock::Now()) {}

SoundManager& SoundManager::Instance() { return ProcessState<SoundManager>(); }

void SoundManager::SetSoundValue(float value) {
    // Listeners run before soundValue changes, so they must use the level they are handed:
    // GetSoundValue still gives the old one here.
    SoundChanged.Raise(soundMuted ? 0 : value);
    GameSoundChanged.Raise(gameSoundMuted ? 0 : value);
    soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.Raise(musicMuted ? 0 : value);
    musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music) {
        SetMusicValue(value);
    } else {
        SetSoundValue(value);
    }
}

void SoundManager::SetSoundMuted(bool muted) {
    soundMuted = muted;
    // Sends the unchanged level round again. With 0.7 stored, muting announces 0 and keeps 0.7, so
    // unmuting brings 0.7 back.
    SetSoundValue(soundValue);
}

void SoundManager::SetGameSoundMuted(bool muted) {
    gameSoundMuted = muted;
    SetSoundValue(soundValue);
}

void SoundManager::SetMusicMuted(bool muted) {
    musicMuted = muted;
    SetMusicValue(musicValue);
}

void SoundManager::AddValueChangeByType(SoundType type, Ref<Tracked> owner, ValueChanged::Callback listener) {
    switch (type) {
        case SoundType::Sound: return SoundChanged.Subscribe(owner, std::move(listener));
        case SoundType::Music: return MusicChanged.Subscribe(owner, std::move(listener));
        case SoundType::GameSound: return GameSoundChanged.Subscribe(owner, std::move(listener));
    }
}

void SoundManager::PlaySoundAtPosition(AudioClipPtr clip, Vec3 position, SoundType type) {
    if (clip) Audio::PlayAtPoint(std::move(clip), position, Instance().GetValueByType(type));
}

}  // namespace game
