/*
 * Opens the menu's pages and the training room by taps and keys, and checks what they show, what
 * they play and what they remember. Tests of stored settings change something, restart, and look
 * again, so that only what was saved can pass. The layout tests compare screen rectangles of
 * frames, cards, captions and key caps, and the last test goes through the panels of both menu and
 * city by their keys, shutting each before it opens the next.
 */
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/world/cutscenes/CreditsManager.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/SoundManager.h"
#include "game/world/training/TrainingBase.h"
#include "game/world/training/TrainingManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayMenuPages : public MenuTest {};

TEST_F(PlayMenuPages, ThePlaylistBelongsToTheMenuAndTheSoundLevelOutlastsARestart) {
    LaunchToMenu();
    // Held across the change of scene on purpose: the player must still exist in the game, only
    // silent.
    const auto music = BackgroundMusic::Instance();
    EXPECT_TRUE(music->GetAudioSource()->IsPlaying());
    EXPECT_THAT(music->Clips, testing::Contains(music->GetAudioSource()->Clip));
    Tap("SettingsButton");
    Tap("SoundSlider");  // In its middle.
    LoadScene("Game");
    RunFor(0.3s);
    EXPECT_FALSE(music->GetAudioSource()->IsPlaying());

    Restart();
    // The tap in the middle of the slider gives one half, with a little room for where the finger
    // lands. The music level was not touched and stays full.
    EXPECT_NEAR(SoundManager::Instance().GetSoundValue(), 0.5f, 0.02f);
    EXPECT_EQ(SoundManager::Instance().GetMusicValue(), 1);
}

TEST_F(PlayMenuPages, TheCreditsRiseFadeNameTheMusicAndRepeat) {
    LaunchToMenu();
    Tap("CreditsButton");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("CAPESIDE") && Scenes::Find<CreditsManager>(); }, 1s));
    const auto credits = Scenes::Find<CreditsManager>();
    // Finds the label that shows this text now, or null. Labels come and go as the credits roll,
    // so it searches anew at each call.
    const auto line = [&](const std::string& text) -> Ref<ui::Text> {
        for (const auto& label : credits->CreditsPanel->GetAllInChildren<ui::Text>()) {
            if (label->Content == text) return label;
        }
        return {};
    };
    const auto title = line("CAPESIDE");
    ASSERT_TRUE(title);
    const float startHeight = title->GetNode()->Position().y;
    // Stops when the title is almost faded but still there, because its height must be read before
    // the label is removed, which the second wait then expects.
    ASSERT_TRUE(RunUntil([&] { return title->Tint.A < 0.12f; }, 30s));
    EXPECT_GT(title->GetNode()->Position().y, startHeight);
    EXPECT_TRUE(RunUntil([&] { return !title; }, 1s));

    EXPECT_THAT(credits->CreditsLines, testing::Contains("Used music:"));
    for (const auto& clip : BackgroundMusic::Instance()->Clips) {
        EXPECT_THAT(credits->CreditsLines, testing::Contains(clip->Name));
    }
    // The last entry but one: in a list of ten lines, index 8.
    const std::string lastClip = credits->CreditsLines.rbegin()[1];
    ASSERT_TRUE(RunUntil([&] { return bool(line(lastClip)); }, 60s));
    // With the check after it, this sets when the credits repeat: the title must be absent three
    // seconds after the last clip's name appears, and back within three more.
    RunFor(3s);
    EXPECT_FALSE(line("CAPESIDE"));
    EXPECT_TRUE(RunUntil([&] { return bool(line("CAPESIDE")); }, 3s));
}

TEST_F(PlayMenuPages, SkippedTrainingByItsKeyStaysOffUntilTheSettingBringsAllOfItBack) {
    // Loads the training room afresh and tells whether the first lesson appears within two
    // seconds.
    const auto firstLessonComes = [&] {
        LoadScene("TrainingRoom");
        return RunUntil([&] { return ShowsText("This is your health."); }, 2s);
    };
    ASSERT_TRUE(firstLessonComes());
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty());
    TapKey(Key::Escape);
    Restart();
    LoadScene("TrainingRoom");
    // Waits longer than the two seconds in which the first lesson had to come, so that its absence
    // is not mere lateness.
    EXPECT_FALSE(RunUntil([] { return bool(TrainingManager::Instance()->CurrentTraining()); }, 2.5s));

    Restart();
    LaunchToMenu();
    Tap("SettingsButton");
    Tap("TrainingToggle");
    EXPECT_TRUE(firstLessonComes());
}

/// Where the letters of a caption lie, as it is centred in its rectangle.
Rect2 LettersOf(Ref<Node> caption) {
    const auto text = caption->Get<ui::Text>();
    const Rect2 box = caption->Get<ui::Rect>()->ScreenRect();
    // The preferred width is scaled from canvas units to screen pixels and held to the box. A text
    // 80 wide at scale 1.5 takes 120 pixels; in a box from 100 to 300 its letters run from 140 to
    // 260.
    const float width =
        std::min(text->PreferredSize().x * caption->GetInParents<ui::Canvas>()->ScaleFactor(), box.Size.x);
    return {{box.Center().x - width / 2, box.Min.y}, {width, box.Size.y}};
}

// The frame that blinks round a lesson's control goes round the cap that names its key as well, not over it, the card
// leaves both in sight, and the lesson's own buttons keep their captions clear of their caps, which grow on a small
// screen.
TEST_F(PlayMenuPages, EachLessonLeavesTheKeysItNamesInSight) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(800, 600)}) {
        Restart();
        TrainingManager::ClearCompletedTrainingsInfo();  // Each size takes the lessons afresh.
        // Set after the restart and before the room loads, so that the lessons are laid out for
        // this size.
        Platform::Device().ScreenSize = screen;
        LoadScene("TrainingRoom");
        int capped = 0;
        for (int lesson = 0; lesson < 8; ++lesson) {
            // Fewer than eight lessons are fine: the loop ends when no other comes within three
            // seconds.
            if (!RunUntil([] { return bool(TrainingManager::Instance()->CurrentTraining()); }, 3s)) break;
            const Ref<Node> control = TrainingManager::Instance()->CurrentTraining()->ObjectForActive;
            const Ref<Node> cap = control->Find("KeyCap");
            const Rect2 frame = Shown("TrainingPanel/Outline")->Get<ui::Rect>()->ScreenRect();
            if (cap && cap->ActiveInScene()) {
                ++capped;
                const Rect2 key = cap->Get<ui::Rect>()->ScreenRect();
                // The overlap equals the cap only if the cap lies wholly inside the frame. A cap
                // from 10 to 40 in a frame ending at 30 would leave 10 to 30 and fail.
                EXPECT_EQ(frame.Intersection(key), key) << control->Name() << " at " << screen.x;
            }
            const Rect2 card = Shown("TrainingPanel/Card")->Get<ui::Rect>()->ScreenRect();
            EXPECT_FALSE(card.Overlaps(frame)) << "The card stands clear of " << control->Name() << " at " << screen.x;
            for (const char* button : {"SkipTrainingButton", "NextTrainingButton"}) {
                const Rect2 key = Shown(std::string(button) + "/KeyCap")->Get<ui::Rect>()->ScreenRect();
                const Rect2 letters = LettersOf(Shown(std::string(button) + "/Caption"));
                // Only the width of the overlap counts, and half a pixel of it is let pass.
                EXPECT_LE(letters.Intersection(key).Size.x, 0.5f) << button << " at " << screen.x;
            }
            if (lesson == 1) Shot(fmt::format("lesson-{}x{}", screen.x, screen.y));
            TapKey(Key::Enter);
        }
        // Keeps the test from passing on lessons that never came or showed no caps.
        EXPECT_GE(capped, 3) << screen.x;
    }
}

}  // namespace

TEST_F(PlayMenuPages, EveryPanelOpensByItsKeyAndShowsTheKeysOfItsControls) {
    LaunchToMenu();
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty()) << "the main menu";
    Shot("keys-menu");
    // The first entry spells out its pair type, which lets the others be plain braces.
    for (const auto& [key, page] : {std::pair{Key::L, "LevelPanel"},
                                    {Key::A, "HeroPanel"},
                                    {Key::S, "SettingsPanel"},
                                    {Key::C, "CreditsPanel"}}) {
        TapKey(key);
        RunFor(0.5s);
        ASSERT_TRUE(Shown(page)) << page;
        // A shut level takes no key: its lock says what opens it.
        EXPECT_THAT(ControlsWithoutKeys([](Ref<Node> control) {
                        const auto button = control->Get<ui::Button>();
                        return button && !button->IsUsable();
                    }),
                    testing::IsEmpty())
            << page;
        Shot(std::string("keys-") + page);
        if (key == Key::L) {
            EXPECT_TRUE(Shown("Levels/LevelButton(Clone)/KeyCap"));
        }
        // Each panel is shut before the next key, which is meant for the main menu.
        TapKey(Key::Escape);
        RunFor(0.5s);
    }

    TapKey(Key::Enter);
    ArriveInGame();
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty()) << "the city display";
    for (const auto& [key, screen] : {std::pair{Key::U, "UpgradePanel"},
                                      {Key::J, "QuestsScreen"},
                                      {Key::K, "AchievementsScreen"},
                                      {Key::Escape, "PausePanel"}}) {
        TapKey(key);
        RunFor(0.5s);
        ASSERT_TRUE(Shown(screen)) << screen;
        EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty()) << screen;
        Shot(std::string("keys-") + screen);
        // Escape shuts whichever screen is open. For the last entry the same key opens the pause
        // panel and then has to close it.
        TapKey(Key::Escape);
        RunFor(0.5s);
        EXPECT_FALSE(Shown(screen)) << screen;
    }
}
