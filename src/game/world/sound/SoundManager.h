#pragma once

#include "engine/Forward.h"
#include "engine/math/Random.h"
#include "engine/scene/Event.h"

namespace game {

/// The player's sound and music levels, which are stored, and three mutes, which are not.
class SoundManager {
public:
    enum class SoundType { Sound, Music, GameSound };
    using ValueChanged = engine::Event<float>;

    /// Each announces its level, or 0 while it is muted.
    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;
    ValueChanged MusicChanged;

    SoundManager();
    static SoundManager& Instance();

    float GetSoundValue() const { return soundValue; }
    float GetMusicValue() const { return musicValue; }
    float GetValueByType(SoundType type) const { return type == SoundType::Music ? musicValue : soundValue; }
    void SetSoundValue(float value);
    void SetMusicValue(float value);
    void SetValueByType(float value, SoundType type);

    bool SoundMuted() const { return soundMuted; }
    bool GameSoundMuted() const { return gameSoundMuted; }
    bool MusicMuted() const { return musicMuted; }
    void SetSoundMuted(bool muted);
    void SetGameSoundMuted(bool muted);
    void SetMusicMuted(bool muted);

    /// The subscription ends with its owner.
    void AddValueChangeByType(SoundType type, engine::Ref<engine::Tracked> owner, ValueChanged::Callback listener);

    /// A one-shot at the stored level, whatever the mutes say.
    static void PlaySoundAtPosition(engine::AudioClipPtr clip, engine::Vec3 position,
                                    SoundType type = SoundType::Sound);

    /// For choices that are only heard, so that they leave the game's own stream alone.
    engine::RandomStream& Chance() { return chance; }

private:
    float soundValue;
    float musicValue;
    engine::RandomStream chance;
    bool soundMuted = false;
    bool gameSoundMuted = false;
    bool musicMuted = false;
};

}  // namespace game
