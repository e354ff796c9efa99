/*
 * Runs the in-game display: it passes pause and resume on to GameplayUtils, updates the optional
 * readouts and closes a level. Win and Loose both end in Complete, which stops the game, opens the
 * matching panel and, for a win, stores the result through LevelsProfile. The completed flag lets
 * this happen once per instance and also keeps a loss of focus from pressing the pause button
 * afterwards.
 */
#include "game/frontend/UIGame.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/GameplayUtils.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/menu/LevelSelectManager.h"

using namespace engine;

namespace game {

namespace {
constexpr int StarsForAWin = 2;
constexpr float ExitPause = 0.5f;  // Seconds.

void RecordWin(int level, int stars) {
    LevelInfo record = LevelsProfile::GetLevelInfo(level);
    // Only a better result is stored: a win with 2 stars leaves an earlier 3 in place.
    if (stars > record.StarsCount) {
        record.StarsCount = stars;
        LevelsProfile::SetLevelInfo(level, record);
    }
    // The next level is written only while it is locked, since writing a fresh record over an open
    // one would wipe its stars.
    if (!LevelsProfile::GetLevelInfo(level + 1).IsAvailable)
        LevelsProfile::SetLevelInfo(level + 1, {.IsAvailable = true});
}
}  // namespace

Ref<UIGame> UIGame::Instance() { return SceneInstance<UIGame>::Get(); }

void UIGame::OnCreate() {
    // The previous scene may have left the game paused, as Complete does, so each new display
    // starts by resuming.
    GameplayUtils::ResumeGame();
    SceneInstance<UIGame>::Set(this);
}

void UIGame::OnFrame() {
    if (Devices::WentDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
    // Changes the time scale directly, without the pause panel or its event.
    if (Devices::WentDown(PauseKey) && Platform::Device().DevelopmentBuild)
        Time::SetScale(GameplayUtils::OnPause() ? 1 : 0);
}

// A player who turns to another window finds the game waiting for him, as the pause key would have left it.
void UIGame::OnAppPause(bool paused) {
    if (paused && PauseButton && !completed && !GameplayUtils::OnPause()) PauseButton->Click();
}

void UIGame::Pause() {
    OnPausePanelOpen.Raise();
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
    // Also lifts a pause held for an ad, which would otherwise keep time at zero.
    AdsManager::PauseByAds(false);
}

void UIGame::ExitInMenu() {
    UniversalYesNoPanel::Instance()->DisplayOffer("Exit game", "Are you sure?", [this] {
        // Raised before the scene changes, so that listeners can still save from the running
        // level.
        OnExitInMenu.Raise();
        Platform::Block(ExitPause);
        Scenes::Load("Menu");
    });
}

void UIGame::Win() { Complete(true, StarsForAWin); }

void UIGame::Complete(bool won, int starsCount) {
    // The first outcome stands: a Loose that follows a Win is ignored.
    if (std::exchange(completed, true)) return;
    GameplayUtils::PauseGame();
    const auto panel = won ? WinPanel : LoosePanel;
    PanelManager->OpenPanel(panel);
    if (const auto jingle = panel->GetNode()->Get<AudioSource>()) jingle->Play();
    // A loss ends here, with no stars and nothing recorded.
    if (!won) return;
    if (const auto stars = panel->GetNode()->Get<WinnerStarsController>()) stars->SetStarts(starsCount);
    RecordWin(MApplication::Instance().CurrentLevel, starsCount);
}

void UIGame::SetProgress(float value) {
    if (ProgeressBar) ProgeressBar->SetValue(value);
}

void UIGame::SetHP(float value) {
    if (HpBar) HpBar->SetValue(value);
}

void UIGame::SetTime(std::chrono::milliseconds time) {
    const std::chrono::hh_mm_ss clock(time);
    if (Timer)
        Timer->Content = fmt::format("{:02}:{:02}.{}", clock.minutes().count(), clock.seconds().count(),
                                     clock.subseconds().count() / 100);
}

void UIGame::SetScore(int score) {
    if (Score) Score->Content = std::to_string(score);
}

}  // namespace game
