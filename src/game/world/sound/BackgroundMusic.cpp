/*
 * Runs one audio source that survives scene loads. In the menu OnStep starts another clip whenever
 * the source falls silent; a timed quest takes over the same source with a looping clip and blocks
 * the radio until it stops. Every scene load stops the source and decides anew whether the
 * playlist is due.
 */
#include "game/world/sound/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/sound/RadioManager.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {

bool HeroSitsByARadio() {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle || !interactions->LastDrivableVehicle) return false;
    const auto details = interactions->LastDrivableVehicle->VehicleSpecificPrefab;
    return details && details->HasRadio;
}

bool PlaylistIsDue() {
    // Looked up only on creation and on scene loads, so a value stored in between takes effect
    // with the next load.
    return Scenes::CurrentName() == "Menu" && BaseProfile::ResolveValue("PerformanceDetected", false);
}

}  // namespace

Ref<BackgroundMusic> BackgroundMusic::Instance() { return SceneInstance<BackgroundMusic>::Get(); }

Ref<AudioSource> BackgroundMusic::GetAudioSource() const { return GetNode()->Get<AudioSource>(); }

void BackgroundMusic::OnCreate() {
    // A later scene's copy removes itself before it subscribes to anything, and the first one
    // plays on.
    if (Instance()) return Destroy(GetNode());
    SceneInstance<BackgroundMusic>::Set(this);
    Scenes::KeepAcrossLoads(GetNode());
    Scenes::Loaded().Subscribe(this, &BackgroundMusic::OnSceneLoaded);
    playClips = PlaylistIsDue();

    SoundManager& levels = SoundManager::Instance();
    GetAudioSource()->Volume = levels.GetMusicValue();
    levels.MusicChanged.Subscribe(this, [this](float level) { GetAudioSource()->Volume = MusicVolumeFactor * level; });
}

void BackgroundMusic::OnSceneLoaded() {
    playClips = PlaylistIsDue();
    GetAudioSource()->Stop();
    // A looping source would never fall silent, and OnStep would not get to the next clip.
    GetAudioSource()->Loops = false;
}

void BackgroundMusic::OnStep() {
    if (playClips && !GetAudioSource()->IsPlaying()) PlayOther();
}

void BackgroundMusic::PlayOther() {
    if (Clips.empty()) return;
    const auto source = GetAudioSource();
    std::size_t index = SoundManager::Instance().Chance().Int(0, int(Clips.size()));
    // If 2 is drawn from 3 clips and was the last one played, index 0 follows. A single clip
    // simply repeats.
    if (Clips[index] == source->Clip) index = (index + 1) % Clips.size();
    source->Clip = Clips[index];
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (const auto radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    const auto source = GetAudioSource();
    source->Loops = true;
    // A second call while the clip sounds leaves it running instead of starting it over.
    if (source->IsPlaying() && source->Clip == TimeQuestClip) return;
    source->Clip = TimeQuestClip;
    source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    GetAudioSource()->Stop();
    GetAudioSource()->Loops = false;
    const auto radio = RadioManager::Instance();
    if (!radio) return;
    // Lifted before EnableRadio, and also when the hero is on foot, so that the radio is free for
    // his next vehicle.
    radio->BlockRadio = false;
    if (HeroSitsByARadio()) radio->EnableRadio();
}

}  // namespace game
