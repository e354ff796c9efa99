#include "content/city/CityLayout.h"
#include "content/people/People.h"
#include "content/vehicles/Vehicles.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayTraffic : public CityTest {
public:
    /// The road point nearest to a place.
    static Ref<RoadPoint> PointAt(Vec3 place) {
        const auto& points = TrafficManager::Instance()->RoadPoints();
        return *std::ranges::min_element(
            points, {}, [&](const Ref<RoadPoint>& point) { return Distance(Flat(point->Point), Flat(place)); });
    }

    /// Puts a car there with a traffic driver at its wheel, on its way along the first lane from one point to another.
    static Ref<DrivableVehicle> StageTrafficCar(VehicleList model, Vec3 at, Vec3 heading, Vec3 from, Vec3 to) {
        const auto traffic = TrafficManager::Instance();
        const auto pools = PoolManager::Instance();
        const auto car = pools->GetFromPool(content::VehicleTemplate(model), at, LookRotation(heading));
        car->GetNode()->SetParent(traffic->GetNode());
        const Ref<Node> seat = car->VehiclePoints.TrafficDriverPosition;
        const auto driver = pools->GetFromPool(traffic->TrafficDriverPrefab, seat->Position(), seat->Rotation());
        driver->GetNode()->SetParent(car->GetNode());
        driver->Init(car, PointAt(from), PointAt(to), 1);
        return car;
    }

    static std::vector<Ref<DrivableVehicle>> Cars() {
        std::vector<Ref<DrivableVehicle>> cars;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>())
            if (driver->IsControlled()) cars.push_back(driver->GetNode()->GetInParents<DrivableVehicle>());
        return cars;
    }
};

class PlayNoseToNose : public PlayTraffic, public testing::WithParamInterface<bool> {};

// One car comes out of a crossing wide, into the oncoming lane, and meets a car there nose to nose. With the hero
// looking on, neither may stand for long: one backs up, and the other steers round it into its own lane. A queue
// behind the oncoming car leaves it no room to back into.
TEST_P(PlayNoseToNose, TwoCarsThatMeetInOneLaneGetByEachOther) {
    const bool queue = GetParam();
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 0;
    for (const auto& car : Cars()) PoolManager::Instance()->ReturnToPool(car->GetNode());
    const Vec3 crossing = content::city::Crossing(5, 2), next = crossing + Vec3(0, 0, 40);
    PlaceHero(crossing + Vec3(7, 0, 24), Yaw(Vec3(-0.4f, 0, -1)));
    RunFor(1s);
    const auto wide =
        StageTrafficCar(VehicleList::Sedan, crossing + Vec3(-3.2f, 0.3f, 8), {0.57f, 0, 0.82f}, crossing, next);
    const auto oncoming =
        StageTrafficCar(VehicleList::Taxi, crossing + Vec3(-1.5f, 0.3f, 24), {0, 0, -1}, next, crossing);
    if (queue) StageTrafficCar(VehicleList::Van, crossing + Vec3(-1.5f, 0.3f, 32), {0, 0, -1}, next, crossing);
    const auto noseToNose = [&] {
        const Vec3 gap = oncoming->GetNode()->Position() - wide->GetNode()->Position();
        return Length(gap) < 9 && Dot(wide->GetNode()->Forward(), oncoming->GetNode()->Forward()) < -0.5f;
    };
    ASSERT_TRUE(RunUntil(noseToNose, 5s)) << "They meet";
    EXPECT_TRUE(CameraManager::Instance()->IsInCameraFrustrum(wide->GetNode()->Position()));
    RunFor(2s);
    Shot(queue ? "traffic-nose-to-nose-queue" : "traffic-nose-to-nose");
    const Vec3 met = wide->GetNode()->Position();
    RunFor(6s);
    Shot(queue ? "traffic-nose-to-nose-queue-later" : "traffic-nose-to-nose-backed");
    const auto byEachOther = [&] { return wide->GetNode()->Position().z > oncoming->GetNode()->Position().z + 3; };
    ASSERT_TRUE(RunUntil(byEachOther, 7s)) << "They get by each other within 15 s of meeting";
    const auto gone = [&] {
        return std::ranges::all_of(std::array{wide, oncoming},
                                   [&](const auto& car) { return Distance(car->GetNode()->Position(), met) > 15; });
    };
    EXPECT_TRUE(RunUntil(gone, 25s)) << "Both drive on";
    for (const auto& car : {wide, oncoming}) {
        const Vec3 place = car->GetNode()->Position();
        EXPECT_GT(car->GetNode()->Up().y, 0.9f);
        if (place.z > crossing.z + 12 && place.z < next.z + 20) {  // Still on that street, each keeps to its right.
            EXPECT_EQ(place.x > crossing.x, car->GetNode()->Forward().z > 0) << place.x << ", " << place.z;
        }
    }
}

// A car left standing in the lane with nobody in it holds a traffic car up only for a while: that one pulls out round
// it, towards the middle of the road, and back into its lane.
TEST_F(PlayTraffic, ACarGoesRoundOneLeftStandingInItsLane) {
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 0;
    for (const auto& car : Cars()) PoolManager::Instance()->ReturnToPool(car->GetNode());
    const Vec3 from = content::city::Crossing(5, 2) + Vec3(0, 0, 40), to = from + Vec3(0, 0, 40);
    PlaceHero(from + Vec3(10, 0, -6), Yaw(Vec3(-0.4f, 0, 1)));
    const auto left = PoolManager::Instance()
                          ->GetFromPool(content::VehicleTemplate(VehicleList::Van)->GetNode(),
                                        from + Vec3(1.5f, 0.3f, 22), LookRotation(axis::Forward))
                          ->Get<DrivableVehicle>();
    RunFor(1s);
    const auto car = StageTrafficCar(VehicleList::Sedan, from + Vec3(1.5f, 0.3f, 4), axis::Forward, from, to);
    ASSERT_TRUE(RunUntil([&] { return Length(car->MainRigidbody()->Velocity()) < 0.5f; }, 6s)) << "It stops";
    EXPECT_LT(car->GetNode()->Position().z, left->GetNode()->Position().z - 4);
    EXPECT_TRUE(CameraManager::Instance()->IsInCameraFrustrum(car->GetNode()->Position()));
    RunFor(9s);
    Shot("traffic-going-round");
    ASSERT_TRUE(RunUntil([&] { return car->GetNode()->Position().z > left->GetNode()->Position().z + 6; }, 10s))
        << "It gets past within 19 s";
    RunFor(4s);
    const Vec3 place = car->GetNode()->Position();
    if (place.z < to.z - 12) {
        EXPECT_NEAR(place.x, from.x + 1.5f, 1) << "Back in its lane";
    }
    EXPECT_GT(Length(car->MainRigidbody()->Velocity()), 3);
    EXPECT_LT(Distance(left->GetNode()->Position(), from + Vec3(1.5f, 0, 22)), 1) << "Not shoved";
}

// A person who stands in a car's lane, his face to it, waits for it as it waits for him: the car pulls out round him
// before long, towards the middle of the road, and leaves him unhurt where he stood.
TEST_F(PlayTraffic, ACarGoesRoundAPersonWhoStandsInItsLane) {
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 0;
    for (const auto& car : Cars()) PoolManager::Instance()->ReturnToPool(car->GetNode());
    const Vec3 from = content::city::Crossing(5, 2) + Vec3(0, 0, 40), to = from + Vec3(0, 0, 40);
    PlaceHero(from + Vec3(10, 0, -6), Yaw(Vec3(-0.4f, 0, 1)));
    const Vec3 stands = from + Vec3(1.5f, 0, 22);
    const auto prefab = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    const auto person = PoolManager::Instance()->GetFromPool(prefab, stands, LookRotation(axis::Back))->Get<BaseNPC>();
    person->ChangeController(BaseNPC::NPCControllerType::Simple);  // He stays where he is.
    RunFor(1s);
    const auto car = StageTrafficCar(VehicleList::Sedan, from + Vec3(1.5f, 0.3f, 4), axis::Forward, from, to);
    ASSERT_TRUE(RunUntil([&] { return Length(car->MainRigidbody()->Velocity()) < 0.5f; }, 6s)) << "It stops";
    EXPECT_LT(car->GetNode()->Position().z, stands.z - 2);
    ASSERT_TRUE(RunUntil([&] { return car->GetNode()->Position().z > stands.z + 6; }, 25s)) << "It gets past him";
    Shot("traffic-round-a-person");
    EXPECT_EQ(person->CurrentControllerType(), BaseNPC::NPCControllerType::Simple) << "Not struck";
    EXPECT_LT(Distance(Flat(person->GetNode()->Position()), Flat(stands)), 0.5f) << "Not shoved";
    RunFor(4s);
    const Vec3 place = car->GetNode()->Position();
    if (place.z < to.z - 12) {
        EXPECT_NEAR(place.x, from.x + 1.5f, 1) << "Back in its lane";
    }
    EXPECT_GT(Length(car->MainRigidbody()->Velocity()), 3);
}

// A car that turns inside a crossing sweeps over the stop line of another way, which may have red just then: that line
// is not for it, and it drives on out of the crossing.
TEST_F(PlayTraffic, ACarLeavingACrossingDrivesOverTheStopLineOfAWayThatHasRed) {
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 0;
    for (const auto& car : Cars()) PoolManager::Instance()->ReturnToPool(car->GetNode());
    const Vec3 crossing = content::city::Crossing(5, 2);
    const auto lights = Scenes::FindAll<TrafficLight>();
    const auto light = *std::ranges::min_element(
        lights, {}, [&](const auto& light) { return Distance(Flat(light->GetNode()->Position()), Flat(crossing)); });
    ASSERT_LT(Distance(Flat(light->GetNode()->Position()), Flat(crossing)), 1);
    const auto red = [&] { return light->CurrentColor() == TrafficLightColor::Red; };
    ASSERT_TRUE(RunUntil([&] { return !red(); }, 15s));
    ASSERT_TRUE(RunUntil(red, 15s)) << "A red just come on, with seconds to go";
    Vec3 stop{};
    for (const auto& box : light->GetNode()->GetAllInChildren<BoxCollider>()) {
        if (box->GetNode()->Layer() == layers::TrafficPseudoObstacles) stop = box->WorldBounds().Center();
    }
    ASSERT_NE(stop, Vec3{});
    const Vec3 out = Normalized(Flat(stop - crossing)), aside = Cross(axis::Up, out);
    PlaceHero(crossing + out * 20.0f + aside * 14.0f, Yaw(-aside - out * 0.5f));
    RunFor(0.5s);
    const auto car =
        StageTrafficCar(VehicleList::Sedan, crossing + axis::Up * 0.3f, out, crossing, crossing + out * 40.0f);
    ASSERT_TRUE(RunUntil([&] { return Dot(car->GetNode()->Position() - stop, out) > 5; }, 5s))
        << "It passes the stop line, which had it stand at " << Dot(car->GetNode()->Position() - crossing, out)
        << " m from the crossing";
    EXPECT_TRUE(red());
}

INSTANTIATE_TEST_SUITE_P(PlayTraffic, PlayNoseToNose, testing::Bool(),
                         [](const auto& info) { return info.param ? "QueueBehind" : "RoomBehind"; });

}  // namespace
