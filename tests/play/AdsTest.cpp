/*
 * Plays the game through its menus and city to check what advertisements do to the hero, the clock
 * and the screen. The usual path is to launch, bring on an offer by damage or an interstitial by
 * ending a dialog, answer it by button or back key, and then look at the hero and the time scale.
 * That scale is 0 while an offer or ad holds play and 1 once play goes on. Interstitials depend on
 * real time, so their tests first pass it in pause.
 */
#include "content/city/CityLayout.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/services/AdClient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextBlock.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/ads/HelpfulAds.h"
#include "game/frontend/ads/HouseAds.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/dialogs/DialogManager.h"
#include "game/world/sound/SoundManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayFrontendAds : public MenuTest {
public:
    // Ten times the maximum outdoes whatever health is left, so one hit is enough. Where an offer
    // comes up the hero is not dead yet: he waits on the answer with time stopped.
    void LoseAllHealth() {
        Hero().OnHit(DamageType::Instant, nullptr, 10 * Hero().Health.Max, HeroPosition(), {}, 1);
        RunFrames(2);
    }

    // The dialog has one line, so the tap that continues it also ends it. Interstitials come up on
    // that ending, and the last two frames give one time to show.
    void HearADialogOut() {
        DialogManager::Instance()->StartDialog(Dialog{.DialogName = "Greeting", .Replics = {{"Nell", "Hi"}}});
        RunFrames(5);
        Tap("ContinueDialog");
        RunFrames(2);
    }

    /// The ads' clock is real time, which long frames in pause pass quickly.
    void PauseUntil(float realTime) {
        // Both presses are made even when the time has already passed, so play is running again on
        // return. From zero, 130 seconds take about 520 frames of a quarter second. The clock only
        // goes forward, so calls within one game need rising times.
        TapKey(Key::Escape);
        while (Time::RealNow() < realTime) RunFrameOf(0.25s);
        TapKey(Key::Escape);
    }
};

TEST_F(PlayFrontendAds, AWatchedAdSavesTheHeroButNotTwiceInARow) {
    LaunchToCity();
    LoseAllHealth();
    EXPECT_EQ(Time::Scale(), 0);
    Shot("heal-offer");
    Tap("YesButton");
    Shot("rewarded-ad");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("+25% HP"); }, 6s));
    EXPECT_NEAR(Hero().Health.Current / Hero().Health.Max, 0.25f, 0.03f);
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 1s));

    // This loss comes a moment after the first ad, so no offer is made and the hero dies at once.
    LoseAllHealth();
    EXPECT_FALSE(Shown("YesButton"));
    EXPECT_TRUE(Hero().IsDead());
}

// The money gift's button hides once tapped; the experience gift's stays where it was, and is not taken for it.
TEST_F(PlayFrontendAds, AGiftButtonThatHidesLeavesTheOtherInItsPlace) {
    LaunchToCity();
    HelpfullAdsManager::Instance()->HelpTimerLength = 0;
    ASSERT_TRUE(RunUntil([&] { return Shown("FreeMoneyButton") && Shown("FreeExperienceButton"); }, 3s));
    // Looks the button up afresh on each call and needs it to be shown, which the ASSERT before
    // each use makes sure of.
    const auto place = [&] { return Shown("FreeExperienceButton")->Get<ui::Rect>()->ScreenRect().Center(); };
    const Vec2 before = place();
    Tap("FreeMoneyButton");
    RunFor(0.3s);
    EXPECT_TRUE(ShowsText("1000 money"));
    EXPECT_FALSE(Shown("FreeMoneyButton"));
    ASSERT_TRUE(Shown("FreeExperienceButton"));
    EXPECT_LT(Distance(place(), before), 1);
    Tap("NoButton");
}

TEST_F(PlayFrontendAds, UnderTheGuardsFireTheAdHealsTheHeroWhereHeFell) {
    LaunchToCity();
    PlaceHero(content::city::ArmyBay(2).At({0, 0, 0}));
    // Nothing here deals the damage: the guards have up to 30 seconds to bring the offer up by
    // their fire.
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("YesButton")); }, 30s));
    const Vec3 fell = HeroPosition();
    Tap("YesButton");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("+25% HP"); }, 6s));
    ASSERT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 1s));
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_GT(Hero().Health.Current, 0);
    EXPECT_LT(Distance(HeroPosition(), fell), 0.5f);
}

// A vehicle goes back to its pool as it blows up, while the offer to play on waits: the hero has to be out of it by
// then, and on his feet if the ad saves him.
TEST_F(PlayFrontendAds, AHeroWhoseVehicleBlowsUpIsOutOfItWhateverHeAnswers) {
    const std::pair<VehicleList, const char*> cases[] = {{VehicleList::Sedan, "YesButton"},
                                                         {VehicleList::Sedan, "NoButton"},
                                                         {VehicleList::Motorbike, "YesButton"},
                                                         {VehicleList::Tank, "YesButton"}};
    for (const auto& [model, answer] : cases) {
        SCOPED_TRACE(EnumName(model) + " " + answer);
        Restart();
        LaunchToCity();
        StageYard();
        const auto car = ParkAndStandAtTheDoor(model, Yard + Vec3(-20, 0.05f, 0));
        Tap("GetInButton");
        RunFor(5s);
        ASSERT_TRUE(PlayerInteractionsManager::Instance()->inVehicle);
        const auto status = car->GetVehicleStatus();
        // Read before the hit, as the vehicle's node no longer marks the place once it has gone
        // back to the pool.
        const Vec3 parked = car->GetNode()->Position();
        status->OnHit(DamageType::Instant, nullptr, 10 * status->Health.Max, car->GetNode()->Position(), {}, 1);
        RunFrames(2);
        Tap(answer);
        RunFor(0.5s);
        EXPECT_FALSE(PlayerInteractionsManager::Instance()->inVehicle);
        // The answers are plain character pointers; the view compares their letters instead of
        // their addresses.
        if (std::string_view(answer) == "NoButton") {
            EXPECT_TRUE(Hero().IsDead());
            EXPECT_EQ(Time::Scale(), 1);
            continue;
        }
        ASSERT_TRUE(RunUntil([&] { return ShowsText("+25% HP"); }, 6s));
        ASSERT_TRUE(RunUntil([&] { return !Hero().CurrentRagdoll() && Shown("JumpButton"); }, 15s));
        EXPECT_FALSE(Hero().IsDead());
        EXPECT_FALSE(Shown("RadioButton"));
        // Marks where he stands before walking: the walk is measured from here, and so is his
        // distance from the wreck.
        const Vec3 risen = HeroPosition();
        HoldKey(Key::W);
        RunFor(1s);
        ReleaseKey(Key::W);
        EXPECT_GT(Distance(risen, HeroPosition()), 1) << "He walks";
        EXPECT_LT(Distance(risen, parked), 6) << "Beside the wreck";
        Shot("saved-beside-the-wreck-of-a-" + EnumName(model));
    }
}

// A question that wraps leaves its last word alone on a line of its own, as "feet?" under the offer to heal.
TEST_F(PlayFrontendAds, EachOfferAsksItsQuestionOnOneLine) {
    LaunchToCity();
    const auto panel = UniversalYesNoPanel::Instance();
    for (const auto& help : HelpfullAdsManager::Instance()->GetNode()->GetAllInChildren<HelpfulAds>()) {
        panel->DisplayOffer(help->Message, [] {});
        RunFrames(2);
        const ui::Text& text = *panel->MessageText;
        const float width = text.GetNode()->Get<ui::Rect>()->Size().x;
        // The message has gone through the real panel and is broken again with that panel's face,
        // size and width, so the count is that of the lines on screen.
        const auto block = ui::TextBlock::Break(text.Content, text.Face, RoundToInt(text.FontSize), width);
        EXPECT_EQ(block.Lines.size(), 1u) << help->Message;
        Tap("NoButton");
        RunFrames(2);
    }
}

TEST_F(PlayFrontendAds, RefusingTheAdOrClosingItEarlyIsDeath) {
    // Two ways to lose the offer: refusing it, or accepting it and closing the ad before its
    // reward. The last button of the list names the failing case.
    for (const auto& buttons : {std::vector{"NoButton"}, std::vector{"YesButton", "AdCloseButton"}}) {
        Restart();
        LaunchToCity();
        LoseAllHealth();
        EXPECT_FALSE(Hero().IsDead());
        for (const char* button : buttons) Tap(button);
        RunFor(0.5s);
        EXPECT_TRUE(Hero().IsDead()) << buttons.back();
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_F(PlayFrontendAds, InterstitialsFollowDialogsAfterTwoMinutesAndKeepTheirDistance) {
    LaunchToCity();
    // Seconds on the real clock within one game. For the first ad 115 is too soon and 121 is late
    // enough. The next is counted from the one shown: 195 is 74 seconds after 121 and too soon,
    // 204 is 83 seconds after it and enough.
    for (const auto& [time, shows] : {std::pair{115.0f, false}, {121.0f, true}, {195.0f, false}, {204.0f, true}}) {
        PauseUntil(time);
        HearADialogOut();
        ASSERT_EQ(bool(Shown("AdCloseButton")), shows) << time;
        ASSERT_TRUE(RunUntil([&] { return Time::Scale() == 1 && !Shown("AdNotice"); }, 6s));
    }
}

TEST_F(PlayFrontendAds, WithoutANetworkTheHouseAdCountsDownWhilePlayWaits) {
    AdClient::Network() = {.InterstitialFails = true, .RewardedFails = true};
    LaunchToCity();
    PauseUntil(130);
    HearADialogOut();
    ASSERT_TRUE(Shown("HouseAd"));
    Shot("house-ad");
    for (const char* count : {"5", "4", "3", "2", "1"}) {
        // Each digit has to be the last text on screen within 1.2 seconds of the one before, so a
        // skipped or slow count fails.
        EXPECT_TRUE(RunUntil([&] { return ShownTexts().back() == count; }, 1.2s)) << count;
        EXPECT_EQ(Time::Scale(), 0);
    }
    ASSERT_TRUE(RunUntil([&] { return !Shown("Countdown"); }, 1.2s));
    Tap("HouseAdCloseButton");
    RunFor(0.8s);
    // Closing does not give play back at once: time still stands after 0.8 seconds and runs by
    // 1.1.
    EXPECT_EQ(Time::Scale(), 0);
    RunFor(0.3s);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PlayFrontendAds, TheBackKeyClosesAnAdAndDoesNothingElse) {
    LaunchToCity();
    PauseUntil(130);
    HearADialogOut();
    ASSERT_TRUE(Shown("AdCloseButton"));
    EXPECT_TRUE(ShowsText("Esc"));
    TapKey(Key::Escape);
    RunFor(0.5s);
    EXPECT_FALSE(Shown("AdCloseButton"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 1s));

    // A press meant for an ad that closes by itself a moment before it lands goes nowhere else either.
    RunFor(2min);
    // Two more minutes have passed, which is distance enough from the first ad for another.
    HearADialogOut();
    ASSERT_TRUE(Shown("AdCloseButton"));
    ASSERT_TRUE(RunUntil([&] { return !Shown("AdCloseButton"); }, 5s));
    TapKey(Key::Escape);
    RunFor(0.5s);
    EXPECT_FALSE(Shown("PausePanel")) << "The back key just after the ad ended";
    // Half a second after the press that went nowhere, the key reaches the game again.
    TapKey(Key::Escape);
    RunFor(0.5s);
    EXPECT_TRUE(Shown("PausePanel")) << "The back key a moment later";

    Restart();
    AdClient::Network() = {.InterstitialFails = true, .RewardedFails = true};
    LaunchToCity();
    PauseUntil(130);
    HearADialogOut();
    ASSERT_TRUE(Shown("HouseAd"));
    TapKey(Key::Escape);  // Too early: the countdown still covers the button.
    EXPECT_TRUE(Shown("HouseAd"));
    ASSERT_TRUE(RunUntil([&] { return !Shown("Countdown"); }, 6s));
    ASSERT_TRUE(Shown("HouseAdCloseButton/KeyCap"));
    TapKey(Key::Escape);
    RunFor(0.2s);
    EXPECT_FALSE(Shown("HouseAd"));
    EXPECT_FALSE(Shown("PausePanel"));
}

// The stand-in ad draws its own key cap; on a small screen it grows as the game's caps do.
TEST_F(PlayFrontendAds, TheAdsKeyCapReadsOnASmallScreenAsTheGamesCapsDo) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(800, 600)}) {
        Restart();
        Platform::Device().ScreenSize = screen;
        LaunchToCity();
        PauseUntil(130);
        HearADialogOut();
        ASSERT_TRUE(Shown("AdCloseButton/KeyCap"));
        // Letters in pixels, and the cap's height.
        const auto letters = [&](const char* path) {
            const Ref<Node> key = Shown(path);
            return std::pair{key->Get<ui::Text>()->FontSize * key->Scale().y,
                             key->Get<ui::Rect>()->ScreenRect().Size.y};
        };
        const auto [adLetters, adCap] = letters("AdCloseButton/KeyCap/Key");
        const auto [gameLetters, gameCap] = letters("PauseButton/KeyCap/Key");
        // The lower bound is needed because two caps that shrank alike would still pass the
        // comparison that follows.
        EXPECT_GE(adCap, 16) << screen.x;
        EXPECT_NEAR(adCap, gameCap, 0.5f) << screen.x;
        EXPECT_NEAR(adLetters, gameLetters, 0.5f) << screen.x;
        Shot(fmt::format("ad-key-cap-{}x{}", screen.x, screen.y));
    }
}

TEST_F(PlayFrontendAds, AHouseAdThatGoesWithItsSceneEndsItsPause) {
    LaunchToMenu();
    Tap("ArenaButton");
    Tap("DropInButton");
    ArriveInGame();
    const auto ad = Scenes::Find<ExternalLinkFullscreen>(Inactive::Include);
    ad->ExternalLink = "https://example.org/";
    ad->ShowAd({});
    Tap("HouseAd");
    EXPECT_THAT(Platform::OpenedLinks(), testing::ElementsAre("https://example.org/"));
    ASSERT_EQ(Time::Scale(), 0);

    // The scene goes while its ad still holds play. Time scale and music outlive the scene, so
    // both have to be given back without a tap on the close button; the wait is a little longer
    // than the delay after a normal close.
    LoadScene("Menu");
    RunFor(1.2s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(SoundManager::Instance().MusicMuted());
}

TEST_F(PlayFrontendAds, TheSupportButtonPlaysAnAdAndReturnsToTheMenu) {
    LaunchToMenu();
    Tap("CreditsButton");
    Tap("SupportButton");
    Tap("AdCloseButton");
    RunFor(0.5s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Shown("SupportButton"));
}

}  // namespace
