#include <climits>

#include "engine/platform/Preferences.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

/// A stored value of either kind.
struct Stored {
    std::string Text;
    std::optional<int> Number;
};

using Profile = std::map<std::string, Stored>;

class PlayDamagedProfile : public MenuTest {
public:
    /// What no reader expects: broken JSON with a byte that is no UTF-8, the wrong shape, a wrapped value of the wrong
    /// kind, a bare number, nothing, and a value of the other kind.
    static inline const Stored Rubbish[] = {
        {.Text = "{\"\xff"},     {.Text = "null"},
        {.Text = "[{}]"},        {.Text = R"({"$content":"rubbish","$type":"Integer32"})"},
        {.Text = "-2147483648"}, {.Text = ""},
        {.Number = INT_MIN},
    };
    /// The keys are shared out among this many tests, which can run side by side.
    static constexpr int Shares = 4;

    static Profile Read() {
        constexpr const char* NotAText = "\x01not a text";
        Profile profile;
        for (const std::string& key : Preferences::Main().Keys()) {
            const std::string text = Preferences::Main().GetText(key, NotAText);
            profile[key] = text == NotAText ? Stored{.Number = Preferences::Main().GetInt(key)} : Stored{.Text = text};
        }
        return profile;
    }

    static void Write(const Profile& profile) {
        Preferences::Main().DeleteAll();
        for (const auto& [key, value] : profile) {
            value.Number ? Preferences::Main().SetInt(key, *value.Number)
                         : Preferences::Main().SetText(key, value.Text);
        }
    }

    /// A profile that has been through the consent, the levels page, the arena, the city and the shop, with the values
    /// of each kind that those store: records, lists, times and purchases with money and with gems.
    Profile PlayedProfile() {
        BaseProfile::StoreValue(true, "PerformanceDetected");
        Launch();
        Tap("AcceptButton");
        if (!RunUntilScene("Menu")) throw Error("The consent does not lead to the menu");
        Tap("ConfirmButton");
        RunFor(1s);
        Tap("LevelsButton");
        RunFor(0.5s);
        Tap("BackButton");
        Tap("ArenaButton");
        Tap("DropInButton");
        ArriveInGame();
        RunFor(2s);
        Restart();

        LaunchToCity();
        BaseProfile::SetSkipTraining(true);
        for (const int item : {int(content::items::BomberJacket), int(content::items::RobotForm),
                               content::items::WeaponId(WeaponNameList::Minigun)})
            Grant(item);
        RunFor(6s);
        Restart();
        return Read();
    }

    /// Starts the game and presses whatever leads on, as a player would, until the hero stands in the city.
    void ReachTheCity() {
        Launch();
        for (int tries = 0; tries < 60 && Scenes::CurrentName() != "Game"; ++tries) {
            RunFor(0.5s);
            for (const char* next : {"AcceptButton", "ConfirmButton", "SkipTrainingButton", "StartButton"}) {
                if (Shown(next)) {
                    Tap(next);
                    break;
                }
            }
        }
        ASSERT_EQ(Scenes::CurrentName(), "Game");
        ClickThrough();
        if (Shown("CollectBonusButton")) Tap("CollectBonusButton");
        RunFor(2s);
    }

    void ExpectTheHeroToRun() {
        const Vec3 start = HeroPosition();
        HoldKey(Key::W);
        RunFor(1.5s);
        ReleaseKey(Key::W);
        EXPECT_GT(Distance(start, HeroPosition()), 3);
    }

    /// Stores the profile, plays the game up to the city on it and runs there, and quits again.
    void ExpectToPlayOn(const Profile& spoiled) {
        Write(spoiled);
        ASSERT_NO_FATAL_FAILURE(ReachTheCity());
        Log::TakeEntries();  // It may complain while it reads, but not once play has begun.
        ExpectTheHeroToRun();
        EXPECT_GE(PlayerInfoManager::Money(), 0);
        EXPECT_FALSE(Logged("Use of a missing"));
        Restart();
    }
};

class PlayDamagedProfileInTurn : public PlayDamagedProfile, public testing::WithParamInterface<int> {};

TEST_P(PlayDamagedProfileInTurn, EachStoredValueSpoiledInTurnStillReachesTheCity) {
    const Profile played = PlayedProfile();
    ASSERT_GT(played.size(), 10u);

    int turn = 0;
    for (const auto& [key, value] : played) {
        const Stored& rubbish = Rubbish[turn % std::size(Rubbish)];
        if (turn++ % Shares != GetParam()) continue;
        SCOPED_TRACE(key + " = " + (rubbish.Number ? std::to_string(*rubbish.Number) : "\"" + rubbish.Text + "\""));
        Profile spoiled = played;
        spoiled[key] = rubbish;
        ASSERT_NO_FATAL_FAILURE(ExpectToPlayOn(spoiled));
    }
}

INSTANTIATE_TEST_SUITE_P(Share, PlayDamagedProfileInTurn, testing::Range(0, PlayDamagedProfile::Shares));

TEST_F(PlayDamagedProfile, AProfileFullOfRubbishStillReachesTheCity) {
    const Profile played = PlayedProfile();
    for (const Stored& rubbish : Rubbish) {
        SCOPED_TRACE(rubbish.Text);
        Profile spoiled;
        for (const auto& [key, value] : played) spoiled[key] = rubbish;
        ASSERT_NO_FATAL_FAILURE(ExpectToPlayOn(spoiled));
    }
}

}  // namespace
