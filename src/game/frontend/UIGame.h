#pragma once

#include <chrono>

#include "engine/platform/Devices.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

class MenuPanelManager;

/// The root of the in-game display: pause, the end of a level, and the way back to the menu.
class UIGame : public engine::Component {
public:
    engine::Key ScreenshotKey = engine::Key::Keypad0;
    engine::Key PauseKey = engine::Key::KeypadPeriod;  ///< Freezes and frees time in a development build.
    bool HDScreenshots = false;
    engine::Ref<MenuPanelManager> PanelManager;
    engine::Ref<engine::Animator> PausePanel;
    engine::Ref<engine::Animator> LoosePanel;
    engine::Ref<engine::Animator> WinPanel;
    engine::Ref<engine::Node> WaitingPanel;       ///< Shown just before an interstitial.
    engine::Ref<engine::ui::Button> PauseButton;  ///< Pressed for the player when the window loses focus.
    // These four are optional.
    engine::Ref<engine::ui::Text> Timer;
    engine::Ref<engine::ui::Text> Score;
    engine::Ref<engine::ui::Slider> ProgeressBar;
    engine::Ref<engine::ui::Slider> HpBar;

    // The moments at which others save.
    engine::Event<> OnPausePanelOpen;
    engine::Event<> OnExitInMenu;

    /// Empty in the menu.
    static engine::Ref<UIGame> Instance();
    static bool IsCompleted() { return Instance() && Instance()->completed; }

    void Pause();
    void Resume();
    /// Asks first.
    void ExitInMenu();

    /// Ends the level, once. A win is recorded and opens the next level.
    void Complete(bool won, int starsCount);
    void Win();
    void Loose() { Complete(false, 0); }

    void SetProgress(float value);
    void SetHP(float value);
    void SetTime(std::chrono::milliseconds time);
    void SetScore(int score);

    int CallOrder() const override { return -200; }
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    bool completed = false;
};

}  // namespace game
