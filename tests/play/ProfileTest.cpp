/*
 * These tests play the game through a death, a full reset and new starts, and check which parts of
 * the player's progress outlast each. MakeProgress changes a little of everything that is stored,
 * and Values, MasksFound and Standing read it back. The order is the same throughout: note the
 * state, make the change, start again, then compare. Settings, gems and what gems bought are
 * expected to last longer than the belongings of a single run.
 */
#include "game/core/quality/QualityManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/quests/QwestProfile.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
using testing::Contains;
using testing::Not;

namespace {

class PlayProfile : public MenuTest {
public:
    // The death test expects this item to be gone afterwards and GemItem to be kept, so the two
    // must stay on different sides of that rule.
    static constexpr int MoneyItem = content::items::WeaponId(WeaponNameList::Glock);
    static constexpr int GemItem = content::items::WeaponId(WeaponNameList::PlasmaBlades);

    /// Money, gems, experience, level, and the points spent on health.
    static std::vector<int> Values() {
        // The order matters: the full reset test overwrites index 1, the gems, by position.
        return {PlayerInfoManager::Money(), PlayerInfoManager::Gems(), PlayerInfoManager::Experience(),
                PlayerInfoManager::Level(), StatsManager::GetStat(StatsList::Health)};
    }
    static int MasksFound() { return CollectionPickUpsManager::Instance()->CountAmmount(CollectionTypes::HeroMask); }
    static float Standing() { return FactionsManager::Instance()->GetPlayerRelationsValue(Faction::Mafia); }

    // A failed ASSERT returns only from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void MakeProgress() {
        PlayerInfoManager::SetMoney(5000);
        PlayerInfoManager::SetGems(100);
        PlayerInfoManager::SetLevel(4);
        PlayerInfoManager::SetExperience(70);
        StatsManager::SaveStat(StatsList::Health, 2);
        QwestProfile::SetQwestStatus({{"Finished", true}});
        FactionsManager::Instance()->ChangePlayerRelations(Faction::Mafia, 5);
        FactionsManager::Instance()->SavePlayerRelations();
        for (const int id : {MoneyItem, GemItem}) ShopManager::Instance()->Buy(ItemsManager::Find(id));
        ShopManager::Instance()->Equip(ItemsManager::Find(MoneyItem), true);

        // He starts 2.6 short of the first pick-up along Forward, so that holding W carries him
        // over it. The mask must count within six seconds.
        PlaceHero(CollectionPickUpsManager::Instance()->collectionsContainer->Child(0)->Position() -
                  axis::Forward * 2.6f);
        HoldKey(Key::W);
        ASSERT_TRUE(RunUntil([] { return MasksFound() == 1; }, 6s));
        ReleaseKey(Key::W);
    }
};

TEST_F(PlayProfile, DeathTakesWhatBelongsToTheRunAndNothingElse) {
    StartCity();
    const float firstStanding = Standing();
    ASSERT_NO_FATAL_FAILURE(MakeProgress());
    ASSERT_TRUE(ShopManager::Instance()->BoughtAlredy(MoneyItem));
    ASSERT_THAT(PlayerStoreProfile::CurrentLoadout().AllValues(), Contains(MoneyItem));
    // Read after the purchases, so the comparison holds whatever the two items cost.
    const std::vector<int> values = Values();

    // A Ref turns false once its player is gone, which is how the wait below knows that the fallen
    // hero has been cleared away.
    const Ref<Player> fallen = &Hero();
    Hero().Die();
    RunFrames();
    // The offer to play on has to be turned down, or this would not count as a death.
    if (Shown("NoButton")) Tap("NoButton");
    ASSERT_TRUE(RunUntil([&] { return !fallen; }, 12s));
    // The first pass checks the game that went on after the death, the second what a restart
    // loads. Both must agree.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) {
            Restart();
            StartCity();
        }
        RunFrames(3);
        EXPECT_EQ(Values(), values);
        EXPECT_EQ(MasksFound(), 1);
        EXPECT_TRUE(ShopManager::Instance()->BoughtAlredy(GemItem));
        EXPECT_FALSE(ShopManager::Instance()->BoughtAlredy(MoneyItem));
        EXPECT_THAT(PlayerStoreProfile::CurrentLoadout().AllValues(), Not(Contains(MoneyItem)));
        EXPECT_TRUE(QwestProfile::QwestStatus().empty());
        EXPECT_EQ(Standing(), firstStanding);
    }
}

TEST_F(PlayProfile, TheFullResetKeepsOnlyTheSettings) {
    StartCity();
    // Taken before any progress, as the measure of what a reset must bring back.
    const std::vector<int> fresh = Values();
    ASSERT_NO_FATAL_FAILURE(MakeProgress());
    BaseProfile::SetMusicVolume(0.25f);
    BaseProfile::SetSoundVolume(0.75f);

    Restart();
    LaunchToMenu();
    Tap("SettingsButton");
    // Chosen before the reset, so that the graphics level is one of the settings it must leave
    // alone.
    Tap("MidButton");
    Tap("HardResetButton");
    Tap("YesButton");

    Restart();
    StartCity();
    std::vector<int> values = Values();
    values[1] = fresh[1];  // Gems are paid back.
    EXPECT_EQ(values, fresh);
    EXPECT_EQ(MasksFound(), 0);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Mid);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.25f);
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.75f);
}

}  // namespace

TEST_F(PlayProfile, WhatGemsBoughtIsStillEquippedAtTheNextStart) {
    // Opens the category first and gives it three frames, since the item is then looked up by name
    // among that category's elements.
    const auto shelf = [&](std::string_view item) {
        Tap("Powers");
        RunFrames(3);
        Tap(ShopManager::Instance()->Links.Elements->Find("Powers")->FindDescendant(item));
        RunFor(1.5s);
    };
    LaunchToCity();
    PlayerInfoManager::SetMoney(1000);
    PlayerInfoManager::SetGems(200);
    Tap("ShopButton");
    RunFor(1s);
    shelf("Meteor swarm");
    Tap("VipButton");
    Tap("BuyButton");
    // The purchase before this one was made through VipButton, so the item is picked again before
    // BuyButton is meant for it.
    shelf("Meteor swarm");
    Tap("BuyButton");
    Tap("EquipButton");
    shelf("Rope");
    Tap("BuyButton");
    Tap("EquipButton");
    Tap("CloseShopButton");
    RunFor(1s);
    ASSERT_TRUE(Shown("MeteorButton"));
    ASSERT_TRUE(Shown("RopeButton"));

    // The first start reads what the shopping left in the profile, the second what the first start
    // left there.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        LaunchToMenu();
        Tap("StartButton");
        ArriveInGame();
        EXPECT_TRUE(Shown("MeteorButton"));
        EXPECT_FALSE(Shown("RopeButton")) << "What money bought belongs to the run";
    }
    EXPECT_FALSE(Logged("v1_3_Loadout")) << "Neither an empty profile nor a stored loadout is an error";
}

// Wall climbing costs nothing, so a new run, which takes back what money bought, leaves it as the player had it: on
// from the first start, and off once he has taken it off.
TEST_F(PlayProfile, FreeWallClimbingOutlastsEveryNewRun) {
    // Begins through the menu's start button, because taking back what money bought belongs to a
    // new run.
    const auto newRun = [&] {
        Restart();
        LaunchToMenu();
        Tap("StartButton");
        ArriveInGame();
    };
    LaunchToCity();
    ASSERT_TRUE(Locomotion().EnableClimbWalls);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        newRun();
        EXPECT_TRUE(Locomotion().EnableClimbWalls);
    }
    Tap("ShopButton");
    RunFor(1s);
    Tap("Powers");
    RunFrames(3);
    Tap(ShopManager::Instance()->Links.Elements->Find("Powers")->FindDescendant("Wall climbing"));
    RunFor(1.5s);
    // The climb is already on, so the same button takes it off here.
    Tap("EquipButton");
    Tap("CloseShopButton");
    RunFor(1s);
    ASSERT_FALSE(Locomotion().EnableClimbWalls);
    newRun();
    EXPECT_FALSE(Locomotion().EnableClimbWalls);
}
