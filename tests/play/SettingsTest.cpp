/*
 * These tests change the graphics settings by button and by key, on the pause panel and in the
 * menu, and check the picture, the figures shown and the stored values together. Graphics::Quality
 * and the main camera's FarClip tell whether a level has really been applied, and a restart tells
 * whether it was kept. The last test takes the window's focus away and gives it back, to see when
 * the pause panel opens.
 */
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "game/core/quality/QualityManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
using testing::Contains;

namespace {

class PlaySettings : public MenuTest {
public:
    /// What the window does when the player turns to another one, and back.
    void LoseFocus() {
        // Focus and pause change together before any frame runs, and two frames then let the game
        // respond.
        DeviceFeed::SetFocus(false);
        Platform::SetPaused(true);
        RunFrames(2);
    }
    void RegainFocus() {
        DeviceFeed::SetFocus(true);
        Platform::SetPaused(false);
        RunFrames(2);
    }
};

TEST_F(PlaySettings, TheGraphicsChosenOnThePausePanelShowAtOnceAndStayAfterARestart) {
    LaunchToCity();
    TapKey(Key::Escape);
    ASSERT_TRUE(Shown("PausePanel"));
    ASSERT_TRUE(Shown("HighButton"));
    EXPECT_TRUE(Shown("LowButton/On")) << "A new profile starts at the lowest level";
    Tap("UltraButton");
    RunFrames(3);
    EXPECT_EQ(Graphics::Quality(), 9) << "Applied while the game stands still";
    EXPECT_EQ(Camera::Main()->FarClip, 650);
    EXPECT_TRUE(Shown("UltraButton/On"));
    EXPECT_FALSE(Shown("LowButton/On"));
    Shot("pause-graphics");

    // With the pause panel open this key picks the middle level, whose view reaches 250 where the
    // highest reached 650.
    TapKey(Key::Digit2);
    RunFrames(3);
    EXPECT_EQ(Camera::Main()->FarClip, 250);
    Tap("ResumeButton");
    RunFor(1s);
    EXPECT_GT(Time::Scale(), 0);
    EXPECT_EQ(Camera::Main()->FarClip, 250);
    EXPECT_FALSE(Shown("MidButton")) << "The digits go back to the powers";

    Restart();
    LaunchToCity();
    // Quality 7 and a reach of 250 belong to the level picked last, so the earlier choice must not
    // come back.
    EXPECT_EQ(Graphics::Quality(), 7);
    EXPECT_EQ(Camera::Main()->FarClip, 250);
}

TEST_F(PlaySettings, TheSettingsShowTheDistanceAndTheTrafficAsFigures) {
    LaunchToMenu();
    Tap("SettingsButton");
    EXPECT_THAT(ShownTexts(), Contains("50 m")) << "The lowest level's distance lies below the slider";
    EXPECT_THAT(ShownTexts(), Contains("3")) << "The lowest level holds the traffic at its least";
    EXPECT_TRUE(ShowsText("Low graphics keeps it at 3"));
    // At the lowest level this key must change neither the figure shown, 3, nor the stored count,
    // 5.
    TapKey(Key::Digit8);
    RunFrames(1);
    EXPECT_THAT(ShownTexts(), Contains("3")) << "and the slider takes no change meanwhile";
    EXPECT_EQ(QualityManager::CountVehicles(), 5) << "The player's own setting is kept";
    Shot("settings-traffic-at-low");
    Tap("HighButton");
    RunFrames(3);
    EXPECT_THAT(ShownTexts(), Contains("450 m"));
    EXPECT_THAT(ShownTexts(), Contains("5")) << "It comes back with another level";
    EXPECT_FALSE(ShowsText("Low graphics keeps it at 3"));
    TapKey(Key::Digit6);
    RunFrames(1);
    EXPECT_THAT(ShownTexts(), Contains("500 m"));
    EXPECT_EQ(Camera::Main()->FarClip, 500);
    // Two presses raise the stored count from 5 to 7, which also proves that the press at the
    // lowest level added nothing.
    TapKey(Key::Digit8);
    TapKey(Key::Digit8);
    RunFrames(1);
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
    EXPECT_THAT(ShownTexts(), Contains("7"));
    Shot("settings-figures");
}

TEST_F(PlaySettings, TurningToAnotherWindowPausesPlayAndComingBackLeavesTheChoiceToThePlayer) {
    LaunchToCity();
    LoseFocus();
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::Scale(), 0);
    RegainFocus();
    EXPECT_TRUE(Shown("PausePanel")) << "Play waits for the player";
    Tap("ResumeButton");
    EXPECT_GT(Time::Scale(), 0);

    // Where play already stands still, the open panel stays.
    Tap("ShopButton");
    // The shop has already stopped time, which is the condition for the pause panel to stay away.
    ASSERT_EQ(Time::Scale(), 0);
    LoseFocus();
    RegainFocus();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("CloseShopButton"));
}

}  // namespace
