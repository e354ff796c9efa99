#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

struct UniversalReward;

/// One line of the completion panel: a text or a picture.
class QwestCompleteLineContent : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ImageSample;
    engine::Ref<engine::ui::Text> TextSample;
};

/// Lists the reward of a quest or an achievement, and holds the game meanwhile. Its own node stays active.
class QwestCompletePanel : public engine::Component {
public:
    engine::Ref<engine::Node> MissionCompletePanel;
    engine::Ref<engine::ui::Group> CanvasGroup;  ///< The close button starts its fade.
    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::Node> ContentContainer;
    engine::Ref<engine::Node> LineWithTextSample;  ///< Templates with a `QwestCompleteLineContent`.
    engine::Ref<engine::Node> LineWithImageSample;

    /// Throws when the scene has none.
    static engine::Ref<QwestCompletePanel> Instance();

    void ShowCompletedQwestInfo(const std::string& header, const UniversalReward& reward);
    void AddTextInfo(std::string text, engine::Color color);
    void AddImageInfo(engine::SpritePtr sprite);
    /// Closes it once it has faded out.
    void HideQwestInfo();

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<QwestCompleteLineContent> CreateNewLine(engine::Ref<engine::Node> sample) const;
    void HoldGame();
    engine::Routine HideAfterFade();

    bool timeWasFreezed = false;  ///< It was this panel that paused the game.
    bool rewardShow = false;
};

}  // namespace game
