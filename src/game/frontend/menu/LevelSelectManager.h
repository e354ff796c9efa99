#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/frontend/menu/LevelsProfile.h"

namespace game {

class MenuPanelManager;

/// One level in the list, with the stars won in it.
class LevelButtonController : public engine::Component {
public:
    using LevelSelected = std::function<void(int level)>;

    std::vector<engine::Ref<engine::Node>> Stars;
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::Node> LockImage;  ///< Optional; shown while the level is not open.

    void Init(LevelSelected callback, LevelInfo info, int number);
    /// The button's action.
    void SelectLevel() { levelSelected(level); }

private:
    LevelSelected levelSelected;
    int level = 0;
};

/// Fills its node with a button for each level.
class LevelSelectManager : public engine::Component {
public:
    engine::Ref<game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LoadingPanel;
    engine::Ref<LevelButtonController> LevelButtonPrefab;
    int LevelsCount = 0;

    engine::Event<int> LevelChosen;  ///< Before the load begins.

    void SelectLevel(int level);

    void OnCreate() override;
};

/// The stars on the win panel.
class WinnerStarsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> Stars;

    void SetStarts(int count);

    void OnCreate() override { SetStarts(0); }
};

}  // namespace game
