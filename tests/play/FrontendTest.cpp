/*
 * Plays the consent, the menu and the city's on-screen controls as a player would, by taps and
 * keys. Shown finds a node by name or path and also serves as the test of visibility, so a false
 * result means that the control is not on screen. Tests that follow the first run begin with
 * Launch, those about the menu's pages with LaunchToMenu, and those about play with StartCity.
 * Stored values such as "NotFirstStarting" decide which step the game offers next, so some tests
 * write them before they press a button.
 */
#include "content/items/Pickups.h"
#include "content/scenes/PlayScene.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/services/AdClient.h"
#include "engine/services/ConsentPlugin.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/DangerIndicator.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/sound/SoundManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
using testing::Contains;

namespace {

class PlayFrontend : public MenuTest {};

TEST_F(PlayFrontend, ANewPlayerIsLedThroughConsentAndTheBenchmarkToTheTraining) {
    Launch();
    RunFor(0.3s);
    EXPECT_TRUE(ShowsText("Before playing our game first confirm you have read and accepted our privacy policy"));
    Shot("consent");
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty());
    TapKey(Key::P);
    EXPECT_THAT(Platform::OpenedLinks(), Contains(testing::EndsWith("PrivacyPolicy.txt")));
    Tap("AcceptButton");
    ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
    ASSERT_TRUE(RunUntilScene("Menu"));

    RunFor(1s);
    // The music stays muted while the reminder is up, and closing it with Enter brings the music
    // back.
    EXPECT_TRUE(SoundManager::Instance().MusicMuted());
    Shot("menu-reminder");
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty());
    TapKey(Key::Enter);
    ASSERT_TRUE(RunUntil([] { return !SoundManager::Instance().MusicMuted(); }, 3s));

    Tap("StartButton");
    RunFor(2s);
    // The first press of Start does not load a scene but offers the training, so the menu is still
    // current 2 seconds later.
    EXPECT_EQ(Scenes::CurrentName(), "Menu");
    Shot("menu-training");
    Tap("TrainButton");
    ASSERT_TRUE(RunUntilScene("TrainingRoom"));

    Restart();
    Launch();
    // Neither the consent nor the benchmark comes again, so the menu has to appear almost at once.
    // Start then leads straight to the city, as the training has been offered already.
    ASSERT_TRUE(RunUntilScene("Menu", 0.2s));
    Tap("StartButton");
    ASSERT_TRUE(RunUntilScene("Game"));
    EXPECT_EQ(content::ChosenVariant(), content::PlayScene::Variant::City);
}

TEST_F(PlayFrontend, SkippingTheTrainingByItsKeyStartsTheCityAndEndsTheOffer) {
    LaunchToMenu();
    // Makes the player count as new again, so that Start offers the training.
    BaseProfile::StoreValue(false, "NotFirstStarting");
    Tap("StartButton");
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("SkipTrainingButton/KeyCap")); }, 2s)) << "Skip shows its key";
    TapKey(Key::S);
    ASSERT_TRUE(RunUntilScene("Game"));
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(BaseProfile::ResolveValue("NotFirstStarting", false));
}

TEST_F(PlayFrontend, WhereAFormIsNeededItTakesThePlaceOfThePanel) {
    // Set before the launch, which is when the consent is asked for.
    ConsentPlugin::Region().NeedsForm = true;
    Launch();
    Tap("ConsentYesButton");
    ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
    EXPECT_TRUE(SharedPreferencesManager::GetPurposeConsent(1));
    // Consent was given, yet the numbers 0 and 500 must still answer false.
    EXPECT_FALSE(SharedPreferencesManager::GetPurposeConsent(0));
    EXPECT_FALSE(SharedPreferencesManager::GetPurposeConsent(500));
}

TEST_F(PlayFrontend, AFailingConsentPluginNeverStrandsThePlayer) {
    // With no information to go by, the game falls back to its own panel and its accept button.
    ConsentPlugin::Region().InfoFails = true;
    Launch();
    Tap("AcceptButton");
    EXPECT_TRUE(RunUntilScene("PerformanceDetecting"));

    // Takes the earlier acceptance back, so that it cannot be what lets the player through below.
    PrivacyPolicyPrefs::SetBool(PrivacyPolicyPrefs::AcceptedKey, false);
    // The order matters. The first region shows the game that this player gets the form, and only
    // then does failing information lead to the menu without the panel. The same failure at the
    // top of this test brought the panel up.
    for (const ConsentPlugin::Conditions region :
         {ConsentPlugin::Conditions{.NeedsForm = true, .FormFails = true}, {.InfoFails = true}}) {
        Restart();
        ConsentPlugin::Region() = region;
        Launch();
        EXPECT_TRUE(RunUntilScene("Menu", 1s)) << "A player known to get the form is not shown the panel";
    }
}

TEST_F(PlayFrontend, FollowingPaysOnce) {
    LaunchToMenu();
    const int before = PlayerInfoManager::Money();
    EXPECT_THAT(ShownTexts(), Contains("follow us to get bonuses 2000"));
    Tap("FirstPageButton");
    Tap("SecondPageButton");
    // Two buttons are pressed but 2000 is paid once, so the purse shows 2000 more and not 4000.
    // The promise of a bonus is gone from the text as well.
    EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({std::string("follow us"), std::to_string(before + 2000)}));
    EXPECT_THAT(Platform::OpenedLinks(), testing::IsEmpty());
}

TEST_F(PlayFrontend, TheMusicSwitchMovesItsSliderAndEscapeGoesBack) {
    LaunchToMenu();
    Tap("SettingsButton");
    Tap("MusicToggle");
    const auto slider = Shown("MusicSlider")->Get<ui::Slider>();
    EXPECT_EQ(slider->Value(), 0);
    Tap("MusicToggle");
    EXPECT_EQ(slider->Value(), 0.5f);

    // Leaves the settings for the main page, where the quit button is.
    TapKey(Key::Escape);
    Tap("QuitButton");
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(PlayFrontend, EverySliderStepsByItsTwoKeysAndByTheButtonsAtItsEnds) {
    LaunchToMenu();
    QualityManager::ChangeQuality(QualityLvls::Mid, false);  // The lowest level holds the traffic slider still.
    // One slider with the key that opens its page and the two keys that step it. Setting reads the
    // value from the game and not from the slider, so the test proves that a step takes effect.
    struct Case {
        Key Page;
        const char* Slider;
        Key Lower, Raise;
        std::function<float()> Setting;
        float Least, Step;
    };
    const auto& sound = SoundManager::Instance();
    for (const auto& [page, name, lower, raise, setting, least, step] :
         {Case{Key::S, "SoundSlider", Key::Y, Key::U, [&] { return sound.GetSoundValue(); }, 0, 0.1f},
          Case{Key::S, "MusicSlider", Key::J, Key::K, [&] { return sound.GetMusicValue(); }, 0, 0.1f},
          Case{Key::S, "DistanceSlider", Key::Digit5, Key::Digit6, [] { return float(QualityManager::FarClipPlane()); },
               100, 50},
          Case{Key::S, "TrafficSlider", Key::Digit7, Key::Digit8,
               [] { return float(QualityManager::CountPedestrians()); }, QualityManager::MinCap, 1},
          Case{Key::A, "RivalsSlider", Key::Minus, Key::Plus,
               [] { return float(GameplayFlowManager::StartQuantityPlayers()); }, GameplayFlowManager::MinPlayers,
               10}}) {
        SCOPED_TRACE(name);
        TapKey(page);
        RunFor(0.5s);
        ASSERT_TRUE(Shown(name));
        for (int press = 0; press < 12; ++press) TapKey(lower);  // To the end of the range, and past it.
        // Two steps up and one down leave one step above the least. For the distance that is 100,
        // 150, 200, 150, and the button at the slider's end then makes it 200.
        TapKey(raise);
        TapKey(raise);
        TapKey(lower);
        EXPECT_NEAR(setting(), least + step, 0.001f);
        Tap(std::string(name) + "/RaiseButton");
        EXPECT_NEAR(setting(), least + 2 * step, 0.001f);
        // Back to the main page, where the next case's page key is expected to work.
        TapKey(Key::Escape);
        RunFor(0.5s);
    }
}

TEST_F(PlayFrontend, OnlyAnUnlockedHeroGoesToTheArena) {
    LaunchToMenu();
    // At this level one of the two heroes tapped below is open and the other is still locked.
    PlayerInfoManager::SetLevel(3);
    Tap("ArenaButton");
    Tap("SolarButton");
    // Tapped last on purpose: a locked hero must not replace the one chosen before, which the
    // stored index confirms at the end.
    Tap("GlacierButton");
    EXPECT_TRUE(Shown("GlacierButton/Suit/Lock"));
    // The level it waits for is the player's, as the badge's icon beside it says, not one of the list.
    EXPECT_TRUE(Shown("GlacierButton/Suit/Lock/LevelIcon"));
    EXPECT_FALSE(Shown("SolarButton/Suit/Lock"));
    const int finger = Press("RivalsSlider");
    // Far enough to the left to bring the slider to its lowest value, which must be MinPlayers.
    Drag(finger, {-600, 0}, 3);
    Release(finger);
    EXPECT_EQ(GameplayFlowManager::StartQuantityPlayers(), GameplayFlowManager::MinPlayers);

    Tap("DropInButton");
    ASSERT_TRUE(RunUntilScene("Game"));
    // The fallback is 0, so 1 shows that the choice was really stored.
    EXPECT_EQ(BaseProfile::ResolveValue("HeroIndex", 0), 1);
    EXPECT_EQ(content::ChosenVariant(), content::PlayScene::Variant::Arena);
}

TEST_F(PlayFrontend, PickupsReachThePurseAtOnceAndTheFeedOneAtATime) {
    StartCity();
    StageYard();
    const auto moneyLines = [&] {
        return std::ranges::count_if(ShownTexts(), [](const std::string& text) { return text.ends_with(" money"); });
    };
    const int before = PlayerInfoManager::Money();
    for (int count = 0; count < 5; ++count) {
        // All five appear where the hero stands, so he collects them without moving.
        PoolManager::Instance()->GetFromPool(content::MoneyPickupTemplate())->SetPosition(HeroPosition());
    }
    ASSERT_TRUE(RunUntil([&] { return PlayerInfoManager::Money() > before; }, 2s));
    RunFrames(3);
    // The purse must already show the full sum, while the feed is still at its first line.
    EXPECT_EQ(Shown("Main/Money/Value")->Get<ui::Text>()->Content, std::to_string(PlayerInfoManager::Money()));
    // The feed is read at about 0, 0.5, 1, 1.6 and 2.1 seconds. It gains one line at a time and
    // then holds at three, though five pickups were collected.
    for (const int lines : {1, 2, 3, 3, 3}) {
        EXPECT_EQ(moneyLines(), lines);
        RunFor(0.52s);
    }
    EXPECT_FLOAT_EQ(Shown("Main/Feed")->GetInChildren<ui::Text>()->Tint.R, 0.8f) << "Money is pale green";
}

TEST_F(PlayFrontend, AVipLevelShowsItsBadge) {
    StartCity();
    const auto badge = Shown("VipBadge")->Get<ui::Image>();
    for (int level = 1; level <= 2; ++level) {
        const SpritePtr before = badge->Picture;
        // The 1 is added to the level, so the same call made twice has to bring two different
        // pictures.
        PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::VipLvL, 1);
        EXPECT_TRUE(badge->Picture && badge->Picture != before) << level;
    }
    Shot("vip-badge");
}

TEST_F(PlayFrontend, TheDangerBannerNamesTheMostUrgentDanger) {
    StartCity();
    const auto danger = DangerIndicator::Instance();
    danger->Activate(DangerReason::Drowning);
    // Raised second and yet not shown, so urgency decides and not the order of arrival. It stays
    // active underneath and appears once the drowning ends.
    danger->Activate(DangerReason::TooHigh);
    EXPECT_TRUE(ShowsText("You are drowning"));
    danger->Deactivate(DangerReason::Drowning);
    EXPECT_TRUE(ShowsText("You are too hight."));
    danger->Deactivate(DangerReason::TooHigh);
    EXPECT_FALSE(Shown("DangerBanner"));
}

TEST_F(PlayFrontend, TheReloadButtonShowsAfterAShot) {
    StartCity();
    StageYard();
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>()->ChangeAmmo(100);
    RunFor(3s);
    // Nothing has been fired in these 3 seconds, so there is nothing to reload and the button
    // stays away.
    EXPECT_FALSE(Shown("ReloadButton"));
    HoldKey(Key::MouseLeft);
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("ReloadButton")); }, 2s));
}

// Bare hands cannot aim, so the aim button shows only with a gun in them, on foot and in flight.
TEST_F(PlayFrontend, TheAimButtonShowsOnlyWithAGunInHand) {
    StartCity();
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "on foot");
        if (flying) ControlsPanelManager::Instance()->SwitchSubPanel(ControlsType::Character, 1);
        // The second pass begins with the gun still in hand from the first, so going back to fists
        // must also hide a button that was showing.
        DrawWeapon(WeaponNameList::Fists);
        RunFor(0.5s);
        EXPECT_FALSE(Shown("AimButton"));
        DrawWeapon(WeaponNameList::Glock);
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("AimButton")); }, 1s));
    }
}

TEST_F(PlayFrontend, LeavingPlayAsksFirst) {
    StartCity();
    TapKey(Key::Escape);
    EXPECT_TRUE(Shown("ResumeButton/KeyCap")) << "The key that resumes";
    Tap("ExitButton");
    EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({"Exit game", "Are you sure?"}));
    EXPECT_TRUE(Shown("NoButton/KeyCap"));
    Tap("NoButton");
    // No leads back to the pause and not into play, so time still stands still.
    EXPECT_EQ(Time::Scale(), 0);

    // Marks the benchmark as done, so that the way out leads to the menu and not to the benchmark.
    BaseProfile::StoreValue(true, "PerformanceDetected");
    Tap("ExitButton");
    Tap("YesButton");
    ASSERT_TRUE(RunUntilScene("Menu"));
    // Leaving has to undo the pause, or the menu would inherit a time scale of 0.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Shown("StartButton"));
}

TEST_F(PlayFrontend, TheHouseBannerStandsInForOneThatFails) {
    // Set before the launch, so that the banner already fails when the menu first asks for it.
    AdClient::Network().BannerFails = true;
    LaunchToMenu();
    EXPECT_TRUE(Shown("HouseBanner"));
    Shot("menu-house-banner");
}

TEST_F(PlayFrontend, EveryControlOfTheMenuFitsScreensOfAnyShape) {
    LaunchToMenu();
    // Shapes of 16:9, about 19.5:9 and 4:3, so both a very wide and a nearly square screen are
    // covered.
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(2340, 1080), Vec2(1024, 768)}) {
        Platform::Device().ScreenSize = screen;
        // The menu is loaded afresh for each size, so it is laid out for the new screen from the
        // start.
        LoadScene("Menu");
        for (const std::string page : {"Main", "Levels", "Arena", "Settings", "Credits"}) {
            // The main page is open as soon as the menu has loaded, so it needs no button.
            if (page != "Main") Tap(page + "Button");
            RunFor(0.3s);
            for (const auto& control : Scenes::FindAll<ui::Control>()) {
                const Rect2 box = control->GetNode()->Get<ui::Rect>()->ScreenRect();
                const bool inside = box.Min.x >= 0 && box.Min.y >= 0 && box.Min.x + box.Size.x <= screen.x &&
                                    box.Min.y + box.Size.y <= screen.y;
                // Being inside the screen is not enough: a control must also have a point that a
                // finger can reach, which fails where something else covers it. On a screen 1024
                // wide, a box that starts at 900 and is 130 wide ends at 1030 and fails the first
                // part.
                EXPECT_TRUE(inside && ui::Interface::ReachablePoint(control->GetNode())) << control->GetNode()->Path();
            }
            Shot(fmt::format("menu-{}-{}", screen.x, page));
            // Closes the page, so that the next one's button on the main page can be tapped.
            TapKey(Key::Escape);
        }
    }
}

}  // namespace
