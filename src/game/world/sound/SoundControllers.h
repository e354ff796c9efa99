#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/scene/Component.h"
#include "game/world/sound/PointSoundManager.h"

namespace game {

/// Keeps the audio source on its node at the player's sound level.
class BaseSoundController : public engine::Component {
public:
    float VolumeEffect = 1;
    bool IsInGameSound = false;  ///< It falls silent with the game's sounds, as in pause.
    bool IsMusicPlayer = false;  ///< The music level counts too.

    void OnCreate() override;
};

/// What a scene's volume sliders are bound to. At its start all sound players hear the stored levels.
class LocalSoundManager : public engine::Component {
public:
    void SetSoundVolume(float level);
    void SetMusicVolume(float level);

    void OnStart() override;
};

class PlaySoundOnAnimation : public engine::StateBehaviour {
public:
    explicit PlaySoundOnAnimation(engine::AudioClipPtr sound) : sound(std::move(sound)) {}

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;

private:
    engine::AudioClipPtr sound;
};

class PlaySoundTypeOnAnimation : public engine::StateBehaviour {
public:
    explicit PlaySoundTypeOnAnimation(TypeOfSound soundType) : soundType(soundType) {}

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;

private:
    TypeOfSound soundType;
};

}  // namespace game
