/*
 * Plays short battle royale matches with a shrinking zone, a spawner for bots and the match
 * manager that counts survivors and scores. The constructor builds all three on one node, and the
 * tests then change their public fields and step time. The spawner enters its bots in the
 * manager's list of living enemies, which the zone reads to deal damage, so that list links the
 * three parts. Deaths lower the manager's count of players, which starts at 100.
 */
#include "game/core/BaseProfile.h"
#include "game/npc/NpcTest.h"
#include "game/npc/arena/BotSpawnManager.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"

using namespace engine;
using namespace game;

namespace {

class Arena : public NpcTest {
public:
    Arena() {
        // Stored before the match is built, so that it starts from this difficulty; spawned bots
        // then have a maximum health of 112.
        BaseProfile::StoreValue(112.25f, "DifficultyValue");
        Build("Arena", [&](Ref<Node> node) {
            Circle = node->Add<Zone>();
            Circle->StartZoneRadius = 400;
            Circle->DefaultPauseTime = 1;
            Match = node->Add<GameplayFlowManager>();
            // Stops random spawns, so the bots in a match are those a test asks for.
            Match->MaxProbabilityOfSpawn = 0;
            Spawner = node->Add<BotSpawnManager>();
            Spawner->MinEnemySpawnDistance = 5;
            Spawner->MaxBotSpawnValue = 2;
            Spawner->BotPrefabs = {NpcPrefab};
            // The first place is 1 m from the origin, closer than the minimum of 5, so the spawner
            // has to pass it over.
            Spawner->PositionsForSpawn = {{1, 0, 0}, {10, 0, 0}, {0, 0, 10}, {-10, 0, 0}};
        });
        RunFrames(2);
    }

    Ref<Zone> Circle;
    Ref<GameplayFlowManager> Match;
    Ref<BotSpawnManager> Spawner;
};

TEST_F(Arena, TheZoneHalvesInsideItselfAndStillHurtsOnceItHasStopped) {
    for (const float radius : {200.0f, 100.0f, 50.0f, 25.0f, 12.5f}) {
        // The new radius is half the old, so a centre at most one new radius away keeps the next
        // circle inside the current one: 400 - 200 = 200.
        EXPECT_LE(Distance(Circle->NextZoneCenter(), Circle->CurrentZoneCenter()), radius);
        ASSERT_TRUE(RunUntil([&] { return Circle->IsReducing(); }, 2s));
        ASSERT_TRUE(RunUntil([&] { return !Circle->IsReducing(); }, 3s));
        EXPECT_EQ(Circle->CurrentZoneRadius(), radius);
    }

    // Half a metre outside the final radius of 12.5, so it should go on losing health although the
    // zone no longer shrinks.
    const auto bot = Dummy(Circle->CurrentZoneCenter() + Vec3(13, 0, 0));
    Match->AliveEnemyList = {bot};
    Circle->ZoneDamageValueForBot = 5;
    RunSteps(150);
    EXPECT_EQ(Lost(bot), 150);
    EXPECT_EQ(Circle->CurrentZoneRadius(), 12.5f);
}

TEST_F(Arena, ReusedBotsGetThisSpawnsWeaponsAndTheSameScaledHealth) {
    for (int i = 0; i < 30; ++i) {
        // The weapon alternates, so a reused bot that kept its last one would fail on the very
        // next spawn. Likewise, scaling health that was already scaled would drift away from 112.
        const auto weapon = i % 2 ? WeaponNameList::Bat : WeaponNameList::Axe;
        Spawner->Weapons = {SetWith(weapon)};
        ASSERT_TRUE(Spawner->SpawnCall(0, BotType::TheBoss));
        const auto bot = Match->AliveEnemyList.at(0);
        EXPECT_FLOAT_EQ(bot->Health.Max, 112);
        EXPECT_EQ(SmartHumanoidWeaponController::Of(bot->GetNode())->CurrentWeapon()->WeaponNameInList, weapon);
        EXPECT_GT(Length(bot->GetNode()->Position()), 5);
        bot->Die();
    }
    // Thirty deaths out of 100 players, one for every pass, leave 70.
    EXPECT_EQ(Match->AlivePlayers, 70);
}

TEST_F(Arena, BotsHuntEachOtherAndTheZoneCanKillThemAllAtOnce) {
    // With the hero out of the way, the other bot is the target left to find.
    Hero->Dead = true;
    EXPECT_TRUE(Spawner->SpawnCall(0, BotType::Ordinary) && Spawner->SpawnCall(0, BotType::Ordinary));
    // Two bots are alive, the maximum set above, so a third is refused.
    EXPECT_FALSE(Spawner->SpawnCall(0, BotType::Ordinary));
    const auto bots = Match->AliveEnemyList;
    RunFor(0.7s);
    EXPECT_EQ(bots[0]->GetNode()->GetInChildren<BotHumanoidController>()->EnemyTarget(), bots[1]);

    // A tiny zone puts both bots outside at once, and the damage is high enough to kill them
    // together, which empties the list while the zone is dealing with it.
    Circle->StartZoneRadius = 1;
    Circle->ZoneDamageValueForBot = 100;
    Circle->Restart();
    RunSteps(51);
    EXPECT_TRUE(Match->AliveEnemyList.empty());
    EXPECT_EQ(Match->AlivePlayers, 98);
}

TEST_F(Arena, OnlyTheFirstResultCountsAndNoRankIsBetterThanFirst) {
    for (int i = 0; i < 12; ++i) Match->PlayerKillEnemy();
    Match->PlayerHitEnemy(8009);
    // A count below zero, as when several die together, must not earn more than first place does.
    Match->AlivePlayers = -2;
    EXPECT_EQ(Match->UpdateStatPanel(), 1990);
    RunFrames(2);
    // The result has already been paid out, so asking again gives 0. The difficulty read
    // afterwards has gone from 112.25 to 126.
    EXPECT_EQ(Match->UpdateStatPanel(), 0);
    EXPECT_EQ(GameplayFlowManager::DifficultyValue(), 126);
}

}  // namespace
