/*
 * Plays car radio stations through an audio source taken from the background music when the radio
 * is turned on. While it plays, frames read the Radio axis to change station, and steps start
 * another clip once the source falls silent. Each station carries its own clip index and the times
 * at which it was left: ChangeStation writes them and EnableStation reads them to work out where
 * to join. The methods that touch the source check isPlay first or are reached from one that did,
 * because the source is not set before EnableRadio.
 */
#include "game/world/sound/RadioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/InGameLogManager.h"
#include "game/input/Controls.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float ClipOffset = 1.5f;  // A clip is never joined in its last so many seconds.

RandomStream& Chance() { return SoundManager::Instance().Chance(); }

// Steps 1 to count - 1 places round the list, so with two or more clips the same one can't come
// twice running: with 4 clips, index 2 and a step of 3 give 5 % 4 = 1. The list must not be empty.
void ChooseOtherClip(RadioManager::RadioStation& station) {
    const int count = int(station.AudioClips.size());
    station.CurrentClipIndex = (station.CurrentClipIndex + Chance().Int(1, count)) % count;
}

float CurrentClipLength(const RadioManager::RadioStation& station) {
    return station.AudioClips.at(station.CurrentClipIndex)->Length;
}

}  // namespace

Ref<RadioManager> RadioManager::Instance() { return SceneInstance<RadioManager>::Get(); }

void RadioManager::OnCreate() { SceneInstance<RadioManager>::Set(this); }

void RadioManager::EnableRadio() {
    const auto music = BackgroundMusic::Instance();
    if (BlockRadio || RadioStations.empty() || !music) return;
    RadioPanel->SetActive(true);
    isPlay = true;
    audioSource = music->GetAudioSource();
    currentRadioIndex = Chance().Int(0, int(RadioStations.size()));
    EnableStation(RadioStations[currentRadioIndex]);
}

void RadioManager::DisableRadio() {
    if (!std::exchange(isPlay, false)) return;
    RadioPanel->SetActive(false);
    audioSource->Stop();
}

void RadioManager::ChangeStation(int direction) {
    if (!isPlay) return;
    RadioStation& left = RadioStations[currentRadioIndex];
    // The place is noted before the index moves on, while the source still plays this station's
    // clip.
    left.LastTime = Time::OfLastStep();
    left.LastClipTime = audioSource->Position();
    const int count = int(RadioStations.size());
    // Adding count keeps a step back from the first station out of the negative: with 5 stations,
    // (0 - 1 + 5) % 5 = 4.
    currentRadioIndex = (currentRadioIndex + direction + count) % count;
    EnableStation(RadioStations[currentRadioIndex]);
}

void RadioManager::EnableStation(RadioStation& station) {
    RadioLogoImage->Picture = station.LogoSprite;
    RadioNameText->Content = station.Name;
    InGameLogManager::Announce(MessageType::RadioName, station.Name);
    if (station.AudioClips.empty()) return audioSource->Stop();

    // Left 30 s into a clip at game time 100 and tuned in again at 150, the station has reached 80
    // s. A clip of 60 s is over by then, so another is chosen.
    const float reached = station.LastClipTime + Time::OfLastStep() - station.LastTime;
    const bool stillOn = reached + ClipOffset < CurrentClipLength(station);
    if (!stillOn || !station.StationEnabled) ChooseOtherClip(station);
    // Measured after the choice, since the new clip may be shorter than the one before.
    const float latest = std::max(0.0f, CurrentClipLength(station) - ClipOffset);
    PlayClip(station, stillOn && reached != 0 ? Clamp(reached, 0, latest) : Chance().Float(0, latest));
    station.StationEnabled = true;
}

void RadioManager::PlayClip(const RadioStation& station, float offset) {
    audioSource->Stop();
    audioSource->Clip = station.AudioClips[station.CurrentClipIndex];
    audioSource->SetPosition(offset);
    audioSource->Play();
}

void RadioManager::OnFrame() {
    if (!isPlay) return;
    const float input = Controls::GetAxis("Radio");
    // The change comes when the axis returns to zero, so a long press moves by one station.
    if (input == 0 && prevRadioInput != 0) ChangeStation(prevRadioInput > 0 ? 1 : -1);
    prevRadioInput = input;
}

void RadioManager::OnStep() {
    if (!isPlay || audioSource->IsPlaying()) return;
    RadioStation& station = RadioStations[currentRadioIndex];
    if (station.AudioClips.empty()) return;
    ChooseOtherClip(station);
    PlayClip(station, 0);
}

}  // namespace game
