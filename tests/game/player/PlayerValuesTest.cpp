/*
 * Checks the player's money, gems, level, experience and upgrades, together with when they reach
 * the profile store. The fixture opens a small menu scene that creates the two managers, and the
 * tests then work through their static access. Some tests open the menu again or restart the
 * engine to see what outlasts the managers.
 */
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/player/stats/UpgradeManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Values = PlayerInfoManager;

class PlayerValuesTest : public EngineTest {
public:
    PlayerValuesTest() { OpenMenu(); }

    // Also called again within a test, after a restart or as a second visit, so both managers are
    // built anew from what was stored. The frames give the loaded scene time to start before
    // anyone asks for an instance.
    void OpenMenu() {
        Scenes::Register("Menu", [] {
            Node::Create("Values")->Add<Values>();
            Node::Create("Levels")->Add<LevelManager>();
        });
        Scenes::Load("Menu");
        RunFrames(2);
    }
    static void Earn(PlayerInfoType type, int amount, bool vip = false) {
        Values::Instance()->ChangeInfoValue(type, amount, vip);
    }
    // Reads the store past the manager, so it shows what has been written and not what the manager
    // holds in memory.
    static int StoredMoney() { return BaseProfile::ResolveValue("MoneyPlayerInfo", 0); }
};

TEST_F(PlayerValuesTest, TheVipBonusScalesGainsAndNeverWrapsAround) {
    // Level 3 adds 30 percent: 1000 becomes 1300. The loss of 100 is scaled too and takes 130,
    // which leaves 1170.
    Values::SetVipLevel(3);
    Earn(PlayerInfoType::Money, 1000, true);
    EXPECT_EQ(Values::Money(), 1300);
    Earn(PlayerInfoType::Money, -100, true);
    EXPECT_EQ(Values::Money(), 1170);
    // With the bonus this would be 2.6 billion, more than a 32-bit int can hold. The result must
    // stop at the maximum, and the next gain must not push it over.
    Earn(PlayerInfoType::Money, 2'000'000'000, true);
    Earn(PlayerInfoType::Money, 2'000'000'000);
    EXPECT_EQ(Values::Money(), Values::MoneyMaxValue);
}

TEST_F(PlayerValuesTest, GainsAreStoredInBulkAndSpendingOnQuitting) {
    Earn(PlayerInfoType::Money, 999);
    EXPECT_EQ(StoredMoney(), 0);
    Earn(PlayerInfoType::Money, 1);
    // Spending leaves the stored 1000 alone until the engine shuts down; only then are the
    // remaining 600 written, as the restart shows.
    Earn(PlayerInfoType::Money, -400);
    EXPECT_EQ(StoredMoney(), 1000);

    RestartEngine();
    OpenMenu();
    EXPECT_EQ(Values::Money(), 600);
}

TEST_F(PlayerValuesTest, AFullClearGivesBackEveryGemEverReceived) {
    OpenMenu();  // A second visit must not count gems twice.
    Earn(PlayerInfoType::Gems, 10);
    Earn(PlayerInfoType::Gems, -4);
    Values::SetLevel(7);
    // Gives back the 10 gems received in all, not the 6 left after spending.
    Values::ClearPlayerInfo();
    EXPECT_EQ(Values::Gems(), 10);
    EXPECT_EQ(Values::Level(), 1);
}

TEST_F(PlayerValuesTest, ExperienceCarriesOverAcrossSeveralLevels) {
    // The first level costs 1200 and the second 1440, together 2640, so 60 points are left over.
    // Each price is 1.2 times the one before, which makes the next 1728.
    LevelManager::Instance()->AddExperience(2700);
    EXPECT_EQ(Values::Level(), 3);
    EXPECT_EQ(Values::UpgradePoints(), 2);
    EXPECT_EQ(Values::Experience(), 60);
    EXPECT_EQ(LevelManager::Instance()->ExpForNextLevel, 1728);
}

TEST_F(PlayerValuesTest, AnExperienceRewardForALevelDoesNotGrantItTwice) {
    const auto levels = LevelManager::Instance();
    // The listener adds experience in the middle of a level-up. The price of 1200 must already be
    // paid by then: 1250 leaves 50, and the reward makes it 150.
    levels->OnLevelUpAction.Subscribe([&] { levels->AddExperience(100); });
    levels->AddExperience(1250);
    EXPECT_EQ(Values::Level(), 2);
    EXPECT_EQ(Values::Experience(), 150);
}

TEST_F(PlayerValuesTest, UpgradesNeedPointsAndLevelsAndEndAtFive) {
    StatsManager stats;
    // Has four values for five possible upgrades, so the last upgrade finds no entry of its own
    // and stays at 240.
    stats.upgradeValues = {{StatsList::Stamina, {60, 120, 180, 240}}};
    stats.Init();
    Node::Create("Screen")->Add<UpgradeManager>()->LevelPerStatLevel = {1, 3, 5, 8, 10};
    const auto button = Build("Button", [](Ref<Node> node) {
                            const auto element = node->Add<UpgradeElement>();
                            element->stat = StatsList::Stamina;
                            element->ButtonImage = node->Add<ui::Image>();
                            element->progressBar = node->Add<ui::Slider>();
                        })->Get<UpgradeElement>();
    const auto buyAll = [&] {
        // Presses more often than can succeed; the surplus presses must neither cost points nor
        // raise the stat.
        for (int press = 0; press < 8; ++press) button->Upgrade();
    };

    Values::SetUpgradePoints(7);
    // Level 4 meets the demands of 1 and 3 but not of 5, so two upgrades go through: 60 to 120 to
    // 180. The button stays faintly visible because more can still be bought later.
    Values::SetLevel(4);
    buyAll();
    EXPECT_EQ(stats.stamina.Current, 180);
    EXPECT_EQ(stats.stamina.RegenPerSecond, 3);
    EXPECT_FLOAT_EQ(button->ButtonImage->Tint.A, 0.3f);

    // Now the other three go through. Five upgrades in all leave 2 of the 7 points, and the button
    // vanishes.
    Values::SetLevel(10);
    buyAll();
    EXPECT_EQ(Values::UpgradePoints(), 2);
    EXPECT_EQ(stats.stamina.Max, 240) << "points beyond a short table give its last value";
    EXPECT_EQ(button->ButtonImage->Tint.A, 0);
}

}  // namespace
