#include "content/city/CityLayout.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

class PlayNpc : public FightScene {
public:
    PlayNpc() {
        StartCity();
        StageYard();
    }

    static float PoliceBar() { return FactionsManager::Instance()->CopRelationSubSlider->Value(); }
    static Ref<SmartHumanoidController> Fighter(Ref<HumanoidStatusNPC> npc) {
        return npc->BaseNPC->CurrentController().As<SmartHumanoidController>();
    }
    static float Range(Ref<HumanoidStatusNPC> npc) { return Distance(npc->GetNode()->Position(), HeroPosition()); }
};

TEST_F(PlayNpc, PunchingACivilianIsOneCrimeAndKillingItAnother) {
    const auto victim = Stage(Faction::Civilian, 2, Yard + axis::Forward);
    const auto witness = Stage(Faction::Civilian, 0, Yard + Vec3(2, 0, 3));
    const auto behindWall = Stage(Faction::Civilian, 1, Yard + Vec3(-4, 0, 0));
    StageBlock(Yard + Vec3(-2.5f, 0, 0), {1, 5, 10});
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*victim) > 0; }, 3s));
    EXPECT_EQ(PoliceBar(), 1);
    EXPECT_TRUE(Fighter(victim));
    EXPECT_FALSE(Fighter(behindWall));
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 4s));

    victim->Health.Current = 1;
    Fighter(victim)->NPCActionType = ActionType::Agressive;
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return victim->Dead; }, 3s));
    EXPECT_EQ(PoliceBar(), 2);
    RunFor(2s);
    EXPECT_GT(Range(witness), 10);
}

TEST_F(PlayNpc, AProvokedGunmanRunsRoundABlockShootsAndTakesHisClubUpClose) {
    // On two sides of one corner of a block.
    const Vec3 corner = content::city::Crossing(4, 4);
    PlaceHero(corner + Vec3(-24, 0, 0), 90);
    RunFor(2.5s);
    const auto gunman = Stage(Faction::Gang, 1, corner + Vec3(0, 0, -30));
    RunFor(0.5s);
    gunman->OnHit(DamageType::Bullet, &Hero(), 1, {}, {});
    ASSERT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 10s));
    EXPECT_LT(Range(gunman), 20);
    EXPECT_GT(Range(gunman), 3);
    EXPECT_EQ(Fighter(gunman)->WeaponController->CurrentArchetype(), WeaponArchetype::Ranged);

    PlaceHero(gunman->GetNode()->Position() + gunman->GetNode()->Forward());
    EXPECT_TRUE(
        RunUntil([&] { return Fighter(gunman)->WeaponController->CurrentArchetype() == WeaponArchetype::Melee; }, 2s));
    const float before = Lost(Hero());
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > before + 5; }, 4s));
}

TEST_F(PlayNpc, TenCrimesTurnThePoliceAndTwentyQuietSecondsStartToCalmThem) {
    for (int crime = 0; crime < 11; ++crime) FactionsManager::Instance()->CommitedACrime();
    const auto constable = Stage(Faction::Police, 0, Yard + Vec3(2, 0, 3));
    EXPECT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(Hero()) > 0; }, 6s));
    EXPECT_EQ(PoliceBar(), 10);
    EXPECT_EQ(FactionsManager::Instance()->CopRelationSlider->Value(), 0);

    PoolManager::Instance()->ReturnToPool(constable->GetNode());
    RunFor(14s);
    EXPECT_EQ(PoliceBar(), 10);
    EXPECT_TRUE(RunUntil([&] { return PoliceBar() == 0; }, 29s));
}

TEST_F(PlayNpc, AKnockedDownNpcGetsUpAgain) {
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(1, 0, 4));
    RunFor(0.2s);
    npc->ReplaceOnRagdoll(true, Vec3(0, 30, 60));
    RunFor(1s);
    EXPECT_LT(npc->GetRagdollHips()->Position().y, Yard.y + 0.5f);
    ASSERT_TRUE(RunUntil([&] { return npc->IsLive(); }, 10s));
    RunFor(0.5s);
    EXPECT_NEAR(npc->GetNode()->Position().y, Yard.y, 0.2);
}

TEST_F(PlayNpc, AProvokedRobotShootsBackAndFallsAsARagdoll) {
    const auto robot = Stage(Faction::Transformer, 0, Yard + Vec3(0, 0, 8));
    RunFor(0.2s);
    robot->OnHit(DamageType::Bullet, &Hero(), 1, {}, {});
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 5s));
    robot->Die(&Hero());
    RunFor(1s);
    EXPECT_FALSE(robot->IsLive());
    EXPECT_TRUE(std::ranges::any_of(Scenes::FindAll<RigidBody>(), [](auto body) {
        return body->GetNode()->Name() == "hips" && Distance(body->GetNode()->Position(), Yard) < 15;
    }));
}

}  // namespace
