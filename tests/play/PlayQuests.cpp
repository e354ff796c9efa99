/*
 * Plays the city's quests as a player would, with keys, on-screen buttons and beacons, and checks
 * tasks, rewards and what each quest leaves behind. The fixtures build on one another: the first
 * boards, steers and leaves a car, the next adds shooting and picking up drops, and the last pairs
 * each quest title with the method that plays it. They share one vehicle, which has to be set
 * before anything drives it. Long trips are cut short by moving the hero or the car close to the
 * goal, so only the last stretch is played.
 */
#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/Controls.h"
#include "game/npc/FactionsManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/world/GameEventManager.h"
#include "game/world/pickups/PickUp.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/RadioManager.h"
#include "play/Missions.h"

using namespace engine;
using namespace game;
namespace city = content::city;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Helpers for quests at the wheel. Their assertions return only from the helper itself, so callers
// wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class PlayDrivingQuests : public PlayWorld {
public:
    Vec3 Place() const { return vehicle->GetNode()->Position(); }

    // Puts the hero at the vehicle's first entry point and counts him as seated once the button to
    // get out shows.
    void GetIn() {
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
        RunFor(0.6s);
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 10s));
    }

    // The hero goes to the site first and the sedan is taken from the pool only after the wait; in
    // the other order it could vanish before he boards.
    void BoardASedan(city::Site site) {
        PlaceHero(site.At({4, 0.3f, 0}));
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        vehicle = PoolManager::Instance()
                      ->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), site.At({0, 0.05f, 0}),
                                    site.Rotation())
                      ->Get<DrivableVehicle>();
        RunFor(0.5s);
        GetIn();
    }

    void GetOut() {
        // DriveTo lets go of the keys but does not brake, so the car is stopped here before he
        // steps out.
        vehicle->MainRigidbody()->SetVelocity({});
        RunFor(0.5s);
        Tap("GetOutButton");
        RunFor(4s);
    }

    /// Skips the way across town.
    void Tow(Vec3 place, float yaw) {
        // Sets the car down from 0.3 m up and clears its speed, so that momentum from the last
        // drive does not carry it off the new spot while it settles.
        vehicle->GetNode()->SetPosition(place + axis::Up * 0.3f);
        vehicle->GetNode()->SetRotation(FromEuler(0, yaw, 0));
        vehicle->MainRigidbody()->SetVelocity({});
        RunFor(2s);
    }

    /// Steers for a place by the keys, until the condition holds.
    bool DriveTo(Vec3 place, const std::function<bool()>& arrived) {
        HoldKey(Key::W);
        // Each turn lasts 0.1 s, so 200 turns give up after about 20 s.
        for (int turn = 0; turn < 200 && !arrived(); ++turn) {
            // The bearing is taken in the car's own frame: a place straight to its right gives +90
            // and calls for D, one to its left gives -90 and calls for A.
            const float bearing = Yaw(vehicle->GetNode()->DirectionToLocal(place - Place()));
            const Key side = bearing > 0 ? Key::D : Key::A;
            // Within 6 degrees of the goal no side key is pressed, which keeps the car from
            // weaving about its line.
            if (std::abs(bearing) > 6) HoldKey(side);
            RunFor(0.1s);
            ReleaseKey(side);
        }
        ReleaseKey(Key::W);
        // Asked afresh after the loop, so running out of turns gives false unless the last turn
        // got there.
        return arrived();
    }

    bool DriveTo(Vec3 place) {
        // Height is left out, so the 5 m are measured on the ground plan. The car is still rolling
        // when this returns.
        return DriveTo(place, [&] { return Length(Flat(place - Place())) < 5; });
    }

    // Empty until BoardASedan or the test itself sets it; the helpers use it without checking. A
    // quest may take the car away when it ends.
    Ref<DrivableVehicle> vehicle;
};

// Only the hero on foot takes a quest, so whoever drives into its beacon, as the robot folded into a car, hears why
// nothing starts.
TEST_F(PlayWorld, TheRobotsCarIsToldToStepOutAtAQuestsBeacon) {
    AwaitQuests();
    Grant(content::items::RobotForm);
    RunFor(1.5s);
    TapKey(Key::G);
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("Controls/Car")); }, 6s));
    const Ref<Qwest> quest = Hub().AvailableQwests().front();
    const Ref<Node> car = PlayerInteractionsManager::Instance()->LastDrivableVehicle->GetNode();
    // Unrotated and 9 m behind the beacon, the car needs only W to drive into it.
    car->SetPose(quest->StartPosition + axis::Back * 9.0f + axis::Up * 0.5f, {});
    RunFor(1s);
    EXPECT_TRUE(HoldUntil(
        Key::W, [&] { return ShowsText("Step out to take"); }, 6s));
    EXPECT_FALSE(IsActive(quest));
    Shot("robot-car-at-a-beacon");
}

TEST_F(PlayDrivingQuests, ACarIsTakenDrivenAndLeftAtTheStation) {
    AwaitQuests();
    // Resolves the earlier quest outright, so that the one under test is open without playing the
    // first.
    Hub().QwestResolved(Quest("Welcome to Capeside"));
    const Ref<Qwest> quest = TakeQuest("Test Drive");
    // Tells tasks apart by their place in the list: 0 is to take a car, 1 to drive it to the
    // beach, 2 to bring it to the station.
    const auto at = [&](int task) { return quest->GetCurrentTask() == quest->TasksList[task]; };
    ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
    EXPECT_TRUE(at(1));
    GetOut();
    EXPECT_TRUE(at(0)) << "On foot, a car has to be taken again";
    ASSERT_NO_FATAL_FAILURE(GetIn());

    const Vec3 beach = quest->GetQwestTarget()->Position();
    // Set 20 m along +z from the beach and turned by 180 degrees, the car faces its goal.
    Tow(beach + axis::Forward * 20.0f, 180);
    Shot("quest-drive");
    ASSERT_TRUE(DriveTo(beach, [&] { return at(2); })) << testing::PrintToString(Place());
    Tow(city::PoliceStation().At({0, 0, 14}), 0);
    ASSERT_TRUE(DriveTo(city::PoliceStation().Position)) << testing::PrintToString(Place());
    GetOut();
    for (const char* text : {"Mission complete", "+500 money!", "+200 EXP!", "+Police respect"}) {
        EXPECT_THAT(ShownTexts(), Contains(text));
    }
    Tap("CloseRewardButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("'Test Drive' complete!"); }, 3s));
    // The car handed in goes away, whether it is destroyed or only put out of use, so either state
    // passes.
    EXPECT_TRUE(RunUntil([&] { return !vehicle || !vehicle->IsLive(); }, 5s));
    RunFor(1s);
    EXPECT_TRUE(Shown("JumpButton"));
    // Actual movement shows that the controls work again after the reward, which the button alone
    // would not.
    EXPECT_TRUE(HoldUntil(
        Key::S, [] { return Length(HeroVelocity()) > 3; }, 2s));
}

// A theft gives the arrow nothing to point at, and the streets may be empty, so the task says where a car stands.
TEST_F(PlayDrivingQuests, TheTestDriveSaysWhereACarIsParked) {
    AwaitQuests();
    Hub().QwestResolved(Quest("Welcome to Capeside"));
    const Ref<Qwest> quest = TakeQuest("Test Drive");
    EXPECT_TRUE(ShowsText("parked by the plaza"));
    Shot("test-drive-hint");
    PlaceHero(city::HeroStart().Position, city::HeroStart().Yaw);
    RunFor(3s);  // Until the sectors have followed.
    // Takes a car with neither a driver nor a dummy at the wheel, so that getting in is no robbery
    // of moving traffic. If several stand within 40 m, the last one found is kept.
    for (const auto& car : Scenes::FindAll<DrivableVehicle>()) {
        if (car->GetVehicleType() == VehicleType::Car && !car->CurrentDriver && !car->DummyDriver &&
            Distance(Flat(car->GetNode()->Position()), Flat(HeroPosition())) < 40) {
            vehicle = car;
        }
    }
    ASSERT_TRUE(vehicle) << "No car stands by the plaza";
    const Vec3 door = vehicle->VehiclePoints.EnterFromPositions.front()->Position();
    HoldKey(Key::W);
    const bool offered = RunUntil(
        [&] {
            // W runs where the view points, so looking at the door anew at each check bends his
            // run towards it.
            LookAt(door);
            return bool(Shown("GetInButton"));
        },
        15s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(offered);
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([&] { return quest->GetCurrentTask() == quest->TasksList[1]; }, 10s));
}

TEST_F(PlayDrivingQuests, TheTankLeavesItsBaseByTheGateAndReachesTheGarage) {
    AwaitQuests();
    // The guards of the base fire on intruders, and their shots must not end the test.
    Hero().Immortal = true;
    const Ref<Qwest> quest = TakeQuest("Heavy Traffic");
    PlaceHero(city::ArmyBay(1).At({0, 0, 8}));
    RunFor(3s);
    vehicle = Scenes::Find<DrivableTank>();
    ASSERT_TRUE(vehicle);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(quest->GetQwestTarget());
    // Three points in line, from 30 m on one side of the gate to 8 m on the other, lead the tank
    // through the opening instead of straight at the goal.
    for (const float depth : {30.0f, 12.0f, -8.0f}) {
        ASSERT_TRUE(DriveTo(city::ArmyGate().At({0, 0, depth}))) << testing::PrintToString(Place());
    }
    const Vec3 garage = quest->GetQwestTarget()->Position();
    Tow(Flat(city::Garage().At({20, 0, 18})), 90);
    // This quest ends on arrival with the hero still inside, so the reward opens over the tank's
    // controls, and closing it has to bring back both the clock and those controls.
    ASSERT_TRUE(DriveTo(garage, [&] { return !IsActive(quest); })) << testing::PrintToString(Place());
    ReadDialog();
    EXPECT_TRUE(ShowsText("+3000 money!"));
    Tap("CloseRewardButton");
    RunFor(1s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Shown("Controls/Tank"));
    GetOut();
    EXPECT_TRUE(Shown("JumpButton"));
}

TEST_F(PlayDrivingQuests, TheRadioWaitsForATimedQuestAndChangesStationOnRelease) {
    AwaitQuests();
    FinishTheTour();
    const Ref<Qwest> race = TakeQuest("Block Party");
    ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
    EXPECT_FALSE(Shown("RadioPanel"));
    // Failing the race is the quickest way to end it; the panel has to appear with the hero still
    // in the same car.
    race->Fail();
    RunFor(0.5s);
    ASSERT_TRUE(Shown("RadioPanel"));

    const auto radio = RadioManager::Instance();
    const auto speaker = BackgroundMusic::Instance()->GetAudioSource();
    const std::string first = radio->RadioNameText->Content;
    // Press keeps the finger down and returns its number. The station must stay the same until
    // that finger is released, so the name is compared once before and once after.
    const int finger = Press("RadioButton");
    RunFor(0.5s);
    EXPECT_EQ(radio->RadioNameText->Content, first);
    Release(finger);
    RunFor(0.6s);
    EXPECT_NE(radio->RadioNameText->Content, first);
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr(radio->RadioNameText->Content)).Times(2)) << "Panel and feed";
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_FALSE(speaker->Loops);
    Shot("radio");

    GetOut();
    EXPECT_FALSE(Shown("RadioPanel"));
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST_F(PlayDrivingQuests, MoneyIsPickedUpFromTheWheel) {
    const city::Site kerb = city::Parked(4, 2, city::Compass::South);
    ASSERT_NO_FATAL_FAILURE(BoardASedan(kerb));
    // Noted before the cash is laid 8 m ahead, so the difference at the end is what this one
    // pickup paid, 50 to 100.
    const int money = PlayerInfoManager::Money();
    PickUpManager::Instance()->GenerateMoneyOnPoint(kerb.At({0, 0, 8}));
    EXPECT_TRUE(HoldUntil(
        Key::W, [&] { return PlayerInfoManager::Money() > money; }, 4s));
    RunFor(0.5s);
    EXPECT_THAT(PlayerInfoManager::Money() - money, testing::AllOf(testing::Ge(50), testing::Le(100)));
}

class PlayFightingQuests : public PlayDrivingQuests {
public:
    static WeaponNameList InHand() { return Hero().WeaponController()->CurrentWeapon()->WeaponNameInList; }

    /// The one that lies nearest to a place.
    template <class Kind>
    static Ref<Kind> Lying(Vec3 place) {
        // With none of the kind in the scene, min_element gives the end, which is tested before it
        // is read. The nearest one counts only within 5 m: a drop 6 m away gives an empty
        // reference, which Take reports as a failure.
        const auto all = Scenes::FindAll<Kind>();
        const auto away = [&](const auto& pickup) { return Distance(pickup->GetNode()->Position(), place); };
        const auto nearest = std::ranges::min_element(all, {}, away);
        return nearest != all.end() && away(*nearest) < 5 ? *nearest : Ref<Kind>{};
    }

    void Take(Ref<PickUp> pickup) {
        ASSERT_TRUE(pickup);
        // Starts him 2 m short of the pickup at the yard's height, whatever height the pickup
        // floats at, so this works only for things lying level with the yard.
        PlaceHero(Flat(pickup->GetNode()->Position()) + Vec3(0, Yard.y, -2));
        ASSERT_TRUE(HoldUntil(
            Key::W, [&] { return !pickup->IsLive(); }, 2s));
        RunFor(0.6s);
    }

    /// Shoots someone who is about to drop.
    void ShootOne(Faction faction = Faction::Civilian) {
        const auto victim = Stage(faction, 0, HeroPosition() + axis::Forward * 4.0f);
        // With 1 point of health the first hit kills, so the 5 s limit is about aiming and firing
        // and not about the weapon's damage. A weapon has to be in hand already.
        victim->Health.Setup(1, 1);
        LookAt(victim->AimPoint());
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return victim->Dead; }, 5s));
    }
};

TEST_F(PlayFightingQuests, TheGangIsFoundNearbyAndDropsThePhones) {
    AwaitQuests();
    Hero().Immortal = true;
    const Ref<Qwest> quest = TakeQuest("Hold the Line");
    const auto gangIsAbout = [] {
        return std::ranges::any_of(Scenes::FindAll<HumanoidStatusNPC>(), [](const auto& npc) {
            return npc->Faction == Faction::Gang && Distance(npc->GetNode()->Position(), HeroPosition()) < 60;
        });
    };
    // These gang members come with the quest; the ones killed below are staged in the yard, where
    // the places of their drops are known.
    EXPECT_TRUE(RunUntil(gangIsAbout, 20s));

    StageYard();
    for (int phone = 1; phone <= 3; ++phone) {
        // The places are 8 m apart, beyond the 5 m that Lying searches, so one member's phone
        // cannot be taken for another's.
        const Vec3 place = Yard + Vec3(8 * phone, 0, 8);
        const auto member = Stage(Faction::Gang, 0, place);
        RunFrames(5);
        // Naming the hero as the killer makes the death his, without a fight.
        member->Die(Ref(&Hero()));
        RunFor(0.5s);
        const auto item = Lying<QuestPickUp>(place);
        ASSERT_TRUE(item);
        EXPECT_THAT(item->GetNode()->Position(), IsNear(place + axis::Up, 1.3));
        ASSERT_NO_FATAL_FAILURE(Take(item));
        // Only the first count is read, as the third phone ends the quest.
        if (phone == 1) {
            EXPECT_THAT(quest->GetQwestStatus(), HasSubstr("Item collected 1/3"));
        }
    }
    EXPECT_FALSE(IsActive(quest));
    EXPECT_TRUE(ShowsText("+1200 money!"));
}

TEST_F(PlayFightingQuests, ABrawlLendsAnEndlessShotgunAndIsForgiven) {
    AwaitQuests();
    Hero().Immortal = true;
    Grant(content::items::WeaponId(WeaponNameList::Ak74));  // It has to give up its slot.
    const Ref<Qwest> quest = TakeQuest("Dock Brawl");
    StageYard();
    EXPECT_EQ(InHand(), WeaponNameList::Shotgun);
    EXPECT_FALSE(PlayerInteractionsManager::Instance()->IsAbleToInteractWithVehicle());
    // Fires for 20 s on end before the first kill, so a magazine that could run dry would leave
    // nothing for the six that follow.
    HoldKey(Key::MouseLeft);
    RunFor(20s);
    ReleaseKey(Key::MouseLeft);
    for (int kills = 0; kills < 6; ++kills) {
        ASSERT_THAT(quest->GetQwestStatus(), HasSubstr(fmt::format("Killed  {}/6", kills)));
        // Each victim stands 4 m ahead of the hero, and moving him 8 m sideways each time keeps
        // the earlier ones out of the line of fire.
        PlaceHero(Yard + axis::Right * float(8 * kills));
        ASSERT_NO_FATAL_FAILURE(ShootOne());
    }
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("+1500 money!"));
    EXPECT_NE(InHand(), WeaponNameList::Shotgun);
    EXPECT_NO_THROW(DrawWeapon(WeaponNameList::Ak74));
    // Six civilians have been shot by now, yet the police hold nothing against him once the quest
    // is over.
    EXPECT_EQ(FactionsManager::Instance()->GetPlayerRelationsValue(Faction::Police), 0);
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Three in a Row")));
}

TEST_F(PlayFightingQuests, ThreeQuickKillsMakeTheCombo) {
    AwaitQuests();
    Hub().QwestResolved(Quest("Dock Brawl"));
    const Ref<Qwest> quest = TakeQuest("Three in a Row");
    StageYard();
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    // No time is spent between the kills beyond placing and aiming, so that they fall into one
    // combo.
    for (int kills = 0; kills < 3; ++kills) {
        ASSERT_TRUE(IsActive(quest));
        PlaceHero(Yard + axis::Right * float(8 * kills));
        ASSERT_NO_FATAL_FAILURE(ShootOne());
    }
    RunFor(0.5s);
    EXPECT_FALSE(IsActive(quest)) << quest->GetQwestStatus();
    EXPECT_TRUE(ShowsText("Mission complete"));
}

TEST_F(PlayFightingQuests, AGunmansDropsAreTakenButHealthOnlyWhenNeeded) {
    StageYard();
    const Vec3 place = Yard + axis::Forward * 10.0f;
    const auto gunman = Stage(Faction::Police, 0, place);
    // A hit of a single point provokes him without killing him; he has to have his weapon out
    // before he dies for the ammunition looked for below.
    gunman->OnHit(DamageType::Bullet, Ref(&Hero()), 1, place, axis::Forward);
    RunFor(1.5s);  // To draw.
    // He may have moved since he was hit, so the drops are sought where he stood last and not
    // where he was staged.
    const Vec3 fell = gunman->GetNode()->Position();
    gunman->Die(Ref(&Hero()));
    RunFor(0.5s);
    Shot("drops");
    const int money = PlayerInfoManager::Money();
    const Ref<PickUp> cash = Lying<MoneyPickup>(fell);
    Take(Lying<BulletsPickup>(fell));
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr("Pistol Rounds ammo")));
    Take(cash);
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr(fmt::format("{} money", PlayerInfoManager::Money() - money))));

    const Vec3 aside = Yard + axis::Right * 20.0f;
    // At full health the hero stands on the pack for half a second and must leave it lying. Only
    // after his health is halved does walking over it take it, so finding it again proves the
    // first half.
    Hero().Health.Current = Hero().Health.Max;
    PickUpManager::Instance()->GenerateHealthPackOnPoint(aside, HealthPackType::Small);
    PlaceHero(aside);
    RunFor(0.5s);
    Hero().Health.Current /= 2;
    Take(Lying<HealthPickup>(aside));
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr("+20HP")));
}

TEST_F(PlayFightingQuests, AnArmourPickupIsOnlyForShow) {
    // No drop, point or quest makes one, so it is laid here.
    const Vec3 place = city::ParkLawn().At({0, 0, 10});
    PlaceHero(place - axis::Forward * 3.0f);
    RunFor(3s);  // For the sectors to follow.
    const auto armour = Build("Armour", [&](Ref<Node> node) {
                            node->SetLayer(layers::Uncast);
                            node->SetPosition(place);
                            node->Add<SphereCollider>(0.8f, axis::Up * 0.8f)->SetTrigger(true);
                            node->Add<ArmorPickup>()->RotateCenter = node->AddChild("Spin");
                        })->Get<ArmorPickup>();
    // The texts on display are kept, so that an equal list afterwards shows that the pickup
    // announced nothing.
    const auto feed = ShownTexts();
    HoldKey(Key::W);
    RunFor(1.5s);
    ReleaseKey(Key::W);
    EXPECT_GT(HeroPosition().z, place.z + 1) << "Walked through it";
    EXPECT_TRUE(armour->IsLive());
    EXPECT_EQ(ShownTexts(), feed);
}

TEST_F(PlayFightingQuests, AGuardFiresOnIntrudersAndIsReplacedAMinuteAfterHisDeath) {
    const Vec3 post = city::ArmyBay(2).At({0, 0, 10});
    // Leaves for the yard for 12 s before coming back, so the guards are counted on a fresh
    // arrival. A visit takes 14 s in all, and only living soldiers are returned.
    const auto visit = [&] {
        StageYard();
        RunFor(12s);
        PlaceHero(post - axis::Forward * 10.0f);
        RunFor(2s);
        auto soldiers = Scenes::FindAll<HumanoidStatusNPC>();
        std::erase_if(soldiers, [](const auto& npc) { return npc->Faction != Faction::Military || npc->Dead; });
        return soldiers;
    };
    const auto guards = visit();
    ASSERT_EQ(guards.size(), 3u);
    EXPECT_TRUE(RunUntil([] { return Lost(Hero()) > 0; }, 6s));
    Shot("army-guards");
    // Set only after the check that the guards hurt him; from here on he has to outlive the later
    // visits.
    Hero().Immortal = true;
    guards.front()->Die();
    EXPECT_EQ(visit().size(), 2u);
    // The visit before took 14 s and the next takes 14 s more, so the last count comes about 73 s
    // after the death, past the minute, while the one before came at 14 s.
    RunFor(45s);
    EXPECT_EQ(visit().size(), 3u);
}

// One method for each way of playing a quest, all with the same signature so that the table in the
// test can hold them. Each returns early or stops looping once its quest is over, and the test
// then checks that it really ended.
class PlayEveryQuest : public PlayFightingQuests {
public:
    using Play = void (PlayEveryQuest::*)(Ref<Qwest>);

    void WalkTheLegs(Ref<Qwest> quest) {
        // Walks at most four legs. A quest with more would still be active afterwards and fail in
        // the test, instead of looping for ever.
        for (int legs = 0; legs < 4 && IsActive(quest); ++legs) WalkToTarget(quest);
    }

    void DeliverACar(Ref<Qwest> quest) {
        ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
        const Vec3 beach = quest->GetQwestTarget()->Position();
        Tow(beach + axis::Forward * 20.0f, 180);
        // Remembered before the drive, as a change of task is the sign that the beach was reached.
        const auto task = quest->GetCurrentTask();
        ASSERT_TRUE(DriveTo(beach, [&] { return quest->GetCurrentTask() != task; }));
        Tow(city::PoliceStation().At({0, 0, 14}), 0);
        ASSERT_TRUE(DriveTo(city::PoliceStation().Position));
        GetOut();
    }

    void BringTheTank(Ref<Qwest> quest) {
        PlaceHero(city::ArmyBay(1).At({0, 0, 8}));
        RunFor(3s);
        vehicle = Scenes::Find<DrivableTank>();
        ASSERT_NO_FATAL_FAILURE(GetIn());
        for (const float depth : {30.0f, 12.0f, -8.0f}) ASSERT_TRUE(DriveTo(city::ArmyGate().At({0, 0, depth})));
        const Vec3 garage = quest->GetQwestTarget()->Position();
        Tow(Flat(city::Garage().At({20, 0, 18})), 90);
        ASSERT_TRUE(DriveTo(garage, [&] { return !IsActive(quest); }));
    }

    void TakeThePhones(Ref<Qwest> quest) {
        ArmWith(WeaponNameList::Glock);
        for (int phone = 0; phone < 3 && IsActive(quest); ++phone) {
            PlaceHero(Yard + axis::Right * float(10 * phone));
            ASSERT_NO_FATAL_FAILURE(ShootOne(Faction::Gang));
            RunFor(0.5s);
            // ShootOne stages its victim 4 m ahead, and the hero has not moved since, so the phone
            // is looked for there.
            ASSERT_NO_FATAL_FAILURE(Take(Lying<QuestPickUp>(HeroPosition() + axis::Forward * 4.0f)));
        }
    }

    // Neither arms the hero nor stages the yard: the quest lends him a shotgun, and TakeThePhones
    // has staged the yard earlier in the order.
    void ShootSix(Ref<Qwest> quest) {
        for (int kills = 0; kills < 6 && IsActive(quest); ++kills) {
            PlaceHero(Yard + axis::Right * float(8 * kills));
            ASSERT_NO_FATAL_FAILURE(ShootOne());
        }
    }

    void ShootThreeQuickly(Ref<Qwest> quest) {
        ArmWith(WeaponNameList::Glock);
        // Only a run of exactly three counts, so the brawl's run has to lapse first.
        ASSERT_TRUE(RunUntil([] { return ComboManager::Instance()->TimeLeft() == 0; }, 120s));
        RunFrames(2);
        for (int kills = 0; kills < 3 && IsActive(quest); ++kills) {
            PlaceHero(Yard + axis::Right * float(8 * kills));
            ASSERT_NO_FATAL_FAILURE(ShootOne());
        }
    }

    void ArmWith(WeaponNameList weapon) {
        // Staged first, so the hero is already in the yard when the weapon is granted and then
        // drawn; it has to be his before it can be drawn.
        StageYard();
        Grant(content::items::WeaponId(weapon));
        DrawWeapon(weapon);
    }

    void CloseTheReward() {
        // Any dialogue is read through first, and the button is tapped only if it shows, so a
        // quest that leaves no reward open passes too.
        ReadDialog();
        if (Shown("CloseRewardButton")) Tap("CloseRewardButton");
        RunFor(1s);
    }
};

TEST_F(PlayEveryQuest, EveryShippedQuestIsPlayedToItsEnd) {
    AwaitQuests();
    Hero().Immortal = true;
    // In an order in which each opens before its turn.
    const std::pair<const char*, Play> plays[] = {
        {"Welcome to Capeside", &PlayEveryQuest::WalkTheLegs},
        {"Test Drive", &PlayEveryQuest::DeliverACar},
        {"Front Page", &PlayEveryQuest::WalkTheLegs},
        {"The Fall Guy", &PlayEveryQuest::WalkTheLegs},
        {"Clean Slate", &PlayEveryQuest::WalkTheLegs},
        {"Block Party", &PlayEveryQuest::WalkTheLegs},
        {"Laps in the Park", &PlayEveryQuest::WalkTheLegs},
        {"Hold the Line", &PlayEveryQuest::TakeThePhones},
        {"Dock Brawl", &PlayEveryQuest::ShootSix},
        {"Three in a Row", &PlayEveryQuest::ShootThreeQuickly},
        {"Heavy Traffic", &PlayEveryQuest::BringTheTank},
    };
    for (const auto& [title, play] : plays) {
        SCOPED_TRACE(title);
        const Ref<Qwest> quest = TakeQuest(title);
        ASSERT_TRUE(IsActive(quest));
        // Calls the method paired with this title on the fixture itself, so the vehicle and the
        // weapons carry over from one quest to the next.
        ASSERT_NO_FATAL_FAILURE((this->*play)(quest));
        RunFor(0.5s);
        ASSERT_FALSE(IsActive(quest)) << quest->GetQwestStatus();
        ReadDialog();
        EXPECT_TRUE(ShowsText("Mission complete"));
        CloseTheReward();
        // The profile is keyed by the quest's name, which is not the title used in the table.
        EXPECT_TRUE(QwestProfile::QwestStatus().Contains(quest->Name));
    }
    // Goes through the game's own list and not the table, so a quest added to the city without a
    // way to play it here fails by its title.
    for (const auto& quest : Hub().AllQwests()) {
        EXPECT_TRUE(QwestProfile::QwestStatus().Contains(quest->Name)) << quest->QwestTitle << " was not played";
    }
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
}

}  // namespace
