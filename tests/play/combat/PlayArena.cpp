#include "content/city/CityLayout.h"
#include "engine/scene/Scenes.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

class PlayArena : public FightScene {
public:
    PlayArena() { StartCity(content::PlayScene::Variant::Arena); }

    static GameplayFlowManager& Match() { return *GameplayFlowManager::Instance(); }

    void Jump() {
        Tap("ParachuteButton");
        RunFor(2s);
        ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 40s));
    }

    /// Runs until the scene has been loaded anew.
    bool MatchRestarts() {
        const Ref<GameplayFlowManager> ended = &Match();
        return RunUntil([&] { return !ended; }, 25s);
    }
};

TEST_F(PlayArena, TheHeroJumpsIsCaughtOutsideTheZoneAndLoses) {
    EXPECT_TRUE(ShowsText("Kill: 0  Alive: 100"));
    EXPECT_FALSE(Shown("MoveStick") || Shown("FireButton"));
    RunFor(3s);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPersonBig);
    Jump();
    RunFrames(2);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_TRUE(Shown("MoveStick") && Shown("FireButton"));
    EXPECT_FALSE(Hero().IsDead());

    StageYard();
    RunFor(13s);
    EXPECT_FALSE(Match().Zone->IsActive());
    const float before = Hero().Health.Current;
    RunFor(4s);
    EXPECT_TRUE(ShowsText("Go to the circle!"));
    EXPECT_LT(Hero().Health.Current, before);

    Hero().Health.Current = 1;
    ASSERT_TRUE(RunUntil([&] { return ShowsText("Better luck next time"); }, 10s));
    EXPECT_TRUE(MatchRestarts());
    EXPECT_EQ(GameplayFlowManager::DifficultyValue(), 85);
}

TEST_F(PlayArena, LightningFindsARival) {
    Jump();
    Grant(content::items::LightningBolt);
    StageYard();
    RunFor(6s);
    const auto rival = Stage(Faction::Gang, 2, Yard + Vec3(5, 0, 8));
    Match().AliveEnemyList.push_back(rival);
    Tap("ThunderButton");
    EXPECT_TRUE(RunUntil([&] { return Lost(*rival) == 100; }, 2s));
}

TEST_F(PlayArena, AWholeMatchIsWonAndMakesTheNextOneHarder) {
    Jump();
    Hero().Immortal = true;
    const auto zone = Match().Zone;
    std::vector<float> radii;
    std::size_t mostBots = 0;
    for (int second = 0; second < 900 && !ShowsText("RANK #1"); ++second) {
        if (zone->IsActive() && !Contains(radii, zone->NextZoneRadius())) radii.push_back(zone->NextZoneRadius());
        mostBots = std::max(mostBots, Match().AliveEnemyList.size());
        RunFor(1s);
        // The bots that outlast the last circle are the hero's to finish.
        for (const auto& bot : GameplayFlowManager::AliveEnemies()) {
            if (second > 300) bot->Die(&Hero());
        }
    }
    EXPECT_THAT(radii, testing::ElementsAre(200, 100, 50, 25, 12.5));
    EXPECT_GT(mostBots, 1u);
    ASSERT_TRUE(ShowsText("Last one standing!"));
    RunFor(1s);
    EXPECT_TRUE(MatchRestarts());
    EXPECT_EQ(GameplayFlowManager::DifficultyValue(), 112);
}

}  // namespace
