/*
 * Drives whole NPCs through damage, alarms, collisions, death, reuse from the pool and sight, then
 * reads which controller is in charge and what a fighter is doing. NPCs come from the pool of the
 * base fixture, and one shared Mafia dummy serves as the attacker where a test needs one.
 * Controllers decide over time, so the tests run the world for a while between an event and its
 * check.
 */
#include "game/npc/EntityManager.h"
#include "game/npc/NpcTest.h"
#include "game/npc/controllers/NPCSensor.h"

using namespace engine;
using namespace game;

namespace {

class Humanoids : public NpcTest {
public:
    // Strikes along +z, which is why the corpse in the reuse test flies off with a velocity of (0,
    // 0, 6).
    static void Hit(Ref<HitEntity> victim, Ref<HitEntity> attacker, float damage) {
        victim->OnHit(DamageType::Bullet, attacker, damage, {}, axis::Forward);
    }
    static Kind KindOf(Ref<BaseStatusNPC> npc) { return npc->BaseNPC->CurrentControllerType(); }
    /// Of each ragdoll.
    static std::vector<Ref<RigidBody>> Hips() {
        // The model of a living NPC has a hips node too, but without a rigid body, so it never
        // turns up here. The name filter drops the other bodies, such as the NPC's own.
        auto bodies = Scenes::FindAll<RigidBody>();
        std::erase_if(bodies, [](auto body) { return body->GetNode()->Name() != "hips"; });
        return bodies;
    }
    static int Ragdolls() { return static_cast<int>(Hips().size()); }

    // Initialised after the base fixture has been constructed, so the world is already there to
    // put the dummy in.
    Ref<HitEntity> Attacker = Dummy({0, 0, 8}, Faction::Mafia);
};

TEST_F(Humanoids, AHitNpcFightsFleesWhenBadlyHurtAndCalmsDownAfterwards) {
    const auto npc = Npc();
    // 69 points still leave the NPC willing to fight.
    Hit(npc, Attacker, 69);
    const auto fighter = npc->BaseNPC->CurrentController().As<SmartHumanoidController>();
    ASSERT_TRUE(fighter);
    RunFor(0.6s);
    EXPECT_EQ(fighter->EnemyTarget(), Attacker);
    EXPECT_EQ(fighter->CurrentActionState(), ActionState::Enemy);

    // One more point makes 70 in all and turns the fight into flight, so the turning point lies
    // above 69 and no higher than 70.
    Hit(npc, Attacker, 1);
    RunFrames();
    EXPECT_EQ(fighter->CurrentActionState(), ActionState::RunOut);

    // The flag alone is set, with no death event, so the fighter has to notice by itself that its
    // enemy is gone. It is still Smart after 7.5 s and Simple after 9 s.
    Attacker->Dead = true;
    RunFor(7.5s);
    EXPECT_EQ(KindOf(npc), Kind::Smart);
    RunFor(1.5s);
    EXPECT_EQ(KindOf(npc), Kind::Simple);
    // Inactive nodes are searched as well, so a weapon that was merely hidden would fail this.
    EXPECT_FALSE(npc->GetNode()->GetInChildren<Weapon>(Inactive::Include));
}

TEST_F(Humanoids, AnAlarmReachesCowardsAndFriendsInRangeAtMostEveryTwoSeconds) {
    const auto victim = Dummy({0, 0, -3});
    const auto friendly = Npc({2, 0, 0});
    const auto farOff = Npc({25, 0, 0});
    const auto stranger = Npc({4, 0, 0});
    const auto coward = Npc({6, 0, 0});
    // Both are civilians and both stand in range; the action type set on the coward is all that
    // tells them apart.
    stranger->Faction = coward->Faction = Faction::Civilian;
    coward->BaseNPC->SpecificNpcLinks->SmartActionType = ActionType::Coward;
    const auto alarm = [&](float range) { EntityManager::Instance()->OverallAlarm(Attacker, victim, {}, range); };

    alarm(20);
    // farOff stands 25 away, outside the first range but inside this one. It stays Simple because
    // this alarm follows the first at once and is ignored; the same call 2.1 s later reaches it.
    alarm(30);
    EXPECT_THAT((std::vector{KindOf(friendly), KindOf(coward), KindOf(stranger), KindOf(farOff)}),
                testing::ElementsAre(Kind::Smart, Kind::Smart, Kind::Simple, Kind::Simple));
    RunFor(2.1s);
    alarm(30);
    EXPECT_EQ(KindOf(farOff), Kind::Smart);
}

TEST_F(Humanoids, ImpactsKnockDownByTheirMagnitudeAndAFatalOneLeavesOneCorpse) {
    struct Case {
        float Speed;  // Along the NPC's forward, so positive is from behind.
        float NormalZ;
        float Damage;
    };
    // From behind, a speed of 4.9 does nothing and 5 costs 10 health; from the front, 9 does
    // nothing and 12 costs 12. The last case costs 100 and kills.
    for (const Case impact : {Case{4.9f, 1, 0}, {5, 1, 10}, {-9, -1, 0}, {-12, 1, 12}, {60, 1, 100}}) {
        const auto npc = Npc();
        // Ragdolls of earlier cases may still lie about, so only the difference counts. The fatal
        // case must also add exactly one, not one for the fall and another for the death.
        const int before = Ragdolls();
        npc->OnContactBegin({.Own = {},
                             .Other = Attacker->GetNode()->Get<Collider>(),
                             .OtherBody = {},
                             .Points = {{{}, {0, 0, impact.NormalZ}}},
                             .RelativeVelocity = {0, 0, impact.Speed}});
        EXPECT_EQ(Lost(npc), impact.Damage) << impact.Speed;
        EXPECT_EQ(Ragdolls() - before, impact.Damage > 0 ? 1 : 0) << impact.Speed;
    }
}

TEST_F(Humanoids, AKilledNpcComesBackQuietAndIsNotTroubledByItsOldCorpse) {
    const auto npc = Npc();
    // Short enough for the first corpse's time to run out within the 1.5 s at the end of the test.
    npc->RagdollDestroyTime = 1;
    Hit(npc, Attacker, 100);
    EXPECT_TRUE(EntityManager::Instance()->EntityWasKilled(npc));
    EXPECT_THAT(Hips().at(0)->Velocity(), IsNear(Vec3(0, 0, 6), 0.01));

    Ref<HumanoidStatusNPC> reused;
    // The pool may hand out other instances first, so NPCs are taken until the dead one returns.
    // The assertion ends the test if fifty are not enough, since the later checks would then
    // concern a different NPC.
    for (int i = 0; i < 50 && reused != npc; ++i) reused = Npc();
    ASSERT_EQ(reused, npc);
    EXPECT_FALSE(EntityManager::Instance()->EntityWasKilled(npc));
    EXPECT_EQ(KindOf(npc), Kind::Simple);

    // Gives the second life its own ragdoll. When the time of the old corpse is up, the NPC must
    // still hold this new one.
    npc->ReplaceOnRagdoll(true);
    RunFor(1.5s);
    EXPECT_TRUE(npc->GetRagdollHips());
}

TEST_F(Humanoids, AMissingControllerIsAnErrorThatTheNpcSurvives) {
    const auto npc = Npc();
    // The fixture supplies controllers for Simple, Smart and Bot only. After the throw the NPC
    // still has to get through three frames and die normally from a hit.
    EXPECT_THAT([&] { npc->BaseNPC->ChangeController(Kind::Pedestrian); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Controller type 'Pedestrian' for NPC")));
    RunFrames(3);
    Hit(npc, Attacker, 100);
    EXPECT_TRUE(npc->Dead);
}

TEST_F(Humanoids, AFighterSeesEnemiesComeIntoItsSightAndForgetsThoseWhoLeaveIt) {
    Factions->NpcRelationsList.push_back({Faction::Gang, Faction::Rednecks, Relations::Hostile});
    const auto npc = Npc();
    npc->BaseNPC->ChangeController(Kind::Smart);
    const auto fighter = npc->BaseNPC->CurrentController().As<SmartHumanoidController>();
    // The fighter template has no sensor, so one is added by hand and linked both ways: the
    // fighter knows its Sight, and the sensor knows whom to report to.
    fighter->Sight = fighter->GetNode()->AddChild("Sight")->Add<NPCSensor>();
    fighter->Sight->SmartNpcController = fighter;
    // Puts near at 6 inside and farOff at 14 outside. The neutral dummy is closest of all at 3, so
    // picking the nearest body without asking about relations would choose wrongly.
    fighter->Sight->Radius = 10;
    const auto near = Dummy({0, 0, 6}, Faction::Rednecks);
    const auto farOff = Dummy({0, 0, 14}, Faction::Rednecks);
    const auto neutral = Dummy({0, 0, 3}, Faction::Mafia);

    RunFor(0.6s);
    EXPECT_EQ(fighter->EnemyTarget(), near);
    // Moves the target from 6 to 30, beyond the radius, so it must be dropped even though it is
    // still alive.
    near->GetNode()->SetPosition({0, 0, 30});
    RunFor(0.6s);
    EXPECT_FALSE(fighter->EnemyTarget());
    farOff->GetNode()->SetPosition({0, 0, 8});
    RunFor(0.6s);
    EXPECT_EQ(fighter->EnemyTarget(), farOff);
    EXPECT_NE(fighter->EnemyTarget(), neutral);

    // Taken up again, it counts all within reach as newcomers.
    npc->BaseNPC->ChangeController(Kind::Simple);
    npc->BaseNPC->ChangeController(Kind::Smart);
    RunFor(0.6s);
    // Read through the reference taken before the switch to Simple, so going back to Smart must
    // take up the same controller object rather than a new one.
    EXPECT_EQ(fighter->EnemyTarget(), farOff);
}

}  // namespace

// Planning a whole way every frame was too dear for a street full of fighters; one who keeps his way must still
// follow an enemy who moves away.
TEST_F(Humanoids, AFighterKeepsHisWayWhileTheEnemyBarelyMovesAndTakesANewOneWhenHeGoes) {
    const auto ground = Node::Create("Ground");
    // One unit thick and centred at -0.5, so the walkable top lies at height 0, where the NPC and
    // the enemy stand.
    ground->Add<BoxCollider>(Vec3(60, 1, 60), Vec3(0, -0.5f, 0));
    ground->Add<NavMesh>(
        std::make_shared<std::vector<std::uint8_t>>(BakeNavMesh(std::vector<NavSource>{StaticSolids(ground)})));
    Factions->NpcRelationsList.push_back({Faction::Gang, Faction::Rednecks, Relations::Hostile});
    const auto npc = Npc();
    npc->BaseNPC->SpecificNpcLinks->SmartActionType = ActionType::Agressive;
    npc->BaseNPC->ChangeController(Kind::Smart);
    const auto fighter = npc->BaseNPC->CurrentController().As<SmartHumanoidController>();
    const auto enemy = Dummy({0, 0, 20}, Faction::Rednecks);
    // This fighter has no Sight, so the enemy is handed to it directly.
    fighter->AddTarget(enemy);
    RunFor(0.6s);
    ASSERT_EQ(fighter->EnemyTarget(), enemy);
    const Ref<NavAgent> agent = fighter->NavMeshAgent;
    const Vec3 end = agent->Destination();
    EXPECT_LT(Distance(end, enemy->GetNode()->Position()), 0.5f);

    // A shift of 0.3 must leave the destination exactly as it was; a newly planned way would end
    // near the new position. The move by 8 units further down has to bring a new destination
    // within the few frames that follow.
    enemy->GetNode()->Move({0.3f, 0, 0});
    RunFrames();
    EXPECT_EQ(agent->Destination(), end);
    enemy->GetNode()->SetPosition({8, 0, 20});
    RunFrames();
    EXPECT_LT(Distance(agent->Destination(), enemy->GetNode()->Position()), 0.5f);
}
