#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "game/core/PoolManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayVehicles : public CityTest {
public:
    static bool HeroIsInside() { return PlayerInteractionsManager::Instance()->inVehicle; }
    float Kmh() const { return Length(vehicle->MainRigidbody()->Velocity()) * KmhPerMetrePerSecond; }
    Vec3 Place() const { return vehicle->GetNode()->Position(); }
    float Uprightness() const { return vehicle->GetNode()->Up().y; }

    /// Puts one at the west end of the yard, facing east, and has the hero get in.
    void Board(VehicleList model) {
        StartCity();
        StageYard();
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        vehicle = PoolManager::Instance()
                      ->GetFromPool(content::VehicleTemplate(model)->GetNode(), Yard + Vec3(-50, 0.05f, 0),
                                    FromEuler(0, 90, 0))
                      ->Get<DrivableVehicle>();
        RunFor(0.5s);
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 90);
        RunFor(0.6s);
        Tap("GetInButton");
        RunFor(5s);
        ASSERT_TRUE(HeroIsInside());
    }

    void Hold(Key key, Duration time) {
        HoldKey(key);
        RunFor(time);
        ReleaseKey(key);
    }

    /// Rides off, and turns right.
    void ExpectToRide(VehicleList model, float leastKmh) {
        ASSERT_NO_FATAL_FAILURE(Board(model));
        HoldKey(Key::W);
        RunFor(3s);
        EXPECT_GT(Kmh(), leastKmh);
        Shot(EnumName(model));
        Hold(Key::D, 1s);
        EXPECT_LT(vehicle->GetNode()->Forward().z, -0.2f);
        EXPECT_GT(Uprightness(), 0.7f);
        EXPECT_TRUE(HeroIsInside());
    }

    Ref<DrivableVehicle> vehicle;
};

TEST_F(PlayVehicles, TrafficFillsTheStreetsAndMoves) {
    StartCity();
    RunFor(10s);
    EXPECT_GE(TrafficManager::Instance()->VehicleCount(), 2);
    EXPECT_GE(TrafficManager::Instance()->PedestrianCount(), 3);
    Shot("plaza");
    int moving = 0;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
        vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
        EXPECT_GT(Uprightness(), 0.9f);
        moving += Kmh() > 10;
    }
    EXPECT_GT(moving, 0);
}

TEST_F(PlayVehicles, ADriverIsPulledOutOfHisCar) {
    StartCity();
    RunFor(6s);
    vehicle = Scenes::Find<TrafficDriver>()->GetNode()->GetInParents<DrivableVehicle>();
    PlaceHero(Place() + vehicle->GetNode()->Forward() * 9.0f + axis::Up * 0.1f);
    RunFor(4s);
    ASSERT_LT(Kmh(), 3) << "It stops for the hero";
    Shot("traffic-car");
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
    Tap("GetInButton");
    RunFor(7s);
    ASSERT_TRUE(HeroIsInside());
    Hold(Key::W, 3s);
    Shot("taken-car");
    EXPECT_GT(Kmh(), 10);
}

TEST_F(PlayVehicles, OneStarBringsAPoliceCarWhoseOfficerGetsOut) {
    StartCity();
    PlaceHero(content::city::Parked(4, 4, content::city::Compass::South).Position);
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, -3500);
    bool arrived = false;
    for (int second = 0; second < 45 && !arrived; ++second) {
        RunFor(1s);
        arrived =
            std::ranges::any_of(Scenes::FindAll<Autopilot>(), [](const auto& pilot) { return pilot->DriverExit; });
    }
    EXPECT_EQ(TrafficManager::Instance()->CopVehicleCount(), 1);
    EXPECT_TRUE(arrived);
}

TEST_F(PlayVehicles, TrafficKeepsToTheRoads) {
    StartCity();
    for (int look = 0; look < 12; ++look) {
        RunFor(5s);
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            EXPECT_GT(Uprightness(), 0.9f);
            const auto holdsIt = [&](const auto& block) { return block.Inside().Contains(Vec2(Place().x, Place().z)); };
            EXPECT_FALSE(std::ranges::any_of(content::city::Blocks(), holdsIt)) << Place().x << ", " << Place().z;
        }
    }
}

TEST_F(PlayVehicles, ACarDrivesAndSteers) { ExpectToRide(VehicleList::Sedan, 35); }
TEST_F(PlayVehicles, AMotorcycleStaysUp) { ExpectToRide(VehicleList::Motorbike, 30); }
TEST_F(PlayVehicles, ABicycleIsPedalled) { ExpectToRide(VehicleList::Bicycle, 12); }
TEST_F(PlayVehicles, ATankDrivesAndSteers) { ExpectToRide(VehicleList::Tank, 12); }

TEST_F(PlayVehicles, ASupercarReachesItsTopSpeed) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Supercar));
    StageBlock(Yard + Vec3(250, -1, 0), {380, 1, 40}, layers::Terrain);
    HoldKey(Key::W);
    RunFor(9s);
    EXPECT_NEAR(Kmh(), vehicle->MaxSpeed, 5);
}

TEST_F(PlayVehicles, TheHeroStepsOutOfACar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Taxi));
    Tap("GetOutButton");
    RunFor(4s);
    EXPECT_FALSE(HeroIsInside());
    EXPECT_TRUE(Shown("JumpButton"));
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.3f);
}

TEST_F(PlayVehicles, ACrashDamagesTheCar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Coupe));
    StageBlock(Place() + Vec3(25, 0, 0), {2, 4, 20});
    Hold(Key::W, 4s);
    const auto& health = vehicle->GetNode()->GetInChildren<VehicleStatus>()->Health;
    EXPECT_LT(health.Current, health.Max);
    EXPECT_LT(Kmh(), 10);
}

TEST_F(PlayVehicles, TheHelicopterLiftsOnceItsRotorIsUp) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    Hold(Key::Space, 3s);
    EXPECT_LT(Place().y, Yard.y + 0.5f);
    Hold(Key::Space, 14s);
    EXPECT_GT(Place().y, Yard.y + 5);
    const Vec3 hover = Place();
    Hold(Key::W, 2s);
    EXPECT_GT(Length(Flat(Place() - hover)), 5);
    EXPECT_GT(Uprightness(), 0.8f);
    Hold(Key::MouseLeft, 0.5s);
    Shot("Helicopter");
}

TEST_F(PlayVehicles, TheMetroLeadsToTheChosenStation) {
    StartCity();
    const auto metro = MetroManager::Instance();
    PlaceHero(metro->Metros[0]->EnterPoint->Position(), 0);
    RunFor(0.5s);
    Shot("metro-station");
    Tap("MetroButton");
    EXPECT_EQ(CameraKind(), CameraModeType::None);
    const Ref<Node> viewpoint = metro->Metros[0]->GetNode()->Find("WayIn/View");
    EXPECT_THAT(View()->Position(), IsNear(viewpoint->Position(), 0.01));
    RunFor(2s);
    ASSERT_TRUE(Shown("LeaveMetroButton"));
    Shot("metro-map");
    for (int tap = 0; tap < 2; ++tap) metro->Metros[1]->MetroMark->MarckOnClick();
    RunFor(3s);
    EXPECT_LT(Distance(HeroPosition(), metro->Metros[1]->EnterPoint->Position()), 1);
    EXPECT_FALSE(metro->InMetro);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_LT(Distance(View()->Position(), HeroPosition()), 6);
    EXPECT_TRUE(Shown("JumpButton"));
}

class PlayMechs : public PlayVehicles, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayMechs, WalksByTheStick) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    const Vec3 start = Place();
    Hold(Key::W, 3s);
    EXPECT_GT(Distance(start, Place()), 8);
    Hold(Key::MouseLeft, 0.5s);
    Shot(EnumName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayMechs,
                         testing::Values(VehicleList::Mech, VehicleList::BigfootMech, VehicleList::SpiderMech),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
