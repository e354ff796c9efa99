#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class Achievement;

/// One achievement in the list, with its progress.
class AchievementPanelItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> AchievName;
    engine::Ref<engine::ui::Text> AchievDescription;
    engine::Ref<engine::ui::Image> AchievIcon;
    engine::Ref<engine::ui::Slider> StatusSlider;
    engine::Ref<engine::ui::Text> StatusText;
    engine::Ref<engine::Node> DoneContrainer;
    engine::Ref<engine::Node> NotDoneContainer;

    void Init(const Achievement& achievement);
};

/// Lists all achievements while it is shown.
class AchievmentPanel : public engine::Component {
public:
    engine::Ref<engine::Node> achievHolder;
    engine::Ref<engine::Node> AchievPanelItem;  ///< A template with an `AchievementPanelItem`.

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
