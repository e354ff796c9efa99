/*
 * Checks how the profile keeps values in the preferences: conversion between types, arrays,
 * partial resets and the one-time exchange of an old profile's money and experience. Values go in
 * through BaseProfile or PlayerInfoManager and are read back through the same calls, or straight
 * from Preferences where the stored key and text matter. RestartEngine between writing and reading
 * shows what outlives a session.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/core/SyncStoredData.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

using BaseProfileTest = EngineTest;

TEST_F(BaseProfileTest, ScalarsConvertAndWhatCannotBeReadIsReplacedByTheDefault) {
    BaseProfile::StoreValue(5, "Count");
    BaseProfile::StoreValue(std::string("12"), "Digits");
    BaseProfile::StoreValue(std::string("many"), "Word");
    // 2 to the 40th does not fit a 32-bit int, so it must count as unreadable and not be cut down
    // to some other number.
    BaseProfile::StoreValue(std::int64_t{1} << 40, "Huge");
    RestartEngine();

    EXPECT_EQ(BaseProfile::ResolveValue("Count", 0.0f), 5);
    EXPECT_EQ(BaseProfile::ResolveValue("Digits", 0), 12);
    // GetValue throws for a missing key, while ResolveValue below puts the default in its place.
    EXPECT_THROW(BaseProfile::GetValue<int>("Absent"), BaseProfile::NullValueStoredExeption);
    for (const std::string key : {"Word", "Huge", "Absent"}) {
        EXPECT_EQ(BaseProfile::ResolveValue(key, 3), 3) << key;
        // The default is not just returned but written back, under the key with its version
        // prefix.
        EXPECT_EQ(Preferences::Main().GetText("v1_3_" + key), R"({"$content":3,"$type":"Integer32"})");
    }
    BaseProfile::StoreValue(Loadout(), "Record");
    // A stored record is no scalar, and asking for it as one throws instead of replacing it with
    // the default.
    EXPECT_THROW(BaseProfile::ResolveValue("Record", 0), Error);
}

TEST_F(BaseProfileTest, ArraysSurviveAMissingElementAndAnAbsurdCount) {
    BaseProfile::StoreArray(std::vector{4, 5}, "List");
    BaseProfile::StoreLastElementOfArray(6, "List");
    // Elements are stored one by one under the array's name and their index, so this removes the
    // middle one. It reads as 0 and the 6 keeps its place.
    BaseProfile::ClearValue("List1");
    EXPECT_THAT(BaseProfile::ResolveArray<int>("List"), ElementsAre(4, 0, 6));

    // The number fits an int and is read without trouble, so it is the array code that has to
    // reject it as a length.
    BaseProfile::StoreValue(2'000'000'000, "ListLength");
    EXPECT_TRUE(BaseProfile::ResolveArray<int>("List").empty());
}

TEST_F(BaseProfileTest, EachResetTakesItsOwnShare) {
    const std::string keys[] = {"Loadout", "Glock", "QwestStatus", "Health", "MoneyPlayerInfo", "QualityLevel"};
    for (const std::string& key : keys) BaseProfile::StoreValue(1, key);
    const auto left = [&] {
        std::vector<std::string> found;
        std::ranges::copy_if(keys, std::back_inserter(found),
                             [](const auto& key) { return Preferences::Main().Has("v1_3_" + key); });
        return found;
    };
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    // The checks follow the order of keys, which copy_if keeps. The second reset works on what the
    // first one left.
    EXPECT_THAT(left(), ElementsAre("Health", "MoneyPlayerInfo", "QualityLevel"));
    BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv();
    EXPECT_THAT(left(), ElementsAre("QualityLevel"));
}

TEST_F(BaseProfileTest, AnOldProfileIsConvertedOnce) {
    // The scene is set up again after the restart, so the objects are made in one place for both
    // runs.
    const auto start = [&] {
        Node::Create("Info")->Add<PlayerInfoManager>();
        Node::Create("Hero")->Add<PlayerStoreProfile>();
        const auto sync = Node::Create("Sync")->Add<SyncStoredData>();
        sync->work = true;
        sync->VersionKey = "2";
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 2;
        sync->Panel = Node::Create("Panel");
        sync->debug = sync->Panel->Add<ui::Text>();
        return sync;
    };
    const auto first = start();
    PlayerInfoManager::SetMoney(1001);
    PlayerInfoManager::SetExperience(30);
    BaseProfile::StoreValue(true, "Glock");
    RunFor(5.1s);
    // 4001 is the 1001 in hand plus 3000 for the owned Glock. Halved, that is 2000.5, stored as
    // 2000; experience goes from 30 to 60.
    EXPECT_EQ(first->debug->Content, "old money 4001, new money 2000 \n old exp 30, new exp 60");
    EXPECT_FALSE(first->Panel->ActiveSelf());

    RestartEngine();
    const auto second = start();
    RunFrames();
    EXPECT_EQ(second->debug->Content, "User already have version actual key");
    // A second conversion would have halved the money again, to 1000.
    EXPECT_EQ(PlayerInfoManager::Money(), 2000);
}

}  // namespace
