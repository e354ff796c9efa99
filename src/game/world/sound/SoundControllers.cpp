/*
 * Ties audio sources to the levels in SoundManager, and lets animation states set off one-shot
 * sounds at the place of the animated node. Volumes flow one way: a setter in SoundManager raises
 * an event, and each subscribed controller works out its source's volume anew.
 */
#include "game/world/sound/SoundControllers.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

void BaseSoundController::OnCreate() {
    const auto source = GetNode()->Get<AudioSource>();
    if (!source) return;
    // The event's level is scaled by the source's own share: a VolumeEffect of 0.5 at level 0.8
    // gives 0.4, and a music player at music level 0.5 ends at 0.2.
    const auto apply = [this, source](float level) {
        if (source)
            source->Volume = VolumeEffect * level * (IsMusicPlayer ? SoundManager::Instance().GetMusicValue() : 1);
    };
    SoundManager& levels = SoundManager::Instance();
    // The events speak only when a level is set, so the first volume has to be applied by hand.
    apply(levels.GetSoundValue());
    (IsInGameSound ? levels.GameSoundChanged : levels.SoundChanged).Subscribe(this, apply);
}

void LocalSoundManager::SetSoundVolume(float level) { SoundManager::Instance().SetSoundValue(level); }

void LocalSoundManager::SetMusicVolume(float level) { SoundManager::Instance().SetMusicValue(level); }

// Setting each level to its own value changes nothing stored, but raises the events that listeners
// wait for.
void LocalSoundManager::OnStart() {
    SetSoundVolume(SoundManager::Instance().GetSoundValue());
    SetMusicVolume(SoundManager::Instance().GetMusicValue());
}

void PlaySoundOnAnimation::OnStateEnter(Animator& animator, const StateInfo&) {
    if (const auto sounds = PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(animator.GetNode()->Position(), sound);
}

void PlaySoundTypeOnAnimation::OnStateEnter(Animator& animator, const StateInfo&) {
    if (const auto sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.GetNode()->Position(), soundType);
}

}  // namespace game
