#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// The one music player of the whole run: the menu's playlist and the music of timed quests. Its node has the source.
class BackgroundMusic : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> Clips;  ///< The menu's playlist.
    engine::AudioClipPtr TimeQuestClip;
    float MusicVolumeFactor = 0.5f;

    /// Empty until a scene has brought one.
    static engine::Ref<BackgroundMusic> Instance();

    engine::Ref<engine::AudioSource> GetAudioSource() const;
    /// Silences and blocks the radio until `StopTimeQuestClip`.
    void PlayTimeQuestClip();
    void StopTimeQuestClip();
    /// A random clip of the playlist other than the last one.
    void PlayOther();

    void OnCreate() override;
    void OnStep() override;

private:
    void OnSceneLoaded();

    bool playClips = false;
};

}  // namespace game
