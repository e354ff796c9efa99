#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class RadioManager;

/// Lets the credits rise and fade, over and over. It adds the names of all the game's music to them.
class CreditsManager : public engine::Component {
public:
    std::vector<std::string> CreditsLines;
    float ScrollSpeed = 1;                     ///< Canvas units for each physics step.
    engine::Ref<engine::ui::Rect> TextSample;  ///< A template with a text. Its height is the spacing of the lines.
    engine::Ref<engine::ui::Rect> StartTextPosition;  ///< Anchored like the sample.
    engine::Ref<engine::ui::Rect> EndTextPosition;
    engine::Ref<engine::Node> CreditsPanel;
    engine::Ref<RadioManager> RadioManagerPrefub;

    /// After the background music, whose clips it lists.
    int CallOrder() const override { return 10; }
    void OnCreate() override;
    void OnEnable() override;
    void OnStep() override;
    void OnDisable() override;

private:
    struct Line {
        engine::Ref<engine::ui::Rect> Rect;
        float CreationTime;
    };

    void AppendMusicNames();
    void CreateNextLine();
    bool HasRoomForLine() const;

    std::vector<Line> initedTexts;  ///< Oldest first.
    std::size_t currentLineIndex = 0;
    float textLifeTime = 0;
    float waitTimer = 0;
};

}  // namespace game
