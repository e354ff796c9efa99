/*
 * Plays one-off sounds at places in the world, chosen by type, by name or given as a clip. All the
 * public calls end in PlaySound, which borrows a speaker from the pool, sets it up and has it
 * returned when the clip is over. Loudness is the game's sound level times Volume times the
 * sound's own volume.
 */
#include "game/world/sound/PointSoundManager.h"

#include <ranges>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "game/core/PoolManager.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

Ref<PointSoundManager> PointSoundManager::Instance() {
    // May be null after the logged error, so callers have to check.
    const auto manager = SceneInstance<PointSoundManager>::Get();
    if (!manager) Log::Error("PointSoundManager is no initialized");
    return manager;
}

void PointSoundManager::OnCreate() {
    if (!SceneInstance<PointSoundManager>::Get()) SceneInstance<PointSoundManager>::Set(this);
    SoundManager& levels = SoundManager::Instance();
    // Volume is read here and on level changes only; setting it later has no effect until the
    // level next changes.
    currentVolume = levels.GetSoundValue() * Volume;
    levels.GameSoundChanged.Subscribe(this, [this](float level) { currentVolume = level * Volume; });
}

void PointSoundManager::PlaySoundAtPoint(Vec3 position, TypeOfSound type) {
    std::vector<const AudioClipConfig*> choices;
    for (const AudioClipConfig& config : AudioClips) {
        if (config.type == type) choices.push_back(&config);
    }
    if (choices.empty()) return Log::Error("Wrong type");
    // Several configs may share a type, and one of them is picked at random.
    const AudioClipConfig& config = *SoundManager::Instance().Chance().Pick(choices);
    PlaySound(config.clip, position, config.volume, config.specificPointSound);
}

void PointSoundManager::PlaySoundAtPoint(Vec3 position, AudioClipPtr clip, float soundVolume) {
    PlaySound(std::move(clip), position, soundVolume, {});
}

void PointSoundManager::PlaySoundAtPoint(Vec3 position, const std::string& soundName) {
    // Searched from the end, so the last of several configs with the same name wins.
    for (const AudioClipConfig& config : std::views::reverse(AudioClips)) {
        if (config.name == soundName) return PlaySound(config.clip, position, config.volume, config.specificPointSound);
    }
    Log::Error("Wrong sound name");
}

void PointSoundManager::PlayCustomClipAtPoint(Vec3 position, AudioClipPtr clip, Ref<Node> prefab) {
    PlaySound(std::move(clip), position, 1, prefab);
}

void PointSoundManager::Play3DSoundOnPoint(Vec3 position, AudioClipPtr clip) {
    PlaySound(std::move(clip), position, 1, SamplePointSound3D);
}

void PointSoundManager::PlaySound(AudioClipPtr clip, Vec3 position, float volume, Ref<Node> prefab) {
    if (!clip) return;
    const auto pools = PoolManager::Instance();
    // Without a prefab of its own, a sound uses the common pointSound.
    const Ref<Node> speaker = pools->GetFromPool(prefab ? prefab : pointSound, position, Quat{});
    const auto source = speaker->Get<AudioSource>();
    source->Clip = clip;
    // With a level of 0.5, a Volume of 0.8 and a sound volume of 0.5 this is 0.2. It is fixed for
    // the whole clip, even if the level changes meanwhile.
    source->Volume = currentVolume * volume;
    source->Play();
    pools->ReturnToPoolWithDelay(speaker, clip->Length);
}

}  // namespace game
