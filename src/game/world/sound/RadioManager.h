#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// The car radio. It borrows the background music's source, and its stations seem to play on while unheard.
class RadioManager : public engine::Component {
public:
    struct RadioStation {
        std::string Name{};
        engine::SpritePtr LogoSprite{};
        std::vector<engine::AudioClipPtr> AudioClips{};

        int CurrentClipIndex = 0;
        bool StationEnabled = false;  ///< It has been heard before.
        float LastTime = 0;           ///< The game time at which it was left.
        float LastClipTime = 0;       ///< Seconds into the clip at that time.
    };

    engine::Ref<engine::Node> RadioPanel;
    engine::Ref<engine::ui::Image> RadioLogoImage;
    engine::Ref<engine::ui::Text> RadioNameText;
    std::vector<RadioStation> RadioStations;

    bool BlockRadio = false;  ///< Set while the music of a timed quest plays.

    /// Empty when the scene has none.
    static engine::Ref<RadioManager> Instance();

    bool IsPlaying() const { return isPlay; }
    /// Tunes in to a random station.
    void EnableRadio();
    void DisableRadio();
    void NextStation() { ChangeStation(1); }
    void PrevStation() { ChangeStation(-1); }

    void OnCreate() override;
    void OnFrame() override;
    void OnStep() override;

private:
    void ChangeStation(int direction);
    void EnableStation(RadioStation& station);
    void PlayClip(const RadioStation& station, float offset);

    engine::Ref<engine::AudioSource> audioSource;
    int currentRadioIndex = 0;
    bool isPlay = false;
    float prevRadioInput = 0;
};

}  // namespace game
