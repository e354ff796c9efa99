#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

class LoadSceneController;
class MenuPanelManager;

/// What the menu needs in order to start a run.
struct UIElementsForStartingGame {
    engine::Ref<engine::Node> Background;  ///< Hidden as play starts.
    engine::Ref<game::LoadSceneController> LoadSceneController;
    engine::Ref<game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LoadingPanelAnimator;

    /// Clears the last run and loads the game.
    void StartRun() const;
};

/// Starts a run, or on the very first start offers the training.
class StartGameButton : public engine::Component, public UIElementsForStartingGame {
public:
    engine::Ref<engine::Animator> TrainingPanelAnimator;

    void OnClick();
};

/// The choice of hero before an arena match.
class HeroChangePanel : public engine::Component {
public:
    struct Hero {
        engine::Ref<engine::ui::Image> HeroBackground;
        engine::Ref<engine::ui::Image> LockImage;
        int LevelForUnlock = 0;
        bool Locked = false;
    };

    std::vector<Hero> Heroes;
    engine::Color UnselectedColor;
    engine::Color SelectedColor;
    engine::Color LockColor;
    UIElementsForStartingGame ElementsForStartingGame;

    void RefreshLockHeroes();
    void SelectHero(int index);
    void StartGame();

    void OnEnable() override;

private:
    int selectedHeroIndex = 0;
};

/// Readies the menu as its scene loads: time runs, and after a level the level list comes first.
class MenuPreSetter : public engine::Component {
public:
    engine::Ref<game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LevelsPanel;

    void OnCreate() override;
};

}  // namespace game
