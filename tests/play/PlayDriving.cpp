/*
 * Puts the hero in a vehicle, works it with held keys and on-screen buttons while game time runs,
 * then checks its pose, speed, health and rider. A test first gets its vehicle into the fixture's
 * vehicle member, which the later checks read. Hazards come as staged blocks, as direct OnHit
 * calls or by sinking the vehicle, and time has to run before many of their effects can be seen.
 * The parameterized suites put several vehicles through one scenario, and the last of them
 * compares two frame rates.
 */
#include "game/frontend/DangerIndicator.h"
#include "game/player/DamageType.h"
#include "game/player/PlayerManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// Riding each vehicle, and what crashes, blasts and deep water do to it and its rider.

TEST_F(PlayVehicles, ACarDrivesAndSteers) { ExpectToRide(VehicleList::Sedan, 35); }
TEST_F(PlayVehicles, AMotorcycleStaysUp) { ExpectToRide(VehicleList::Motorbike, 30); }
TEST_F(PlayVehicles, ABicycleIsPedalled) { ExpectToRide(VehicleList::Bicycle, 12); }

TEST_F(PlayVehicles, ASupercarReachesItsTopSpeed) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Supercar));
    // A block stands on the point it is given and is centred on it across the ground, so one that
    // is 1 m high and starts 1 m down has its top level with the yard. This one runs from x = 250
    // - 190 = 60 to x = 440, room for nine seconds at full throttle.
    StageBlock(Yard + Vec3(250, -1, 0), {380, 1, 40}, layers::Terrain);
    HoldKey(Key::W);
    RunFor(9s);
    EXPECT_NEAR(Kmh(), vehicle->MaxSpeed, 5);
}

TEST_F(PlayVehicles, ACarTakesACornerAtFiftyWithoutRollingOrSpinning) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    StageBlock(Yard + Vec3(60, -1, -60), {260, 1, 260}, layers::Terrain);
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return Kmh() > 52; }, 8s));
    // The throttle comes off before the wheel is turned, so the car coasts through the corner from
    // about 52 km/h.
    ReleaseKey(Key::W);
    HoldKey(Key::D);
    float leastUpright = 1, mostYawRate = 0;
    // The extremes are gathered over 120 single frames, because a roll or spin that corrects
    // itself within the two seconds would not show in the final pose.
    for (int frame = 0; frame < 60 * 2; ++frame) {
        RunFor(1.0s / 60);
        leastUpright = std::min(leastUpright, Uprightness());
        mostYawRate = std::max(mostYawRate, std::abs(vehicle->MainRigidbody()->AngularVelocity().y));
    }
    ReleaseKey(Key::D);
    Shot("sedan-cornering");
    EXPECT_LT(vehicle->GetNode()->Forward().x, 0.5f) << "It turns a quarter or more";
    EXPECT_GT(leastUpright, 0.95f);
    EXPECT_LT(mostYawRate, 2.0f) << "Radians per second";
    RunFor(1s);
    // The dot product of the two unit vectors is the cosine of the slip angle: 0.95 lets the car
    // travel at most about 18 degrees off the way it points.
    EXPECT_GT(Dot(Normalized(vehicle->MainRigidbody()->Velocity()), vehicle->GetNode()->Forward()), 0.95f)
        << "It rolls on, not sideways";
    EXPECT_GT(Kmh(), 20);
}

// Rolled onto its roof, a car or a tank is put back on its wheels after a moment, and the hero drives on.
TEST_F(PlayVehicles, ACarOrATankLeftOnItsRoofIsPutBackOnItsWheels) {
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Tank}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        RunFor(1s);
        // Yaw 90 faces the car along +x and roll 180 turns it over. The 2.5 m of lift lets it drop
        // onto its roof instead of starting inside the ground.
        vehicle->GetNode()->SetPose(Place() + axis::Up * 2.5f, FromEuler(0, 90, 180));
        RunFor(1s);
        // It must still be upside down after one second and upright after four, so the righting
        // has to happen in between.
        EXPECT_LT(Uprightness(), -0.9f) << "It lies on its roof";
        RunFor(3s);
        EXPECT_GT(Uprightness(), 0.95f);
        EXPECT_GT(vehicle->GetNode()->Forward().x, 0.95f) << "Facing the way it did";
        EXPECT_TRUE(HeroIsInside());
        HoldKey(Key::W);
        RunFor(2s);
        ReleaseKey(Key::W);
        EXPECT_GT(Kmh(), 5);
    }
}

TEST_F(PlayVehicles, ACrashDamagesTheCar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Coupe));
    // The wall is 2 m thick, so its near face is 24 m ahead of the car, which starts out facing
    // +x.
    StageBlock(Place() + Vec3(25, 0, 0), {2, 4, 20});
    Hold(Key::W, 4s);
    const auto& health = vehicle->GetNode()->GetInChildren<VehicleStatus>()->Health;
    EXPECT_LT(health.Current, health.Max);
    EXPECT_LT(Kmh(), 10);
}

// Each hit takes off just enough to land on the wanted share of full health. From 0.7 to 0.5, for
// example, the damage is 0.2 of Max. The order of the shares must fall, or the damage would come
// out negative.
TEST_F(PlayVehicles, ABatteredCarSmokesBurnsAndExplodesWithTheHeroInside) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    const auto status = vehicle->GetVehicleStatus();
    for (const auto& [share, smoke] :
         {std::pair{0.7f, SmokeState::Low}, {0.5f, SmokeState::Medium}, {0.1f, SmokeState::Critical}}) {
        status->OnHit(DamageType::Instant, {}, status->Health.Current - share * status->Health.Max, Place(), axis::Up);
        RunFor(0.2s);
        EXPECT_EQ(status->CurrentSmokeState(), smoke);
        // The engine cuts out only at the critical stage; a car that smokes at low or medium can
        // still be driven.
        EXPECT_EQ(vehicle->controller->EngineEnabled(), smoke != SmokeState::Critical);
        EXPECT_EQ(ShowsText("On fire: get out!"), smoke == SmokeState::Critical) << "Beside the way out";
    }
    Shot("burning");
    // No further hit is dealt here: from a tenth of its health the burning car has to blow up by
    // itself within 8 seconds.
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find<DestroyedCar>()); }, 8s));
    const auto wreck = Scenes::Find<DestroyedCar>();
    EXPECT_TRUE(Hero().Dead);
    EXPECT_FALSE(vehicle->IsLive());
    RunFor(1s);
    Shot("wreck");
    // The place is given from the yard, as the car itself is no longer live to be asked for its
    // position.
    EXPECT_LT(Distance(wreck->GetNode()->Position(), Yard + Vec3(-50, 0, 0)), 12);
    // The explosion tears the wheel loose, so its node has no parent any more.
    EXPECT_FALSE(wreck->LeftWheels.front()->GetNode()->Parent());
}

class PlayBlasts : public PlayVehicles, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayBlasts, LeaveTheDriverLyingDead) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    RunFor(1s);
    // One hit of 5000 skips the smoking and burning stages and destroys the vehicle outright.
    vehicle->GetVehicleStatus()->OnHit(DamageType::Instant, {}, 5000, Place(), axis::Up);
    RunFor(2s);
    EXPECT_TRUE(Hero().Dead);
    // The hips come from the ragdoll if there is one and from the hero's own model otherwise.
    // Under half a metre above the yard, they can belong neither to a standing body nor to one
    // left up in a tall vehicle.
    EXPECT_LT((Hero().CurrentRagdoll() ? Hero().GetRagdollHips() : Hero().GetHips())->Position().y, Yard.y + 0.5f);
}

// The name generator puts the vehicle's name in the test's name. GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayBlasts,
                         testing::Values(VehicleList::Sedan, VehicleList::Motorbike, VehicleList::Tank,
                                         VehicleList::Helicopter, VehicleList::Mech),
                         [](const auto& test) { return EnumName(test.param); });

TEST_F(PlayVehicles, ATrafficCarLeavesAWreckForFiveSeconds) {
    PickFromTraffic(VehicleList::Sedan, 3s);
    vehicle->GetVehicleStatus()->OnHit(DamageType::Instant, &Hero(), 5000, Place(), axis::Up);
    EXPECT_FALSE(vehicle->IsLive());
    // No frame runs between the hit and this search, so the wreck has to be made within OnHit
    // itself.
    const auto wreck = Scenes::Find<DestroyedCar>();
    ASSERT_TRUE(wreck);
    // The two waits bracket the five seconds: the wreck is still live at 4.8 s and gone at 5.2 s.
    RunFor(4.8s);
    EXPECT_TRUE(wreck->IsLive());
    RunFor(0.4s);
    EXPECT_FALSE(wreck->IsLive());
    // Once the wreck is retired, its wheel must hang from it again, unlike just after an
    // explosion, when the wheel lies loose.
    EXPECT_EQ(wreck->LeftWheels.front()->GetNode()->Parent(), wreck->GetNode());
}

TEST_F(PlayVehicles, DeepWaterStopsTheEngine) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    Sink(Place());
    RunFor(2s);
    EXPECT_FALSE(vehicle->controller->EngineEnabled());
    EXPECT_TRUE(DangerIndicator::Instance()->IsActive);
    Tap("GetOutButton");
    RunFor(5s);
    EXPECT_FALSE(HeroIsInside());
    // The hero's position is at his feet, which hang 1.6 m below the surface while he swims.
    EXPECT_NEAR(HeroPosition().y, content::city::WaterLevel - 1.6f, 0.3f) << "He swims";
    EXPECT_FALSE(DangerIndicator::Instance()->IsActive);
}

// Driven on over the beach toward the river's mouth or round a far corner of the land, a car stops at the sea wall
// as it does facing the sea, and the river's mouth stays open water.
TEST_F(PlayVehicles, TheSeaWallKeepsACarOnTheBeachAtTheRiverAndTheCorners) {
    using content::city::RiverHalfWidth;
    using content::city::RiverMiddle;
    using content::city::ShoreDistance;
    // The sand lies 10 m outside the shore line and the rim 3 m inside it, both on the side of
    // negative z.
    const float sand = -ShoreDistance - 10, rim = -ShoreDistance + 3;
    const struct {
        const char* Where;
        Vec3 From, Heading;
    } drives[] = {
        {"at the river's mouth from the west", {RiverMiddle() - 40, 0, sand}, axis::Right},
        {"at the river's mouth from the east", {RiverMiddle() + 40, 0, sand}, axis::Left},
        {"off the land's edge beside the river", {RiverMiddle() - 45, 0, rim}, axis::Right},
        {"round the south-west corner", {-ShoreDistance + 30, 0, sand}, axis::Left},
        {"round the south-west corner, aslant", {-ShoreDistance + 20, 0, rim}, Normalized(Vec3(-1, 0, -1))},
        {"round the south-east corner", {ShoreDistance - 30, 0, sand}, axis::Right},
    };
    StartCity();
    for (const auto& drive : drives) {
        PlaceHero(drive.From + Vec3(0, 0.5f, 5));
        vehicle = ParkAndStandAtTheDoor(VehicleList::Sedan, drive.From + Vec3(0, 0.5f, 0));
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 5s)) << drive.Where;
        // The car is turned only once the hero is inside, so that boarding goes the same way for
        // each heading. The second that follows lets it settle on its wheels before the throttle
        // opens.
        vehicle->GetNode()->SetRotation(LookRotation(drive.Heading));
        RunFor(1s);
        HoldKey(Key::W);
        RunFor(8s);
        ReleaseKey(Key::W);
        RunFor(2s);
        // Without this check, a car that never moved would pass the ones below it.
        EXPECT_GT(Distance(Flat(Place()), Flat(drive.From)), 10) << drive.Where << ": it drove";
        EXPECT_FALSE(vehicle->DeepInWater) << drive.Where;
        EXPECT_GT(Place().y, 0) << drive.Where;
        // Measured from the middle of the river, the distance holds for drives from either bank.
        EXPECT_GT(std::abs(Place().x - RiverMiddle()), RiverHalfWidth) << drive.Where;
        EXPECT_LT(std::abs(Place().x), ShoreDistance) << drive.Where;
        // Comparing addresses finds the first drive, which works because the loop variable is a
        // reference into the array.
        if (&drive == &drives[0]) Shot("sea-wall-by-the-river-mouth");
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 5s)) << drive.Where;
    }
    // The line starts 3 m inside the shore, 0.4 m above the water, and runs 80 m out to sea. A hit
    // would mean that the wall closes off the river too.
    const Vec3 mouth(RiverMiddle(), content::city::WaterLevel + 0.4f, -ShoreDistance + 3);
    EXPECT_FALSE(Physics::Linecast(mouth, mouth - Vec3(0, 0, 80), {LayerMask::Castable(), false}));
}

TEST_F(PlayVehicles, DeepWaterPutsTheHeroOutOfAMech) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Mech));
    Sink(Place());
    // Nobody taps the button to get out: the mech has to put the hero out by itself, while a
    // sunken car waits for him to leave.
    EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 6s));
    RunFor(1s);
}

TEST_F(PlayVehicles, ATrafficDriverFallsOutInDeepWater) {
    PickFromTraffic(VehicleList::Sedan, 3s);
    vehicle->GetNode()->GetInChildren<TrafficDriver>()->DisableControll();
    Sink(Yard);
    // The driver must be gone while the car is still live, so he leaves it before it is destroyed,
    // if it ever is.
    EXPECT_TRUE(RunUntil([&] { return !vehicle->DummyDriver; }, 2s));
    EXPECT_TRUE(vehicle->IsLive());
    EXPECT_TRUE(vehicle->DeepInWater);
    RunFor(2s);
}

TEST_F(PlayVehicles, TheRidersArmsFollowTheHandlebar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Motorbike));
    // The hands are measured in the vehicle's own space, where z points ahead, so its heading in
    // the world does not matter. Steering right pushes the left grip forward, which makes the lead
    // positive.
    const auto leftHandLead = [&] {
        const auto hand = [&](const char* name) {
            return vehicle->GetNode()->PointToLocal(
                PlayerManager::Instance()->CurrentStuffHelper->Chest->FindDescendant(name)->Position());
        };
        return hand("hand.L").z - hand("hand.R").z;
    };
    EXPECT_NEAR(leftHandLead(), 0, 0.01f);
    Hold(Key::D, 1s);
    EXPECT_GT(leftHandLead(), 0.03f);
}

// Coasting, the rider gets his breath back at his own rate, once; pedalling, he spends it and gets none back.
TEST_F(PlayVehicles, PedallingCostsStaminaCoastingGivesItBackAndAHopCostsMore) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
    StageBlock(Yard + Vec3(60, -1, 0), {240, 1, 40}, layers::Terrain);
    CharacterStat& stamina = Hero().stats.stamina;
    stamina.RegenPerSecond = 3;
    // Each call starts from 50 and returns the net change over two seconds, so the results do not
    // depend on the order of the calls.
    const auto change = [&](std::optional<Key> key) {
        stamina.Set(50);
        if (key) HoldKey(*key);
        RunFor(2s);
        if (key) ReleaseKey(*key);
        return stamina.Current - 50;
    };
    // Two seconds at 3 a second give 6; regeneration applied twice would give 12. Pedalling must
    // then give -2, where regeneration left running would make it +4.
    EXPECT_NEAR(change({}), 6, 0.1f) << "Three a second";
    EXPECT_NEAR(change(Key::W), -2, 0.1f) << "One a second";
    Hold(Key::S, 3s);            // To a stop, so that no pedalling is left over.
    stamina.RegenPerSecond = 0;  // So that only the hop's cost shows.

    stamina.Set(50);
    const float ground = Place().y;
    Tap("JumpButton");
    EXPECT_NEAR(stamina.Current, 47, 0.2f);
    EXPECT_TRUE(RunUntil([&] { return Place().y > ground + 0.2f; }, 1s)) << "It hops";
    RunFor(2s);

    Hold(Key::S, 3s);  // To a stop.
    // Stamina is low here but not zero, and already the bicycle must refuse to be pedalled.
    stamina.Set(5);
    HoldKey(Key::W);
    RunFor(1s);
    EXPECT_LT(Kmh(), 2) << "Too tired to pedal";
    ReleaseKey(Key::W);
}

// Held while pedalling, a lean lifts the front wheel or the back one, and lets the bicycle down again: it never turns
// it over onto the rider. A slow device's frames lift it as far.
TEST_F(PlayVehicles, LeaningOnABicycleLiftsAWheelButNeverTurnsItOver) {
    // The sign makes the wanted tilt positive for both leans: leaning forward, a Forward().y of
    // -0.4 counts as 0.4.
    for (const auto& [button, noseUp] : {std::pair{"LeanBackButton", 1.0f}, {"LeanForwardButton", -1.0f}})
        for (const Duration frame : {Duration(1 / 60.0), Duration(1 / 15.0)}) {
            SCOPED_TRACE(testing::Message()
                         << button << " at " << std::lround(1 / frame.count()) << " frames a second");
            ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
            HoldKey(Key::W);
            RunFor(2s);
            const int finger = Press(button);
            float steepest = 0;
            // The time counted is game time, so the lean is held for 1.5 s at either rate, in
            // about 90 frames or about 23.
            for (Duration time{}; time < 1.5s; time += frame) {
                RunFrameOf(frame);
                steepest = std::max(steepest, vehicle->GetNode()->Forward().y * noseUp);
            }
            Release(finger);
            ReleaseKey(Key::W);
            RunFor(2s);
            // Forward().y is the sine of the pitch, so the limits of 0.2 and 0.7 stand for about
            // 12 and 44 degrees.
            EXPECT_GT(steepest, 0.2f) << "It lifts a wheel";
            EXPECT_LT(steepest, 0.7f);
            EXPECT_GT(Uprightness(), 0.9f);
            EXPECT_TRUE(HeroIsInside());
        }
}

TEST_F(PlayVehicles, ACrashThrowsTheHeroOffAMotorcycle) { ExpectAWallToThrowTheRider(VehicleList::Motorbike); }

TEST_F(PlayVehicles, ACrashThrowsTheHeroOffABicycleAndLeavesItWhole) {
    ASSERT_NO_FATAL_FAILURE(ExpectAWallToThrowTheRider(VehicleList::Bicycle));
    // The comparison is exact, as the crash must cost the bicycle no health at all.
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
}

}  // namespace

// A slow device draws fewer frames, but each covers more physics steps: whatever drives on must cover the same ground
// in the same time at 15 frames a second as at 60.
class PlayFrameRates : public PlayVehicles, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayFrameRates, LeaveTheDrivingAsFast) {
    // Each run boards anew and measures from its own start, and covers three seconds of game time
    // in about 180 frames or about 45.
    const auto distance = [&](Duration frame) {
        Board(GetParam());
        const Vec3 start = Place();
        HoldKey(Key::W);
        for (Duration time{}; time < 3s; time += frame) RunFrameOf(frame);
        ReleaseKey(Key::W);
        return Distance(Place(), start);
    };
    const float smooth = distance(Duration(1 / 60.0));
    const float slow = distance(Duration(1 / 15.0));
    // Two runs that both stood still would agree perfectly, so the smooth one has to get somewhere
    // first. If it covers 40 m, the slow one may differ by 6 m.
    EXPECT_GT(smooth, 5);
    EXPECT_NEAR(slow, smooth, smooth * 0.15f);
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayFrameRates,
                         testing::Values(VehicleList::Sedan, VehicleList::Motorbike, VehicleList::Bicycle,
                                         VehicleList::Tank, VehicleList::Truck, VehicleList::Mech),
                         [](const auto& test) { return EnumName(test.param); });
