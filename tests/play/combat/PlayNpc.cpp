/*
 * Checks how people in the city react to the hero: who sees a crime, who flees, who fights back,
 * what the police make of it and what a body leaves behind. People are staged at known places and
 * provoked by real blows or shots, or by a direct OnHit or Die call that names the hero as the
 * culprit. What follows is read from the NPC's current controller, its speed and distance, the
 * pickups and ragdolls near the yard, and the police display. Most tests use a cleared yard, while
 * the street tests start the city alone and work with its own pavements, roofs and walkers. Walls
 * and distances are chosen so that a bystander who must notice is paired with one who must not.
 */
#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "content/vehicles/Vehicles.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/SpecificNPCLinks.h"
#include "game/npc/controllers/PedestrianHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/TargetManager.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/pickups/PickUp.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
using content::city::Compass;

namespace {

// Holds the readings the tests share and starts nothing itself, so that the street tests can use
// it without the yard.
class NpcFight : public FightScene {
public:
    // The bar counts single crimes; the tests expect it to go up by one per crime and to stop at
    // ten.
    static float PoliceBar() { return FactionsManager::Instance()->CopRelationSubSlider->Value(); }
    // Null while another controller is in charge, so it also answers whether somebody has been
    // alarmed. Ask again after each wait rather than keeping the result, since a change of mood
    // changes the controller.
    static Ref<SmartHumanoidController> Fighter(Ref<HumanoidStatusNPC> npc) {
        return npc->BaseNPC->CurrentController().As<SmartHumanoidController>();
    }
    static float Range(Ref<HumanoidStatusNPC> npc) { return Distance(npc->GetNode()->Position(), HeroPosition()); }
    // Height is left out, so that falling or a step on a kerb does not count as running.
    static float Speed(Ref<HumanoidStatusNPC> npc) { return Length(Flat(npc->BaseNPC->NPCRigidbody->Velocity())); }

    template <class Kind>
    static auto CountInYard(const std::string& name = {}) {
        // Counts parts of one kind within 60 m of the yard, so that things elsewhere in the city
        // do not spoil the numbers. An empty name accepts all nodes; "hips" on a RigidBody counts
        // ragdolls, which have one such node each.
        return std::ranges::count_if(Scenes::FindAll<Kind>(), [&](const Ref<Kind>& part) {
            const Ref<Node> node = part->GetNode();
            return (name.empty() || node->Name() == name) && Distance(node->Position(), Yard) < 60;
        });
    }
};

class PlayNpc : public NpcFight {
public:
    // The yard is part of the running city, so the order matters. Tests that need real streets
    // skip this fixture.
    PlayNpc() {
        StartCity();
        StageYard();
    }
};

TEST_F(PlayNpc, PunchingACivilianIsOneCrimeAndKillingItAnother) {
    const auto victim = Stage(Faction::Civilian, 2, Yard + axis::Forward);
    // The witness has a free view from 3.6 m, while the other man stands behind a wall that is 5 m
    // high and 10 m long. The blow must alarm people by sight and not by nearness alone.
    const auto witness = Stage(Faction::Civilian, 0, Yard + Vec3(2, 0, 3));
    const auto behindWall = Stage(Faction::Civilian, 1, Yard + Vec3(-4, 0, 0));
    StageBlock(Yard + Vec3(-2.5f, 0, 0), {1, 5, 10});
    EXPECT_FALSE(Shown("Wanted")) << "Nothing is shown of the police while they want nothing of him";
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*victim) > 0; }, 3s));
    EXPECT_EQ(PoliceBar(), 1);
    EXPECT_TRUE(Shown("Wanted"));
    EXPECT_TRUE(ShowsText("Wanted"));
    // The victim has changed to the fighting controller and is expected to hit back, which the
    // loss of the hero's health shows a little later.
    EXPECT_TRUE(Fighter(victim));
    EXPECT_FALSE(Fighter(behindWall));
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 4s));

    const int experience = PlayerInfoManager::Experience();
    // With one point left, the next blow kills. The action type is written directly, so that the
    // victim fights on whatever it was staged with. Experience is read first, to isolate the 100
    // points for the kill.
    victim->Health.Current = 1;
    Fighter(victim)->NPCActionType = ActionType::Agressive;
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return victim->Dead; }, 3s));
    EXPECT_EQ(PoliceBar(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), experience + 100);
    RunFor(2s);
    // One pair of hips means one ragdoll; a death handled twice would leave a second.
    EXPECT_EQ(CountInYard<RigidBody>("hips"), 1);
    EXPECT_GT(Range(witness), 10);
}

TEST_F(PlayNpc, ACowardWhoSeesAHitSprintsForTwoSecondsAndThenRuns) {
    RunFor(3s);  // Until the sectors have followed, as a flight ends outside them.
    const auto victim = Stage(Faction::Gang, 0, Yard + Vec3(0, 0, -3));
    const auto witness = Stage(Faction::Civilian, 0, Yard + Vec3(14, 0, 0));
    const auto behindWall = Stage(Faction::Civilian, 1, Yard + Vec3(-8, 0, 0));
    StageBlock(Yard + Vec3(-5, 0, 0), {1, 5, 10});
    RunFor(0.2s);
    // A death blamed on the hero, without a shot, so that the sight of it is the only alarm.
    victim->Die(&Hero());
    EXPECT_FALSE(Fighter(behindWall));
    ASSERT_TRUE(RunUntil([&] { return Speed(witness) > 1; }, 1.5s));
    // Speeds are taken about 1.2 s and 3.2 s after the start, on either side of the two seconds of
    // sprinting. The first must be 2.5 times the second: with a run of 2.4 m/s, a sprint from 5.64
    // to 6.36 m/s passes.
    RunFor(1.2s);
    const float sprint = Speed(witness);
    RunFor(2s);
    EXPECT_NEAR(sprint / Speed(witness), 2.5, 0.15) << sprint;
    // Keeps the ratio honest: a witness who had almost stopped could otherwise produce any number.
    EXPECT_GT(Speed(witness), 2);
    EXPECT_TRUE(witness->IsLive()) << "Its own speed must not knock it down";
}

TEST_F(PlayNpc, AMissedShotAlarmsCowardsWithinTenMetres) {
    RunFor(3s);
    const auto pistol = ItemsManager::Find(content::items::WeaponId(WeaponNameList::Glock)).As<GameItemWeapon>();
    ShopManager::Instance()->Give(pistol);
    Hero().WeaponController()->EquipWeapon(pistol, 5);
    DrawWeapon(WeaponNameList::Glock);
    // Plenty of rounds, so that the hold below cannot fail for want of ammunition.
    Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>()->ChangeAmmo(100);
    RunFor(2s);
    // One at 7 m and one at 14 m, on either side of the ten metres, and both aside from the line
    // of fire.
    const auto close = Stage(Faction::Civilian, 0, Yard + Vec3(7, 0, 0));
    const auto distant = Stage(Faction::Civilian, 0, Yard + Vec3(-14, 0, 0));
    // Aims upward at about 34 degrees, over everybody's head, so that the noise is all they
    // notice.
    LookAt(Yard + Vec3(0, 20, 30));
    RunFor(0.2s);
    ASSERT_FALSE(Fighter(close));
    EXPECT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return bool(Fighter(close)); }, 2s));
    EXPECT_FALSE(Fighter(distant));
}

// Far from the hero, somebody standing about holds still, in the pose he had, and feels nothing in front of him; he
// plays on when the hero comes near, and a shot from afar wakes him at once, to run.
TEST_F(PlayNpc, SomeoneStandingFarOffHoldsStillUntilTheHeroComesOrAShotWakesHim) {
    RunFor(3s);
    Arm(WeaponNameList::Glock);
    // Seven metres away, close enough to stay awake. The next two are about 34 and 45 m off and
    // must have gone still.
    const auto near = Stage(Faction::Civilian, 1, Yard + Vec3(5, 0, 5));
    const auto shotAt = Stage(Faction::Civilian, 0, Yard + Vec3(0, 0, 34));
    const auto approached = Stage(Faction::Civilian, 0, Yard + Vec3(-40, 0, -20));
    // An NPC that holds still has its animator switched off, which keeps the last pose on the
    // body.
    const auto still = [](Ref<HumanoidStatusNPC> npc) { return !npc->BaseNPC->NPCAnimator->Enabled(); };
    // Valid only while the simple controller is in charge, as it reads that controller's sensor.
    // Once somebody is alarmed, ask Fighter instead.
    const auto feels = [](Ref<HumanoidStatusNPC> npc) {
        const auto sensor = npc->BaseNPC->CurrentController().As<SimpleHumanoidController>()->ObstacleSensor;
        return sensor->GetNode()->Get<Collider>()->Enabled();
    };
    RunFor(1.5s);
    EXPECT_FALSE(still(near));
    EXPECT_TRUE(feels(near));
    for (const auto& far : {shotAt, approached}) {
        EXPECT_TRUE(still(far));
        EXPECT_FALSE(feels(far));
        // The height of the head tells a man who stands from one whose pose collapsed when the
        // animator stopped.
        const Vec3 head = far->BaseNPC->SpecificNpcLinks->Head->Position();
        EXPECT_GT(head.y - Yard.y, 1.5f) << "He stands as the clip left him";
    }

    // Ten metres from the one on the left; his waking within 0.3 s is due to the hero's nearness
    // and nothing else.
    PlaceHero(approached->GetNode()->Position() + Vec3(10, 0, 0));
    RunFor(0.3s);
    EXPECT_FALSE(still(approached));
    EXPECT_TRUE(feels(approached));

    // Back in the yard the hero is 34 m from the other again, and that one must still be asleep
    // for the shot to mean anything.
    PlaceHero(Yard);
    RunFor(1s);
    ASSERT_TRUE(still(shotAt));
    const Vec3 stood = shotAt->GetNode()->Position();
    LookAt(shotAt->AimPoint());
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*shotAt) > 0; }, 3s));
    EXPECT_TRUE(Fighter(shotAt));
    EXPECT_FALSE(still(shotAt));
    RunFor(2s);
    EXPECT_GT(Distance(Flat(stood), Flat(shotAt->GetNode()->Position())), 3) << "He runs";
}

TEST_F(PlayNpc, TheCrosshairFindsAFighterBesideItsBodyButNotABystander) {
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    const auto targeting = TargetManager::Instance();
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(0, 0, 10));
    RunFor(0.2s);
    // At 10 m, 0.6 m to the side is about 3.4 degrees, enough to pass beside the body. A bystander
    // must not draw the aim from there, and the crosshair keeps its green.
    LookAt(npc->AimPoint() + Vec3(0.6f, 0, 0));
    RunFor(0.6s);
    EXPECT_FALSE(targeting->AutoAimTarget);
    EXPECT_GT(targeting->CrosshairImage->Tint.G, 0.9f);

    // Without a target a fighter stands where it is.
    npc->BaseNPC->ChangeController(BaseNPC::NPCControllerType::Smart);
    // Nothing but the controller has changed, so the same line of sight now has a target. Putting
    // the simple one back must let go of it again.
    EXPECT_TRUE(RunUntil([&] { return targeting->AutoAimTarget == npc->GetNode(); }, 0.6s));
    EXPECT_TRUE(RunUntil([&] { return targeting->CrosshairImage->Tint.G < 0.3f; }, 0.5s));
    npc->BaseNPC->ChangeController(BaseNPC::NPCControllerType::Simple);
    EXPECT_TRUE(RunUntil([&] { return !targeting->AutoAimTarget; }, 0.6s));
}

TEST_F(PlayNpc, AGunmanDropsHisThingsAndHealthOnlyForAHeroInNeed) {
    // Nothing is picked up between the two deaths, so the counts add up: after the second there
    // are four lots of bullets, two guns and two of money.
    for (const int kills : {1, 2}) {
        const auto gunman = Stage(Faction::Gang, 1, Yard + Vec3(kills * 8, 0, 10));
        RunFor(0.2s);
        // The first death comes at 30 percent health and leaves no health pickup, the second at 20
        // percent and leaves one: kills - 1 gives 0 and then 1. The limit lies between the two.
        Hero().Health.Current = Hero().Health.Max * (kills == 1 ? 0.3f : 0.2f);
        gunman->Die(&Hero());
        RunFrames(2);
        EXPECT_EQ(CountInYard<BulletsPickup>(), 2 * kills);
        EXPECT_EQ(CountInYard<WeaponPickupSimple>(), kills);
        EXPECT_EQ(CountInYard<MoneyPickup>(), kills);
        EXPECT_EQ(CountInYard<HealthPickup>(), kills - 1);
    }
}

// The city's display marks which side a shot came from, as the arena's does.
TEST_F(PlayNpc, AGunmanShootingFromBehindTheCameraLightsTheMarkBehind) {
    EXPECT_FALSE(Shown("HitSplash/Behind"));
    const auto gunman = Stage(Faction::Gang, 1, Yard + Vec3(0, 0, -12));
    RunFor(0.2s);
    // One point of damage in the hero's name is enough to provoke him without wearing him down.
    gunman->OnHit(DamageType::Bullet, &Hero(), 1, {}, {});
    ASSERT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 10s));
    RunFrames(2);
    EXPECT_TRUE(Shown("HitSplash/Behind"));
    // The opposite mark must stay dark, or lighting all of them would pass as well.
    EXPECT_FALSE(Shown("HitSplash/Ahead"));
    Shot("city-hit-from-behind");
}

TEST_F(PlayNpc, AProvokedGunmanRunsRoundABlockShootsAndTakesHisClubUpClose) {
    // On two sides of one corner of a block, where nobody else stands in the line of fire.
    ClearStreetLife();
    const Vec3 corner = content::city::Crossing(4, 4);
    // Hero and gunman are 24 and 30 m from the crossing, on streets that meet there. The block
    // between them bars the direct line of about 38 m, so he has to come round the corner before
    // he can shoot.
    PlaceHero(corner + Vec3(-24, 0, 0), 90);
    RunFor(2.5s);
    const auto gunman = Stage(Faction::Gang, 1, corner + Vec3(0, 0, -30));
    RunFor(0.5s);
    gunman->OnHit(DamageType::Bullet, &Hero(), 1, {}, {});
    // Some 25 m to run before he is in range, which takes him about 9 s, and longer when something on the way holds
    // him up.
    ASSERT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 13s));
    // He must have come within range, but stopped short of a brawl, since he still has his gun.
    EXPECT_LT(Range(gunman), 20);
    EXPECT_GT(Range(gunman), 3);
    EXPECT_EQ(Fighter(gunman)->WeaponController->CurrentArchetype(), WeaponArchetype::Ranged);

    // One metre in front of him is too near for a gun, which is what makes him change to the club.
    PlaceHero(gunman->GetNode()->Position() + gunman->GetNode()->Forward());
    EXPECT_TRUE(
        RunUntil([&] { return Fighter(gunman)->WeaponController->CurrentArchetype() == WeaponArchetype::Melee; }, 2s));
    // Read after the change of weapon, so that the further loss of more than 5 comes from the club
    // and not from the earlier shots.
    const float before = Lost(Hero());
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > before + 5; }, 4s));
}

TEST_F(PlayNpc, TenCrimesTurnThePoliceAndTwentyQuietSecondsStartToCalmThem) {
    // Eleven crimes, yet the bar is expected at 10 below: it does not run past its end.
    for (int crime = 0; crime < 11; ++crime) FactionsManager::Instance()->CommitedACrime();
    const auto constable = Stage(Faction::Police, 0, Yard + Vec3(2, 0, 3));
    EXPECT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(Hero()) > 0; }, 6s));
    EXPECT_EQ(PoliceBar(), 10);
    EXPECT_GT(FactionsManager::Instance()->CopRelationSlider->Value(), 0) << "Hostile police are a star";
    EXPECT_TRUE(Shown("Wanted/PoliceStars"));
    Shot("police-wanted");

    // The constable is taken away so that no policeman keeps the quarrel alive and the quiet time
    // can run. The bar has not moved after 14 s and must be empty within another 29.
    PoolManager::Instance()->ReturnToPool(constable->GetNode());
    RunFor(14s);
    EXPECT_EQ(PoliceBar(), 10);
    EXPECT_TRUE(RunUntil([&] { return PoliceBar() == 0; }, 29s));
    EXPECT_EQ(FactionsManager::Instance()->CopRelationSlider->Value(), 0);
    RunFrames(2);
    EXPECT_FALSE(Shown("Wanted")) << "It goes once they have calmed down";
}

TEST_F(PlayNpc, SomeoneRunOverFallsAsOneRagdollAndGetsUpIfAlive) {
    ParkAndStandAtTheDoor(VehicleList::Sedan, Yard + Vec3(-20, 0.05f, 0));
    Tap("GetInButton");
    RunFor(5s);
    ASSERT_TRUE(PlayerInteractionsManager::Instance()->inVehicle);

    // Staged after the hero has got in, ten metres down the car's way and a little off its middle,
    // so that he has no time to wander off.
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(-10, 0, 0.6f));
    ASSERT_TRUE(HoldUntil(
        Key::W, [&] { return !npc->IsLive(); }, 5s));
    EXPECT_GT(Lost(*npc), 0);
    // Running somebody over is one crime, however many parts of the car touch him.
    EXPECT_EQ(PoliceBar(), 1);
    EXPECT_EQ(CountInYard<RigidBody>("hips"), 1);
    // The fall is not a death: IsLive is false while the ragdoll lies there and comes back when he
    // stands up.
    EXPECT_TRUE(RunUntil([&] { return npc->IsLive(); }, 15s));
    EXPECT_FALSE(npc->Dead);
}

TEST_F(PlayNpc, AKnockedDownNpcGetsUpAgain) {
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(1, 0, 4));
    RunFor(0.2s);
    npc->ReplaceOnRagdoll(true, Vec3(0, 30, 60));
    RunFor(1s);
    // Hips less than half a metre above the ground mean that he really lies. Afterwards the body
    // has to stand at the yard's level again, neither sunk in nor floating.
    EXPECT_LT(npc->GetRagdollHips()->Position().y, Yard.y + 0.5f);
    ASSERT_TRUE(RunUntil([&] { return npc->IsLive(); }, 10s));
    RunFor(0.5s);
    EXPECT_NEAR(npc->GetNode()->Position().y, Yard.y, 0.2);
}

// Thrown up some four metres, a body is hurt where it lands. The strong get up again; one whom the fall kills stays
// down, marked as a body that blasts throw about.
TEST_F(PlayNpc, AHardFallHurtsSomeoneKnockedDownAndMayLeaveHimLying) {
    // The same throw for both: the landing costs more than 30 and less than 100, so the first gets
    // up and the second dies of it. The second is set to 30 of 100.
    for (const float health : {100.0f, 30.0f}) {
        SCOPED_TRACE(testing::Message() << "Health " << health);
        const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(1, 0, 4));
        npc->Health.Setup(health, 100);
        RunFor(0.2s);
        npc->ReplaceOnRagdoll(true, Vec3(0, 700, 0));
        const Ref<Node> hips = npc->GetRagdollHips();
        ASSERT_TRUE(hips);
        // While he lies, his health is kept by the ragdoll, so the checks of the fall read it
        // there and not from the NPC.
        const auto lying = hips->GetInChildren<RagdollStatus>();
        ASSERT_TRUE(lying);
        EXPECT_TRUE(hips->Get<RagdollDamageReciever>());
        // At 1.5 s he is still in the air and unhurt; one second later he has landed.
        RunFor(1.5s);
        EXPECT_EQ(lying->Health.Current, health) << "Not hurt in the air";
        RunFor(1s);
        const bool survives = health > 50;
        EXPECT_EQ(npc->Dead, !survives);
        if (survives) {
            EXPECT_LT(lying->Health.Current, health) << "Hurt by the landing";
        }
        EXPECT_EQ(bool(hips->Get<RagdollMark>()), !survives);
        // The result is compared with what is expected: for the survivor the wait ends early,
        // while for the dead man it has to run its ten seconds in vain.
        EXPECT_EQ(RunUntil([&] { return npc->IsLive(); }, 10s), survives);
        if (survives) {
            // The loss has to come back from the ragdoll to the NPC, or lying down would heal him.
            EXPECT_LT(npc->Health.Current, health) << "He gets up as hurt as he lay";
        }
        // The next one is staged at the same place, so this body has to leave first.
        PoolManager::Instance()->ReturnToPool(npc->GetNode());
    }
}

TEST_F(PlayNpc, AProvokedRobotShootsBackAndFallsAsARagdoll) {
    const auto robot = Stage(Faction::Transformer, 0, Yard + Vec3(0, 0, 8));
    RunFor(0.2s);
    robot->OnHit(DamageType::Bullet, &Hero(), 1, {}, {});
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > 0; }, 5s));
    robot->Die(&Hero());
    RunFor(1s);
    EXPECT_FALSE(robot->IsLive());
    // Robots must go through the same ragdoll as people, and leave just one.
    EXPECT_EQ(CountInYard<RigidBody>("hips"), 1);
}

// Blows take health and nothing else: the hero still gets in between two of them.
TEST_F(PlayNpc, TheHeroGetsIntoAMechWhileAGuardPunchesHim) {
    ParkAndStandAtTheDoor(VehicleList::Mech, Yard + Vec3(-20, 0.05f, 0));
    ASSERT_TRUE(Shown("GetInButton"));

    const auto guard = Stage(Faction::Military, 0, HeroPosition() + Vec3(1.5f, 0, 1.5f));
    guard->OnHit(DamageType::MeleeHit, &Hero(), 1, {}, {});
    ASSERT_TRUE(RunUntil(
        [&] {
            // Fighter is asked first because it is null until the guard has been provoked. Melee
            // means that he has his fists or club up, so what follows is a blow and not a shot.
            return Fighter(guard) && Fighter(guard)->WeaponController->CurrentArchetype() == WeaponArchetype::Melee;
        },
        5s));
    const float before = Lost(Hero());
    ASSERT_TRUE(RunUntil([&] { return Lost(Hero()) > before; }, 5s));
    // Checked right after a blow has landed: being hit must not take the offer away, and the key
    // must still work.
    EXPECT_TRUE(Shown("GetInButton"));
    TapKey(Key::E);
    EXPECT_TRUE(RunUntil([] { return PlayerInteractionsManager::Instance()->inVehicle; }, 1s));
    EXPECT_FALSE(Hero().Dead);
}

using PlayNpcStreets = NpcFight;

TEST_F(PlayNpcStreets, APedestrianWhoseWayIsBlockedWaitsFourSecondsAndTurnsBack) {
    // The city alone, without the yard, as the test needs its ordinary walkers.
    StartCity();
    Ref<PedestrianHumanoidController> walker;
    const auto findWalker = [&] {
        for (const auto& other : Scenes::FindAll<PedestrianHumanoidController>()) {
            // Takes somebody who has more than 6 m to go and heads straight for his goal: a
            // product of 0.99 is about 8 degrees off. One who was about to turn or arrive would
            // stop or change direction without being blocked.
            const Vec3 way = Flat(other->MovePoint - other->GetNode()->Position());
            if (other->IsMoving() && Length(way) > 6 && Dot(Normalized(way), other->GetNode()->Forward()) > 0.99f)
                walker = other;
        }
        return bool(walker);
    };
    RunFor(4s);
    ASSERT_TRUE(RunUntil(findWalker, 10s));
    const Ref<Node> body = walker->CurrentControlledNpc->GetNode();
    const Vec3 heading = body->Forward();
    // Two metres ahead in his path, so that the hero himself is the obstacle.
    PlaceHero(body->Position() + heading * 2.0f);
    ASSERT_TRUE(RunUntil([&] { return !walker->IsMoving(); }, 2s));
    // He has already stopped, and after 3.5 s he must still wait, facing the same way.
    RunFor(3.5s);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_GT(Dot(body->Forward(), heading), 0.9f);
    // Below -0.5 he has turned by more than 120 degrees from his old heading, which is a way back
    // and not a step around the hero.
    EXPECT_TRUE(RunUntil([&] { return Dot(body->Forward(), heading) < -0.5f; }, 2.5s));
    EXPECT_TRUE(RunUntil([&] { return walker->IsMoving(); }, 2s));
}

// He cannot climb: he shouts up at the hero on a roof for a moment, then runs for it, and comes back to fight once
// the hero is down in the street again.
TEST_F(PlayNpcStreets, ABrawlerWhoCannotGetAtTheHeroOnARoofRunsAndFightsHimWhenHeIsDown) {
    StartCity();
    const Vec3 roof = content::city::Rooftops().back();
    content::city::Site street;
    // Goes through the four sides of all blocks and keeps the pavement closest to the roof in
    // plan. The assertion below insists on less than 12 m, so that a man on the ground can really
    // stand beneath the hero.
    for (int column = 0; column < content::city::BlocksAcross; ++column) {
        for (int row = 0; row < content::city::BlocksAcross; ++row) {
            for (const auto side : {Compass::North, Compass::East, Compass::South, Compass::West}) {
                const auto site = content::city::OnPavement(column, row, side);
                if (Distance(Flat(site.Position), Flat(roof)) < Distance(Flat(street.Position), Flat(roof)))
                    street = site;
            }
        }
    }
    ASSERT_LT(Distance(Flat(street.Position), Flat(roof)), 12) << "A pavement below the roof";
    PlaceHero(street.Position, street.Yaw);
    RunFor(3s);
    // One metre in front of the hero, within reach of his fists.
    const auto brawler = Stage(Faction::Gang, 0, street.At(axis::Forward));
    RunFor(0.3s);
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*brawler) > 0; }, 3s));
    ASSERT_TRUE(Fighter(brawler));
    // With a gun he could reach the roof from below, and the test would be about something else.
    ASSERT_EQ(Fighter(brawler)->WeaponController->Weapons.size(), 1u) << "A club and nothing else";

    PlaceHero(roof, street.Yaw + 180);  // As if he had climbed.
    RunFor(1.5s);
    LookAt(brawler->AimPoint());
    // The distance includes the height of the roof, so 11 m leaves little for the way along the
    // ground.
    EXPECT_LT(Range(brawler), 11) << "He comes as near as the wall lets him";
    EXPECT_EQ(Fighter(brawler)->CurrentActionState(), ActionState::Enemy);
    Shot("brawler-below-the-roof");
    // He still wanted to fight after 1.5 s and must give up within two more.
    ASSERT_TRUE(RunUntil([&] { return Fighter(brawler)->CurrentActionState() == ActionState::RunOut; }, 2s));
    EXPECT_TRUE(RunUntil([&] { return Range(brawler) > 20; }, 5s));
    LookAt(brawler->AimPoint());
    Shot("brawler-runs-from-the-roof");

    // The loss so far is noted, so that only a blow struck after the hero's return counts. The
    // distance at the end shows that it came from close by.
    const float before = Lost(Hero());
    PlaceHero(street.Position, street.Yaw);
    EXPECT_TRUE(RunUntil([&] { return Lost(Hero()) > before; }, 20s)) << "Back down, he is fair game again";
    EXPECT_LT(Range(brawler), 4);
}

// The ground nearest the roof is outside the house. He comes as near as he can, stands there looking up at the hero
// while he waits, and neither goes in nor steps back and forth at the end of his way.
TEST_F(PlayNpcStreets, ABrawlerBelowTheHeroOnARoofWaitsOutsideTheHouseStandingStill) {
    StartCity();
    const Vec3 roof = content::city::Rooftops().back();
    // Starts at the height of the kerb straight below the roof and looks up to 10 m around for
    // ground that can be walked on. This is the spot the brawler is expected to reach.
    const auto below = Navigation::Nearest(WithY(roof, content::city::KerbHeight), 10);
    ASSERT_TRUE(below);
    const QueryFilter buildings{{layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject}, false};
    // Tests a small sphere at about head height above the feet; touching a building's collider
    // there counts as being inside.
    const auto inside = [&](Vec3 foot) {
        return !Physics::OverlapSphere(foot + axis::Up * 1.6f, 0.25f, buildings).empty();
    };
    ASSERT_FALSE(inside(below->Position)) << testing::PrintToString(below->Position);
    // Points away from the house. The hero stands one metre out and the brawler two, so they face
    // each other in the open with the wall behind the hero.
    const Vec3 out = Normalized(Flat(below->Position - roof));
    PlaceHero(below->Position + out, Yaw(out));
    RunFor(3s);
    const auto brawler = Stage(Faction::Gang, 0, below->Position + out * 2.0f);
    RunFor(0.3s);
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*brawler) > 0; }, 3s));
    ASSERT_TRUE(Fighter(brawler));

    PlaceHero(roof, Yaw(-out));  // As if he had climbed.
    RunFor(1s);
    const Ref<Node> body = brawler->GetNode();
    const Vec3 settled = body->Position();
    EXPECT_LT(Distance(Flat(settled), Flat(below->Position)), 2.5f);
    float strayed = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Keeps the greatest distance seen, not the last one, as somebody who steps to and fro
            // may happen to be back in place at the end. Recording ends when he leaves the
            // fighting state.
            strayed = std::max(strayed, Distance(body->Position(), settled));
            return Fighter(brawler)->CurrentActionState() != ActionState::Enemy;
        },
        3s));
    EXPECT_LT(strayed, 0.3f);
    // Within about 37 degrees of the direction to the roof, in plan.
    EXPECT_GT(Dot(body->Forward(), Normalized(Flat(roof - body->Position()))), 0.8f) << "He looks up at the hero";
    EXPECT_FALSE(inside(body->Position()));
    LookAt(brawler->AimPoint());
    Shot("brawler-waits-below-the-roof");
}

}  // namespace

TEST_F(PlayNpc, AGunmanShotDownLeavesAGunThatIsGivenOnceAndThenTopsUpItsAmmunition) {
    // The rifle does the killing in the first round; the pistol has to be unknown to the shop, so
    // that its pickup is a gift.
    const auto rifle = ItemsManager::Find(content::items::WeaponId(WeaponNameList::Ak74)).As<GameItemWeapon>();
    ShopManager::Instance()->Give(rifle);
    DrawWeapon(WeaponNameList::Ak74);
    Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>()->ChangeAmmo(200);
    const auto pistol = content::items::WeaponId(WeaponNameList::Glock);
    ASSERT_FALSE(ShopManager::Instance()->BoughtAlredy(pistol));

    int reserve = 0;
    // The first gun picked up is a new possession and the second a duplicate. The pistol drawn in
    // the first round stays in hand for the second.
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "new");
        // Measured from the hero, as he has walked to the last drop and is no longer where he
        // began.
        const auto gunman = Stage(Faction::Gang, 1, HeroPosition() + Vec3(0, 0, 8));
        RunFor(0.5s);
        LookAt(gunman->AimPoint());
        EXPECT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return gunman->Health.Current <= 0; }, 8s));
        RunFor(0.5s);
        const auto drops = Scenes::FindAll<WeaponPickupSimple>();
        // Exactly one in both rounds, so the gun taken in the first must really be gone from the
        // scene.
        ASSERT_EQ(drops.size(), 1u);

        const Ref<Node> drop = drops.front()->GetNode();
        // Looking at the drop also steers him, as W walks where he looks. The drop goes inactive
        // once he has taken it.
        LookAt(drop->Position());
        EXPECT_TRUE(HoldUntil(
            Key::W, [&] { return !drop->ActiveInScene(); }, 6s));
        if (!owned) {
            EXPECT_TRUE(ShopManager::Instance()->BoughtAlredy(pistol));
            TapKey(Key::Tab);
            Shot("picked-up-pistol-on-wheel");
            Tap("Slot2");
            RunFor(1s);
            const auto drawn = Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>();
            ASSERT_TRUE(drawn);
            EXPECT_EQ(drawn->Name, "Pistol");
            drawn->ChangeAmmo(30);
        } else {
            // reserve dates from the end of the first round, before the shots of this one, so the
            // ammunition gained has to exceed what he has used since.
            EXPECT_GT(Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>()->AmmoCount(), reserve);
        }
        reserve = Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>()->AmmoCount();
    }
}
