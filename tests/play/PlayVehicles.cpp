/*
 * Plays the running city as a player would, by keys, taps and a hero put where the test needs him,
 * and checks how traffic, police, robot cars, parked vehicles, aircraft, mechs and the metro
 * answer. The tests share a fixture whose vehicle member is the subject of its measuring helpers,
 * so a test sets it first by boarding, by picking from the traffic or by searching the scene.
 * Loops over traffic point the same member at one car after another to reuse those helpers. What a
 * test expects depends on the waits before it, since nothing moves until frames are run. Helpers
 * with fatal assertions are called through ASSERT_NO_FATAL_FAILURE, because a failed ASSERT leaves
 * only the function that it stands in.
 */
#include "content/city/CityLayout.h"
#include "content/effects/Effects.h"
#include "content/people/People.h"
#include "content/vehicles/Vehicles.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/camera/CameraManager.h"
#include "game/combat/Explosion.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/DangerIndicator.h"
#include "game/input/panels/ControlPanels.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/DamageType.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/sound/PointSoundManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

// Kmh, Place, Uprightness and IsInsideABlock read whatever the vehicle member points at when they
// are called, and do not check it for null. A test that searches the scene for its subject
// therefore asserts that it found one before measuring.
class PlayVehicles : public CityTest {
public:
    // Static, so that it can be handed to RunUntil as it is or called from lambdas that capture
    // nothing.
    static bool HeroIsInside() { return PlayerInteractionsManager::Instance()->inVehicle; }
    // The length of the whole velocity has no sign, so reversing, sliding sideways and falling
    // count as speed just as driving ahead does. Tests that care about direction compare the
    // velocity or the position with the vehicle's forward axis as well.
    float Kmh() const { return Length(vehicle->MainRigidbody()->Velocity()) * KmhPerMetrePerSecond; }
    Vec3 Place() const { return vehicle->GetNode()->Position(); }
    // The height of the vehicle's own up axis: 1 when level, 0 on its side, -1 on its roof. The
    // limits used below read as tilts: 0.95 allows about 18 degrees, 0.9 about 26 and 0.7 about
    // 46.
    float Uprightness() const { return vehicle->GetNode()->Up().y; }
    bool IsInsideABlock() const {
        // Only the vehicle's own position is tested, on the plan of x and z. Its height plays no
        // part, and a car whose nose alone pokes into a block does not count as inside.
        const auto holdsIt = [&](const auto& block) { return block.Inside().Contains(Vec2(Place().x, Place().z)); };
        return std::ranges::any_of(content::city::Blocks(), holdsIt);
    }

    /// Puts one at the west end of the yard, facing east, and has the hero get in.
    void Board(VehicleList model) {
        StartCity();
        StageYard();
        vehicle = ParkAndStandAtTheDoor(model, Yard + Vec3(-50, 0.05f, 0));
        Tap("GetInButton");
        // Long enough for the whole way in, from the tap to the seat. Tests that go on to use a
        // control which shows up later, such as the get-out button, wait for some seconds more.
        RunFor(5s);
        // On failure this returns from Board alone, and the calling test would go on with a hero
        // still on foot. That is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(HeroIsInside());
    }

    /// Fills the streets with one model for a while, and takes the first that drives there.
    void PickFromTraffic(VehicleList model, Duration wait) {
        StartCity();
        // Set only once the city has started, so cars that came while it loaded may be of other
        // models. The search below checks each car's model for that reason, rather than taking the
        // first driver it meets.
        TrafficManager::Instance()->VehiclesPrefab = {content::VehicleTemplate(model)};
        RunFor(wait);
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            if (vehicle->ModelName() == model) return;
        }
        // By now the vehicle member points at some car of another model, or at nothing new.
        // Throwing ends the whole test, so callers need no check of their own, unlike with a
        // failed ASSERT, which would only leave this helper.
        throw Error("None is in the traffic");
    }

    void Hold(Key key, Duration time) {
        HoldKey(key);
        RunFor(time);
        ReleaseKey(key);
    }

    /// Rides off, and turns right.
    void ExpectToRide(VehicleList model, float leastKmh) {
        ASSERT_NO_FATAL_FAILURE(Board(model));
        // W stays down to the end of the helper, so the turn to the right is made under power.
        HoldKey(Key::W);
        RunFor(3s);
        EXPECT_GT(Kmh(), leastKmh);
        Shot(EnumName(model));
        Hold(Key::D, 1s);
        // Board leaves the vehicle facing east, along +x, and a right turn swings its nose toward
        // -z. A forward z of -0.2 is a turn of about 12 degrees, so a vehicle that merely wobbles
        // does not pass.
        EXPECT_LT(vehicle->GetNode()->Forward().z, -0.2f);
        EXPECT_GT(Uprightness(), 0.7f);
        EXPECT_TRUE(HeroIsInside());
    }

    /// Drops the vehicle onto a shoal that is two metres deep.
    void Sink(Vec3 place) {
        const Vec3 bed = WithY(place, content::city::WaterLevel - 2);
        // The block is one metre high and is set one metre below the bed, so its top forms the
        // bed, at WaterLevel - 2. The vehicle then starts 0.2 m above the surface with its speed
        // cleared, so that it drops straight in instead of carrying its old motion off the shoal.
        StageBlock(bed - axis::Up, {30, 1, 30}, layers::Terrain);
        vehicle->GetNode()->SetPosition(WithY(place, content::city::WaterLevel + 0.2f));
        vehicle->MainRigidbody()->SetVelocity({});
    }

    // Stages the crash by setting the speed rather than by riding. The wall is 2 m thick and
    // centred 6 m ahead, so its near face is 5 m off; at 18 m/s, about 65 km/h, the vehicle is
    // there in under 0.3 s, well within the second allowed for the ragdoll to appear. The helper
    // then follows the rider until he is up and walking.
    void ExpectAWallToThrowTheRider(VehicleList model) {
        ASSERT_NO_FATAL_FAILURE(Board(model));
        StageBlock(Place() + Vec3(6, 0, 0), {2, 0.9f, 20});
        vehicle->MainRigidbody()->SetVelocity(axis::Right * 18.0f);
        ASSERT_TRUE(RunUntil([] { return bool(Hero().CurrentRagdoll()); }, 1s));
        // Both conditions count: the ragdoll must be gone and the on-foot controls must be back.
        // Either one alone could hold for a moment while he is still getting up.
        EXPECT_TRUE(RunUntil([&] { return !Hero().CurrentRagdoll() && Shown("JumpButton"); }, 15s)) << "He gets up";
        EXPECT_FALSE(HeroIsInside());
        EXPECT_FALSE(vehicle->controller);
        RunFor(3s);
        // The tolerance leaves room for him to have come to rest on top of the wall, which is 0.9
        // m high, while still catching a hero who fell through the ground or hangs in the air.
        EXPECT_NEAR(HeroPosition().y, Yard.y, 1.2f);
        // Walking proves that the controls really answer again, which a button on the screen alone
        // would not.
        const Vec3 risen = HeroPosition();
        Hold(Key::S, 1s);
        EXPECT_GT(Distance(risen, HeroPosition()), 1);
    }

    /// Lifts off from the yard and climbs until it is that high above it.
    void Lift(float height) {
        // Boards a helicopter itself, so a test that calls Board before it starts over from the
        // ground here. The 30 seconds have to cover the rotor's run-up as well as the climb.
        ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
        HoldKey(Key::Space);
        ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + height; }, 30s));
        ReleaseKey(Key::Space);
        // The climb goes on for a while after the key is let go, so the helicopter ends up above
        // the height asked for. Tests that need a steady height wait longer before they read it.
        RunFor(0.5s);
    }

    /// Where each rocket leaves from, in the vehicle's space, in order of launch. Pooled ones fly again.
    std::vector<Vec3> RocketLaunches(Duration time) {
        std::vector<Vec3> launches;
        // Rockets already in the air when the count begins are known from the start and are not
        // taken for launches.
        std::vector<Ref<Projectile>> flying = Scenes::FindAll<Projectile>();
        for (auto left = time; left > 0s; left -= 1s / 60.0) {
            RunFrames(1);
            const auto now = Scenes::FindAll<Projectile>();
            for (const auto& rocket : now) {
                // A rocket counts as launched when the frame before did not have it. Its place is
                // read once that frame has run, so it can lie a little ahead of the muzzle; tests
                // should rely on the side it came from rather than on an exact point.
                if (std::ranges::find(flying, rocket) == flying.end())
                    launches.push_back(vehicle->GetNode()->PointToLocal(rocket->GetNode()->Position()));
            }
            // Replaced each frame instead of added to. A pooled rocket that has gone out of the
            // scene is then forgotten, and its next flight counts as a new launch; a growing list
            // would miss it.
            flying = now;
        }
        return launches;
    }

    /// How many of the guns that hang on the vehicle now are marked as a vehicle's.
    std::size_t MountedGuns() const {
        return std::ranges::count_if(vehicle->GetNode()->GetAllInChildren<RangedWeapon>(),
                                     [](const auto& gun) { return gun->ScatterCalculateFromMuzzle(); });
    }

    // Set by Board and PickFromTraffic, or by the test itself. After a loop over the traffic it is
    // left on the last car looked at, so a test that needs one particular car afterwards keeps it
    // in a variable of its own.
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
        // A comparison adds 0 or 1. One moving car is enough below, since others may be standing
        // at a light when the test looks.
        moving += Kmh() > 10;
    }
    EXPECT_GT(moving, 0);
}

// Compares the set of driven cars between looks 0.02 s apart: an id that is new is an arrival, and
// one that is missing is a departure. Arrivals are checked for spacing, distance, lane and
// cruising speed, departures for having been out of sight. Moving the hero between three distant
// places, with 30 seconds at each, is what leaves cars behind and calls for new ones.
TEST_F(PlayVehicles, TrafficComesOneByOneOutOfSightKeepsRightAndGoesOnlyUnseenAndAway) {
    StartCity();
    const auto traffic = TrafficManager::Instance();
    const auto sectors = SectorManager::Instance();
    // Measures the place against each road link in the link's own direction. The cross product
    // points to the right of it, so the accepted lanes lie 1.5 m and 4.5 m to the right, give or
    // take 0.2 m, and up to 12.5 m along. For a link running along +z from the origin, a car at x
    // = 4.4, z = 8 has side 4.4 and ahead 8 and fits; one at x = -1.5 is on the left and does not
    // fit that link.
    const auto keepsRight = [&](Vec3 place) {
        for (const auto& point : traffic->RoadPoints()) {
            for (const RoadLink& link : point->RoadLinks) {
                const Vec3 along = Normalized(Flat(link.Link->Point - point->Point));
                const Vec3 offset = Flat(place - point->Point);
                const float side = Dot(offset, Cross(axis::Up, along));
                const float ahead = Dot(offset, along);
                const bool inALane = std::abs(side - 1.5f) < 0.2f || std::abs(side - 4.5f) < 0.2f;
                if (inALane && ahead > -0.1f && ahead < 12.5f) return true;
            }
        }
        return false;
    };
    // What was last known of a car while it was still there. Once it has gone, neither its place
    // nor whether it was in view can be asked any more, so both are recorded at each look.
    struct Seen {
        Vec3 Place;
        bool Away;
    };
    // Keyed by node id. Cars entered before the first look hold empty values, which keeps them
    // from counting as arrivals; the first look then fills in their real places.
    std::map<std::uint64_t, Seen> cars;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>())  // Those that came while the city loaded.
        cars[driver->GetNode()->GetInParents<DrivableVehicle>()->GetNode().Id()] = {};
    // Before any time that can be read, so that the first arrival passes the spacing check.
    float lastArrival = -1;
    int arrivals = 0, departures = 0;
    const auto watch = [&] {
        std::map<std::uint64_t, Seen> now;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            // A car whose driver has lost control is left out of the new map, so from that look on
            // it is treated as departed and has to have been away.
            if (!driver->IsControlled()) continue;
            const auto car = driver->GetNode()->GetInParents<DrivableVehicle>();
            const Vec3 place = car->GetNode()->Position();
            // Both must hold: outside the active sectors and outside the camera's view. A car
            // behind the hero's back but close by is not away.
            const bool away =
                !sectors->IsInActiveSector(place) && !CameraManager::Instance()->IsInCameraFrustrum(place);
            now[car->GetNode().Id()] = {place, away};
            if (cars.contains(car->GetNode().Id())) continue;
            ++arrivals;
            EXPECT_GT(Time::Now() - lastArrival, 0.45f) << "One at a time";
            lastArrival = Time::Now();
            EXPECT_GT(Distance(place, sectors->DynamicWorldCenter()), sectors->DynamicSectorSize()) << "Out of sight";
            EXPECT_TRUE(keepsRight(place)) << place.x << ", " << place.z;
            // The cruising speed as a share of the car's top speed must lie between 0.2 and 0.39,
            // or else be exactly 100. For a top speed of 200 that allows 40 to 78, or 100. The
            // thousandths only absorb rounding in the division.
            const float share = driver->CruiseVel() / car->MaxSpeed;
            EXPECT_TRUE(share >= 0.2f - 0.001f && (share <= 0.39f + 0.001f || driver->CruiseVel() == 100)) << share;
        }
        for (const auto& [id, seen] : cars) {
            if (now.contains(id)) continue;
            ++departures;
            EXPECT_TRUE(seen.Away) << "Gone at " << seen.Place.x << ", " << seen.Place.z;
        }
        // Replaced only after both comparisons, as the departures above are found by holding the
        // old map against the new one.
        cars = std::move(now);
        EXPECT_LE(traffic->VehicleCount(), traffic->MaxCountVehicles);
        EXPECT_LE(traffic->PedestrianCount(), traffic->MaxCountPedestrians);
    };
    for (const Vec3 place :
         {content::city::HeroStart().Position, content::city::DockYard().Position, content::city::Beach().Position}) {
        PlaceHero(place);
        // The end time is fixed when the loop starts, and each pass advances the game by 0.02 s
        // after looking. The spacing between arrivals is thus known to about that step, which the
        // limit of 0.45 s has to allow for.
        for (const float until = Time::Now() + 30; Time::Now() < until; RunFor(0.02s)) watch();
    }
    EXPECT_GE(arrivals, 10);
    EXPECT_GE(departures, 5) << "New ones replace those left behind";
}

TEST_F(PlayVehicles, ADriverIsPulledOutOfHisCar) {
    PickFromTraffic(VehicleList::Sedan, 6s);
    // In its way, again if it was turning off at a crossing.
    for (int attempt = 0; attempt < 6 && (attempt == 0 || Kmh() >= 3); ++attempt) {
        // Standing 9 m ahead gives the driver room to brake. Each further attempt measures from
        // where the car is by then, so the hero is put in its way anew.
        PlaceHero(Place() + vehicle->GetNode()->Forward() * 9.0f + axis::Up * 0.1f);
        RunFor(4s);
    }
    ASSERT_LT(Kmh(), 3) << "It stops for the hero";
    Shot("traffic-car");
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
    Tap("GetInButton");
    // Longer than Board allows, since the driver has to be pulled out before the hero can sit
    // down.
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
    // Looks once a second for up to a minute and stops as soon as an officer has left his car, so
    // the car count below is taken at that moment.
    for (int second = 0; second < 60 && !arrived; ++second) {
        RunFor(1s);
        arrived =
            std::ranges::any_of(Scenes::FindAll<Autopilot>(), [](const auto& pilot) { return pilot->DriverExit; });
    }
    EXPECT_EQ(TrafficManager::Instance()->CopVehicleCount(), 1);
    EXPECT_TRUE(arrived);
}

// Crimes alone take the standing no lower than hostile, and that is wanted enough.
TEST_F(PlayVehicles, PunchingPassersByBringsAPoliceCarThatTheHeroCanTake) {
    StartCity();
    const auto site = content::city::OnPavement(4, 4, content::city::Compass::South);
    PlaceHero(site.Position, site.Yaw);
    RunFor(3s);
    const auto factions = FactionsManager::Instance();
    const auto passerBy = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    Ref<Autopilot> pilot;
    // Besides answering, this stores the pilot that it found, and the rest of the test uses it.
    // The loop below calls it as its condition, so the pilot is set by the time the loop ends
    // early.
    const auto arrived = [&] {
        for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
            if (candidate->DriverExit) pilot = candidate;
        }
        return bool(pilot);
    };
    bool wasHostile = false;
    int victims = 0;
    // Each round puts one more civilian 1.2 m in front of the hero and punches until the police's
    // view of him changes, at most 15 times. A victim who runs off therefore costs some punches
    // but does not stall the test, and the next one takes his place.
    for (; victims < 40 && !arrived(); ++victims) {
        PoolManager::Instance()->GetFromPool(passerBy, HeroPosition() + Hero().GetNode()->Forward() * 1.2f, Quat());
        const float before = factions->GetPlayerRelationsValue(Faction::Police);
        for (int punch = 0; punch < 15 && factions->GetPlayerRelationsValue(Faction::Police) == before; ++punch) {
            TapKey(Key::MouseLeft);
            RunFor(0.4s);
        }
        // Kept once true, since the standing need not still be hostile by the time the car has
        // arrived and the loop ends.
        wasHostile = wasHostile || factions->GetPlayerRelations(Faction::Police) == Relations::Hostile;
    }
    EXPECT_TRUE(wasHostile);
    EXPECT_GT(factions->CopRelationSlider->Value(), 0) << "The star bar shows what brought the police";
    ASSERT_TRUE(pilot) << "Its officer gets out";
    EXPECT_EQ(TrafficManager::Instance()->CopVehicleCount(), 1);
    vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
    LookAt(Place());
    Shot("police-came-for-punches");

    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil(HeroIsInside, 7s));
    Hold(Key::W, 3s);
    EXPECT_GT(Kmh(), 10);
    Shot("police-car-taken");
}

// Runs the same chase at nine spots across the city, one after another in the same session. Each
// round sets the police standing, waits for a chasing car, checks its siren and lights, times its
// arrival, sees the officer out, and then clears everything away so that the next round starts
// with no police about.
TEST_F(PlayVehicles, EveryPoliceCarReachesTheHeroWhereverHeStands) {
    using enum content::city::Compass;
    using content::city::OnPavement;
    const content::city::Site places[] = {OnPavement(0, 0, North), OnPavement(8, 8, South), OnPavement(2, 6, East),
                                          OnPavement(6, 2, West),  OnPavement(4, 4, South), OnPavement(7, 7, West),
                                          OnPavement(1, 3, North), OnPavement(5, 8, South), OnPavement(3, 1, East)};
    StartCity();
    const auto factions = FactionsManager::Instance();
    const auto pools = PoolManager::Instance();
    for (const auto& place : places) {
        PlaceHero(place.Position, place.Yaw);
        RunFor(3s);  // Until the sectors have followed.
        // Sets the standing to -3500 whatever it was, because the call takes a change and not a
        // value. From -200, for example, the change is -3300.
        factions->ChangePlayerRelations(Faction::Police, -3500 - factions->GetPlayerRelationsValue(Faction::Police));
        Ref<Autopilot> pilot;
        const auto chases = [&] {
            for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
                if (candidate->IsWorking()) pilot = candidate;
            }
            return bool(pilot);
        };
        ASSERT_TRUE(RunUntil(chases, 60s)) << "It takes the place of a car that leaves";
        vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
        const float start = Time::Now();
        const float from = Distance(Place(), HeroPosition());
        const auto siren = vehicle->GetNode()->GetInChildren<PoliceSiren>();
        ASSERT_TRUE(siren);
        std::vector<float> swaps;
        // Records the moment of each swap. std::exchange hands back the previous state while
        // storing the new one, so a time is noted only when the two differ. At half a second per
        // swap, five of them take at most 2.5 s and fit in the 4 s limit.
        for (bool blue = siren->BlueLight->ActiveSelf(); swaps.size() < 5 && Time::Now() - start < 4; RunFor(0.02s)) {
            const bool now = siren->BlueLight->ActiveSelf();
            if (now != std::exchange(blue, now)) swaps.push_back(Time::Now());
        }
        ASSERT_EQ(swaps.size(), 5u);
        // Five swaps enclose four intervals, hence the division by 4. Averaging also spreads the
        // 0.02 s sampling error over all four.
        EXPECT_NEAR((swaps.back() - swaps.front()) / 4, 0.5f, 0.03f) << "Its lights swap every half second";
        EXPECT_TRUE(siren->SirenAudioSource->IsPlaying());
        const bool arrived = RunUntil([&] { return pilot->DriverExit; }, 60s);
        // Goes into the test's report, so the time each chase took can be read even when it
        // passes.
        RecordProperty(fmt::format("at{:.0f}_{:.0f}", place.Position.x, place.Position.z),
                       fmt::format("{:.0f} m in {:.1f} s", from, Time::Now() - start));
        EXPECT_TRUE(arrived) << "From " << from << " m to " << place.Position.x << ", " << place.Position.z
                             << ", it stood at " << Place().x << ", " << Place().z;
        EXPECT_LT(Length(Flat(pilot->NavMeshAgent->GetNode()->Position() - HeroPosition())), 20) << "It stops near him";
        const auto officerOut = [&] {
            // Looks for a police officer who is active in the scene, is not under a vehicle's node
            // and stands within 6 m of the car. Without the check for the vehicle, one still in
            // his seat would count as having got out.
            return std::ranges::any_of(Scenes::FindAll<HumanoidStatusNPC>(), [&](const auto& officer) {
                return officer->Faction == Faction::Police && officer->GetNode()->ActiveInScene() &&
                       !officer->GetNode()->template GetInParents<DrivableVehicle>() &&
                       Distance(officer->GetNode()->Position(), Place()) < 6;
            });
        };
        EXPECT_TRUE(RunUntil(officerOut, 4s)) << "The officer gets out";
        if (&place == &places[0]) {
            LookAt(Place());
            Shot("police-arrived");
        }
        // Clear the stage for the next one.
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
        // The standing is put back to zero before the officers and cars are returned, so that the
        // cleared stage is not at once filled again by a hero who is still wanted.
        for (const auto& officer : Scenes::FindAll<HumanoidStatusNPC>()) {
            if (officer->Faction == Faction::Police && officer->GetNode()->ActiveInScene())
                pools->ReturnToPool(officer->GetNode());
        }
        for (const auto& chaser : Scenes::FindAll<Autopilot>())
            pools->ReturnToPool(chaser->GetNode()->GetInParents<DrivableVehicle>()->GetNode());
        RunFor(1s);
        // The next round takes whichever autopilot is working as its chaser, so a car left over
        // from this one would be mistaken for the new arrival.
        ASSERT_EQ(TrafficManager::Instance()->CopVehicleCount(), 0);
    }
}

TEST_F(PlayVehicles, AWallBesideAPoliceCarKeepsItsOfficerIn) {
    StartCity();
    StageYard();
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    vehicle =
        PoolManager::Instance()
            ->GetFromPool(content::VehicleTemplate(VehicleList::Police)->GetNode(), Yard + Vec3(20, 0.05f, 10), Quat{})
            ->Get<DrivableVehicle>();
    RunFor(1s);
    // The mask is read from the same prefab that the police autopilot comes from, so the test
    // checks the layers used in play and not a copy of them.
    const LayerMask door = TrafficManager::Instance()->AutopilotPrefab->DropPassengersBlockingLayer;
    Vec3 way;
    // The check in the open comes first: were the door blocked by something else here, the results
    // with the wall would show nothing.
    EXPECT_FALSE(vehicle->IsDoorBlockedOffset(door, vehicle->GetNode(), way)) << "In the open";
    for (const int layer : {layers::SimpleStaticObject, layers::ComplexStaticObject}) {
        // Its near face stands just within the room that the door needs.
        const float reach = vehicle->ExitLeftMinDistance + 0.1f;
        // The wall is 0.4 m thick and its middle is 0.1 m beyond the least distance, so its near
        // face lies 0.1 m inside it. The car was placed without rotation, so its left is along -x
        // and the wall's thin side faces the door.
        const Ref<Node> wall = StageBlock(Place() - vehicle->GetNode()->Right() * reach, {0.4f, 3, 6}, layer);
        RunFor(0.1s);
        EXPECT_TRUE(vehicle->IsDoorBlockedOffset(door, vehicle->GetNode(), way)) << layer;
        // Removed at once, so that the second layer is tested against its own wall alone.
        DestroyNow(wall);
    }
}

TEST_F(PlayVehicles, EveryRobotCarReachesTheHeroAtTheDocksAndStandsUp) {
    StartCity();
    const auto pools = PoolManager::Instance();
    const auto robotStands = [] {
        // Leaves out the hero, who may be a transformer himself, and a robot that is still in the
        // middle of changing shape.
        return std::ranges::any_of(Scenes::FindAll<Transformer>(), [](const auto& robot) {
            return !robot->isPlayer && robot->currentForm == TransformerForm::Robot && !robot->transformating;
        });
    };
    // Around the docks, where robot cars come without a cool-down.
    using enum content::city::Compass;
    for (const auto side : {North, West, South, East}) {
        const content::city::Site place = content::city::OnPavement(8, 5, side);
        PlaceHero(place.Position, place.Yaw);
        RunFor(3s);  // Until the sectors have followed.
        // Stores the chasing car in the vehicle member as it looks, so Place below measures that
        // car.
        const auto chases = [&] {
            for (const auto& pilot : Scenes::FindAll<TransformerAutopilot>()) {
                if (pilot->IsWorking()) vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
            }
            return bool(vehicle);
        };
        // The member still holds the car of the side before. Were it not cleared, the wait would
        // succeed at once with that old car.
        vehicle = nullptr;
        ASSERT_TRUE(RunUntil(chases, 60s));
        const float start = Time::Now();
        const float from = Distance(Place(), HeroPosition());
        const bool arrived = RunUntil(robotStands, 60s);
        RecordProperty(fmt::format("robot{:.0f}_{:.0f}", place.Position.x, place.Position.z),
                       fmt::format("{:.0f} m in {:.1f} s", from, Time::Now() - start));
        EXPECT_TRUE(arrived) << "From " << from << " m, it stood at " << Place().x << ", " << Place().z;
        EXPECT_EQ(TrafficManager::Instance()->TransformerCount(), 1) << "The robot holds the car's slot";
        // Clear the stage for the next one.
        for (const auto& robot : Scenes::FindAll<Transformer>()) {
            if (!robot->isPlayer && robot->GetNode()->ActiveInScene()) pools->ReturnToPool(robot->GetNode());
        }
        // If no robot stood up, the loop above found none to return for this car. The car itself
        // is then put back, so that it does not take part in the next side's chase.
        if (!arrived) pools->ReturnToPool(vehicle->GetNode());
    }
}

TEST_F(PlayVehicles, TrafficKeepsToTheRoads) {
    StartCity();
    // Twelve looks five seconds apart cover a minute, time enough for cars to turn at crossings,
    // where they could cut across a block.
    for (int look = 0; look < 12; ++look) {
        RunFor(5s);
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            EXPECT_GT(Uprightness(), 0.9f);
            EXPECT_FALSE(IsInsideABlock()) << Place().x << ", " << Place().z;
        }
    }
}

// Soaks the city at the largest number of cars and passers-by for ten minutes. Every half second
// each driven car is matched by id with the look before, to find those that stand still too long
// and those that have got into a block.
TEST_F(PlayVehicles, TenMinutesOfTheFullestTrafficKeepFlowingOutOfTheBuildings) {
    StartCity();
    QualityManager::SetCountVehicles(QualityManager::MaxCap);
    QualityManager::SetCountPedestrians(QualityManager::MaxCap);
    using enum content::city::Compass;
    using content::city::OnPavement;
    const content::city::Site stops[] = {OnPavement(4, 4, South), OnPavement(2, 2, East), OnPavement(6, 6, West),
                                         OnPavement(1, 7, North), OnPavement(7, 1, South)};
    struct Watch {
        Vec3 Place;
        float Since;
    };
    std::map<std::uint64_t, Watch> still;  // Cars that have not moved a metre, since when.
    int stuck = 0, inside = 0, seen = 0;
    // One set serves both counts. A stuck car is entered under its inverted id and one inside a
    // block under its id combined with a fixed mask, so the same car can be counted once for each
    // without being counted at every look.
    std::set<std::uint64_t> counted;
    for (int minute = 0; minute < 10; ++minute) {
        // Five stops over ten minutes, so the hero comes to each one twice, five minutes apart.
        const auto& stop = stops[minute % std::size(stops)];
        PlaceHero(stop.Position, stop.Yaw);
        HoldKey(Key::W);  // He walks along the pavement.
        for (const float until = Time::Now() + 60; Time::Now() < until; RunFor(0.5s)) {
            // He walks for the first half of each minute and stands for the second, so traffic is
            // seen both around a moving hero and around a still one.
            if (Time::Now() + 30 > until) ReleaseKey(Key::W);
            std::map<std::uint64_t, Watch> now;
            for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
                if (!driver->IsControlled()) continue;
                vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
                const auto id = vehicle->GetNode().Id();
                const auto before = still.find(id);
                // Adds one for a car that the last look did not have. A car that leaves and comes
                // back later is counted again, so this is a number of appearances.
                seen += before == still.end();
                // Measured from where the car's wait began and not from the last look. A car that
                // creeps 0.3 m per look is 1.2 m away after four looks and so counts as moving,
                // though no single step exceeded a metre.
                const bool moved = before == still.end() || Distance(before->second.Place, Place()) > 1;
                // A car that has not moved keeps its old record, place and time together, so its
                // wait goes on growing. One that has moved starts a new record here and now.
                now[id] = moved ? Watch{Place(), Time::Now()} : before->second;
                if (Time::Now() - now[id].Since > 30 && !counted.contains(~id)) {
                    ++stuck;
                    counted.insert(~id);
                }
                if (IsInsideABlock() && !counted.contains(id ^ 0x5a5a)) {
                    ++inside;
                    counted.insert(id ^ 0x5a5a);
                    ADD_FAILURE() << "Inside a block at " << Place().x << ", " << Place().z;
                }
            }
            still = std::move(now);
        }
    }
    RecordProperty("cars", seen);
    RecordProperty("cap", TrafficManager::Instance()->MaxCountVehicles);
    RecordProperty("stuck_over_30s", stuck);
    RecordProperty("inside_blocks", inside);
    EXPECT_GT(seen, 100) << "New cars keep coming";
    // The division is between whole numbers and rounds down: with 137 cars seen, at most 13 may
    // have been stuck.
    EXPECT_LE(stuck, seen / 10) << "Few jam for long";
}

// At the fullest traffic, with the hero standing at one corner of a crossing, no car waits there or anywhere else for
// longer than a red light and the queue behind it take, and a steady stream of cars goes by him.
TEST_F(PlayVehicles, FullTrafficNeverLocksUpAtACrossing) {
    StartCity();
    QualityManager::SetCountVehicles(QualityManager::MaxCap);
    QualityManager::SetCountPedestrians(QualityManager::MaxCap);
    const Vec3 crossing = content::city::Crossing(4, 3);
    const auto corner = content::city::OnPavement(3, 3, content::city::Compass::East, 0.9f);
    PlaceHero(corner.Position, corner.Yaw);
    // The wait is in seconds and the distance in metres. Inside the struct below, Near is a
    // separate member that tells whether a car was within this distance.
    constexpr float Minutes = 4, LongestWait = 20, Near = 12;
    struct Watch {
        Vec3 Place;
        float Since;
        bool Near;
    };
    std::map<std::uint64_t, Watch> still;  // Since when each car has stayed within a metre.
    std::set<std::uint64_t> stuck;
    int passing = 0, samples = 0, moving = 0, around = 0;
    float longest = 0;
    for (const float until = Time::Now() + Minutes * 60; Time::Now() < until; RunFor(0.25s)) {
        std::map<std::uint64_t, Watch> now;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            if (!driver->IsControlled()) continue;
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            const auto id = vehicle->GetNode().Id();
            const bool near = Distance(Flat(Place()), Flat(crossing)) < Near;
            const auto before = still.find(id);
            const bool moved = before == still.end() || Distance(before->second.Place, Place()) > 1;
            now[id] = moved ? Watch{Place(), Time::Now(), near} : before->second;
            // Counts a car as it comes into the circle round the crossing: near now, known from
            // the last look, and not near then. A car that first appears inside the circle is not
            // counted.
            passing += near && before != still.end() && !before->second.Near;
            moving += Kmh() > 5;
            around += Distance(Place(), corner.Position) < 80;
            // A car that has not moved a metre keeps its old record, and with it an old Near.
            // Unless that is brought up to date, a car creeping over the edge of the circle would
            // be counted as passing again at every look.
            now[id].Near = near;
            const float waited = Time::Now() - now[id].Since;
            longest = std::max(longest, waited);
            // The insertion succeeds only the first time, so each stuck car is reported once and
            // not four times a second. The wait is tested first, so the set holds only cars that
            // really overstayed.
            if (waited > LongestWait && stuck.insert(id).second)
                ADD_FAILURE() << "Stuck for " << LongestWait << " s at " << Place().x << ", " << Place().z;
        }
        still = std::move(now);
        ++samples;
    }
    // The sum over all looks divided by their number gives how many cars were moving at an average
    // look, not how many moved in all.
    RecordProperty("moving_cars_avg", fmt::format("{:.1f}", float(moving) / float(samples)));
    RecordProperty("cars_within_80m_avg", fmt::format("{:.1f}", float(around) / float(samples)));
    RecordProperty("passing_per_minute", fmt::format("{:.1f}", passing / Minutes));
    RecordProperty("stuck_over_20s", int(stuck.size()));
    RecordProperty("longest_wait_s", fmt::format("{:.1f}", longest));
    Shot("traffic-crossing");
    EXPECT_GE(passing, Minutes) << "Cars keep coming by";
}

TEST_F(PlayVehicles, ACarDrivesAndSteers) { ExpectToRide(VehicleList::Sedan, 35); }
TEST_F(PlayVehicles, AMotorcycleStaysUp) { ExpectToRide(VehicleList::Motorbike, 30); }
TEST_F(PlayVehicles, ABicycleIsPedalled) { ExpectToRide(VehicleList::Bicycle, 12); }

TEST_F(PlayVehicles, ATankDrivesAndSteersOnScrollingTracks) {
    ASSERT_NO_FATAL_FAILURE(ExpectToRide(VehicleList::Tank, 12));
    const auto scroll = [](const TankTrack& track) { return track.TrackObject->OwnMaterial().PictureOffset.x; };
    // In the turn the outer track runs further than the inner one. Equal offsets here would mean
    // that the two scroll together and do not follow the steering.
    EXPECT_NE(scroll(vehicle.As<DrivableTank>()->Left), scroll(vehicle.As<DrivableTank>()->Right));
}

TEST_F(PlayVehicles, ASupercarReachesItsTopSpeed) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Supercar));
    // Lengthens the yard into a runway. The slab is 380 m long and centred 250 m east, so it
    // reaches from 60 m to 440 m, with its top level with the yard. Nine seconds at full throttle
    // need that room.
    StageBlock(Yard + Vec3(250, -1, 0), {380, 1, 40}, layers::Terrain);
    HoldKey(Key::W);
    RunFor(9s);
    EXPECT_NEAR(Kmh(), vehicle->MaxSpeed, 5);
}

TEST_F(PlayVehicles, ACarTakesACornerAtFiftyWithoutRollingOrSpinning) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    // The car starts eastward and turns right, toward -z, so the extra ground is centred to that
    // side. It covers 70 m west to 190 m east, and 70 m on the left to 190 m on the right.
    StageBlock(Yard + Vec3(60, -1, -60), {260, 1, 260}, layers::Terrain);
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return Kmh() > 52; }, 8s));
    ReleaseKey(Key::W);
    HoldKey(Key::D);
    // The worst values are gathered frame by frame, so a brief tilt or spin shows even if the car
    // has recovered by the end of the turn.
    float leastUpright = 1, mostYawRate = 0;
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
    // The dot product of the direction of travel and the nose is 1 when the car rolls straight and
    // falls as it slides. The limit allows about 18 degrees between them, a second after the wheel
    // is let go.
    EXPECT_GT(Dot(Normalized(vehicle->MainRigidbody()->Velocity()), vehicle->GetNode()->Forward()), 0.95f)
        << "It rolls on, not sideways";
    EXPECT_GT(Kmh(), 20);
}

// The hero seldom stops on the door itself: the button has to show wherever he walks up to the side of one of the
// tall vehicles parked in the army's bays, a step before he bumps into it, and not from afar.
TEST_F(PlayVehicles, TheGetInButtonShowsOnceTheHeroWalksUpToATallVehiclesSide) {
    StartCity();
    const std::pair<VehicleList, int> bays[] = {{VehicleList::ArmyTruck, 0},
                                                {VehicleList::Mech, 3},
                                                {VehicleList::BigfootMech, 4},
                                                {VehicleList::SpiderMech, 5}};
    for (const auto& [model, bay] : bays) {
        SCOPED_TRACE(EnumName(model));
        const Vec3 site = content::city::ArmyBay(bay).Position;
        PlaceHero(site + Vec3(0, 0, 12));
        RunFor(3s);  // Until the sectors have followed and it has settled.
        vehicle = nullptr;
        for (const auto& parked : Scenes::FindAll<DrivableVehicle>()) {
            // The model alone would not do, since others of its kind may be elsewhere in the city;
            // the one meant stands within 3 m of its bay.
            if (parked->ModelName() == model && Distance(parked->GetNode()->Position(), site) < 3) vehicle = parked;
        }
        ASSERT_TRUE(vehicle);
        const std::pair<const char*, Vec3> sides[] = {
            {"Left", -axis::Right}, {"Right", axis::Right}, {"Front", axis::Forward}, {"Back", -axis::Forward}};
        for (const auto& [side, way] : sides) {
            const Vec3 toHero = Flat(vehicle->GetNode()->Rotation() * way);
            PlaceHero(site + Vec3(0, 0, 12));  // Far enough for it to drop out of the list of those near him.
            RunFor(0.5s);
            const Vec3 hull = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds().Size();
            // Half the hull's extent toward the hero. The bounds lie along the world's axes and so
            // does a vehicle parked square to them, so the product picks out the matching side:
            // with a direction of -z and a hull of 3 by 4 by 8 the reach is 4.
            const float reach = Dot(glm::abs(toHero), hull) / 2;
            // Turns him to face the vehicle, opposite to the way he was moved from it. For a
            // direction of +x the angle is -90 degrees, which looks along -x.
            PlaceHero(Place() + toHero * (reach + 3.2f), std::atan2(-toHero.x, -toHero.z) * RadToDeg);
            RunFor(1s);
            ASSERT_FALSE(Shown("GetInButton")) << "Over three metres off";
            HoldKey(Key::W);
            EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s)) << side;
            // Read before W is let go, so it is his distance from the side at the moment when the
            // button came up.
            const float gap = Distance(Flat(HeroPosition()), Flat(Place())) - reach;
            ReleaseKey(Key::W);
            EXPECT_GT(gap, 1.1f) << side << ": it waited until he was pressed against it";
            Shot(fmt::format("WalkedUpTo{}{}", EnumName(model), side));
        }
    }
}

// Each vehicle that the city parks stands upright where it was left, and a player who walks up to it from the open
// side gets in by its button and out again by the panel's.
TEST_F(PlayVehicles, EveryParkedVehicleIsTakenByItsButtonAndLeftAgain) {
    StartCity();
    std::vector<Ref<ControlableObjectRespawner>> spots;
    for (const auto& spot : Scenes::FindAll<ControlableObjectRespawner>(Inactive::Include)) {
        if (spot->GetNode()->Parent()->Name() == "Parked Vehicles") spots.push_back(spot);
    }
    // Guards the loop below, which would pass without checking a thing if the spots were not
    // found.
    ASSERT_GE(spots.size(), 10u);
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot->GetNode()->Name());
        const Vec3 site = spot->GetNode()->Position();
        PlaceHero(site + Vec3(0, 0, 14));
        RunFor(3s);  // Until the sectors have followed and it has settled.
        vehicle = spot->GetControlledObject()->Get<DrivableVehicle>();
        ASSERT_TRUE(vehicle);
        EXPECT_LT(Distance(Flat(Place()), Flat(site)), 1.5f);
        EXPECT_GT(Uprightness(), 0.95f);
        // From the door's side, unless another stands close on that side.
        Vec3 away = Normalized(Flat(vehicle->VehiclePoints.EnterFromPositions.front()->Position() - Place()));
        for (const auto& other : Scenes::FindAll<DrivableVehicle>()) {
            const Vec3 toOther = Flat(other->GetNode()->Position() - Place());
            if (other != vehicle && Length(toOther) < 5 && Dot(toOther, away) > 0) away = -away;
        }
        const Vec3 hull = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds().Size();
        // Starts him 4 m out from the hull on the chosen side and facing it, so that the button
        // has to come up while he walks and not because he was put beside the door.
        PlaceHero(Place() + away * (Dot(glm::abs(away), hull) / 2 + 4), std::atan2(-away.x, -away.z) * RadToDeg);
        RunFor(0.5s);
        HoldKey(Key::W);
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 4s));
        ReleaseKey(Key::W);
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil([&] { return HeroIsInside(); }, 10s));
        // Makes sure that he got into this vehicle and not into a neighbour in the same row.
        EXPECT_EQ(PlayerInteractionsManager::Instance()->LastDrivableVehicle, vehicle);
        RunFor(6s);
        Tap("GetOutButton");
        EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("JumpButton")); }, 4s));
        RunFor(1s);
        Shot("parked-" + EnumName(vehicle->ModelName()));
    }
}

// Thousands of kilograms stand where they were parked, however long the hero leans on them.
TEST_F(PlayVehicles, TheHeroCannotShoveAParkedHeavyVehicle) {
    StartCity();
    const std::pair<VehicleList, content::city::Site> parked[] = {
        {VehicleList::ArmyTruck, content::city::ArmyBay(0)},  {VehicleList::Tank, content::city::ArmyBay(1)},
        {VehicleList::Mech, content::city::ArmyBay(3)},       {VehicleList::BigfootMech, content::city::ArmyBay(4)},
        {VehicleList::SpiderMech, content::city::ArmyBay(5)}, {VehicleList::Helicopter, content::city::Helipad()}};
    for (const auto& [model, site] : parked) {
        SCOPED_TRACE(EnumName(model));
        PlaceHero(site.Position + Vec3(0, 0, 14));
        RunFor(3s);
        vehicle = nullptr;
        for (const auto& found : Scenes::FindAll<DrivableVehicle>()) {
            if (found->ModelName() == model && Distance(found->GetNode()->Position(), site.Position) < 3)
                vehicle = found;
        }
        ASSERT_TRUE(vehicle);
        // Only the first entry names its type. The element type of the list is deduced from it,
        // which lets the second be written in bare braces.
        for (const auto& [side, way] : {std::pair{"Side", axis::Right}, {"Front", axis::Forward}}) {
            const Vec3 hull = vehicle->GetNode()->GetInChildren<VehicleStatus>()->MainCollider->WorldBounds().Size();
            const float reach = Dot(glm::abs(way), hull) / 2;
            // Starts him 1.5 m from the hull, so that most of the four seconds of walking are
            // spent pushing against it.
            PlaceHero(Place() + way * (reach + 1.5f), std::atan2(-way.x, -way.z) * RadToDeg);
            RunFor(0.5s);
            const Vec3 before = Place();
            Hold(Key::W, 4s);
            EXPECT_LT(Distance(Flat(Place()), Flat(before)), 0.15f) << side;
        }
    }
}

// A player walks up to a car and presses the button as it shows, with the stick still easing back or still held.
TEST_F(PlayVehicles, TheGetInButtonWorksTheMomentItShowsBesideAParkedCar) {
    StartCity();
    StageYard();
    for (const bool stillWalking : {false, true}) {
        SCOPED_TRACE(stillWalking ? "still walking" : "just stopped");
        // The first car is left standing where it was got out of, so the second is parked 30 m
        // further east, clear of it.
        vehicle = ParkAndStandAtTheDoor(VehicleList::Coupe, Yard + Vec3(-30 + (stillWalking ? 30 : 0), 0.05f, 0));
        const Vec3 door = vehicle->VehiclePoints.EnterFromPositions.front()->Position();
        const Vec3 away = Normalized(Flat(door - Place()));
        PlaceHero(door + away * 5.0f, std::atan2(-away.x, -away.z) * RadToDeg);
        RunFor(0.5s);
        HoldKey(Key::W);
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 4s));
        // In the second round W is still down when the button is tapped, and is let go only after
        // he has got in or the wait has run out.
        if (!stillWalking) ReleaseKey(Key::W);
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil(HeroIsInside, 8s));
        ReleaseKey(Key::W);
        RunFor(6s);
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        RunFor(6s);
    }
}

// Off one vehicle, the hero walks straight to another: the way in shows once he has his feet, not seconds later.
TEST_F(PlayVehicles, OffABicycleTheHeroSoonGetsIntoTheCarBeside) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
    const auto car = PoolManager::Instance()
                         ->GetFromPool(content::VehicleTemplate(VehicleList::Coupe)->GetNode(), Place() + Vec3(0, 0, 8),
                                       FromEuler(0, 90, 0))
                         ->Get<DrivableVehicle>();
    RunFor(6s);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 4s));
    const Vec3 door = car->VehiclePoints.EnterFromPositions.front()->Position();
    PlaceHero(door);
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 2s));
    Tap("GetInButton");
    // Being inside is not enough: the bicycle stands near too, and getting back onto it must not
    // pass.
    EXPECT_TRUE(RunUntil(
        [&] { return HeroIsInside() && PlayerInteractionsManager::Instance()->LastDrivableVehicle == car; }, 8s));
}

TEST_F(PlayVehicles, TheHeroStepsOutOfACar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Taxi));
    Tap("GetOutButton");
    RunFor(4s);
    EXPECT_FALSE(HeroIsInside());
    EXPECT_TRUE(Shown("JumpButton"));
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.3f);
}

// Rolled onto its roof, a car or a tank is put back on its wheels after a moment, and the hero drives on.
TEST_F(PlayVehicles, ACarOrATankLeftOnItsRoofIsPutBackOnItsWheels) {
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Tank}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        RunFor(1s);
        // Rolled half over about its length while still facing east, and dropped from 2.5 m so
        // that nothing of it starts inside the ground.
        vehicle->GetNode()->SetPose(Place() + axis::Up * 2.5f, FromEuler(0, 90, 180));
        RunFor(1s);
        // After one second it must still be lying there, and after three more it must stand again.
        // Between them the two checks bound the delay from both sides.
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
    StageBlock(Place() + Vec3(25, 0, 0), {2, 4, 20});
    Hold(Key::W, 4s);
    const auto& health = vehicle->GetNode()->GetInChildren<VehicleStatus>()->Health;
    EXPECT_LT(health.Current, health.Max);
    EXPECT_LT(Kmh(), 10);
}

TEST_F(PlayVehicles, ABatteredCarSmokesBurnsAndExplodesWithTheHeroInside) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    const auto status = vehicle->GetVehicleStatus();
    for (const auto& [share, smoke] :
         {std::pair{0.7f, SmokeState::Low}, {0.5f, SmokeState::Medium}, {0.1f, SmokeState::Critical}}) {
        // The damage is what brings the health down to the given share of its maximum. With a
        // maximum of 100, the three blows are 30, then 70 - 50 = 20, then 50 - 10 = 40, as long as
        // each counts in full.
        status->OnHit(DamageType::Instant, {}, status->Health.Current - share * status->Health.Max, Place(), axis::Up);
        RunFor(0.2s);
        EXPECT_EQ(status->CurrentSmokeState(), smoke);
        // Low and medium smoke leave the engine running; only the critical state cuts it. The fire
        // that follows then leads to the blast without another hit.
        EXPECT_EQ(vehicle->controller->EngineEnabled(), smoke != SmokeState::Critical);
    }
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find<DestroyedCar>()); }, 8s));
    const auto wreck = Scenes::Find<DestroyedCar>();
    EXPECT_TRUE(Hero().Dead);
    EXPECT_FALSE(vehicle->IsLive());
    RunFor(1s);
    Shot("wreck");
    EXPECT_LT(Distance(wreck->GetNode()->Position(), Yard + Vec3(-50, 0, 0)), 12);
    // The wheels come loose in the blast, so they no longer hang on the wreck.
    EXPECT_FALSE(wreck->LeftWheels.front()->GetNode()->Parent());
}

// Adds a vehicle model as parameter to the fixture, so the one test below runs once for each model
// in the list and can still use Board and the other helpers.
class PlayBlasts : public PlayVehicles, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayBlasts, LeaveTheDriverLyingDead) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    RunFor(1s);
    vehicle->GetVehicleStatus()->OnHit(DamageType::Instant, {}, 5000, Place(), axis::Up);
    RunFor(2s);
    EXPECT_TRUE(Hero().Dead);
    // While he is a ragdoll its hips tell where his body is; otherwise his own do. Hips less than
    // half a metre above the yard mean that he lies on it and is not left in a seat or in the air.
    EXPECT_LT((Hero().CurrentRagdoll() ? Hero().GetRagdollHips() : Hero().GetHips())->Position().y, Yard.y + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayBlasts,
                         testing::Values(VehicleList::Sedan, VehicleList::Motorbike, VehicleList::Tank,
                                         VehicleList::Helicopter, VehicleList::Mech),
                         [](const auto& test) { return EnumName(test.param); });

TEST_F(PlayVehicles, ATrafficCarLeavesAWreckForFiveSeconds) {
    PickFromTraffic(VehicleList::Sedan, 3s);
    vehicle->GetVehicleStatus()->OnHit(DamageType::Instant, &Hero(), 5000, Place(), axis::Up);
    EXPECT_FALSE(vehicle->IsLive());
    // Looked up straight after the blow, with no frame run between: a traffic car turns into a
    // wreck at once, unlike the hero's car above, which burns first.
    const auto wreck = Scenes::Find<DestroyedCar>();
    ASSERT_TRUE(wreck);
    // Just short of five seconds it must still be there, and 0.4 s later it must be gone, so the
    // lifetime is held to between 4.8 and 5.2 s.
    RunFor(4.8s);
    EXPECT_TRUE(wreck->IsLive());
    RunFor(0.4s);
    EXPECT_FALSE(wreck->IsLive());
    // The wheels have been put back under the wreck by the time it goes, so it is whole when it is
    // next used.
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
    // The bed is 2 m under the surface, and even at the lower end of the tolerance he is 0.1 m
    // above it, so he cannot merely be standing on the bottom.
    EXPECT_NEAR(HeroPosition().y, content::city::WaterLevel - 1.6f, 0.3f) << "He swims";
    EXPECT_FALSE(DangerIndicator::Instance()->IsActive);
}

TEST_F(PlayVehicles, DeepWaterPutsTheHeroOutOfAMech) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Mech));
    Sink(Place());
    EXPECT_TRUE(RunUntil([] { return !HeroIsInside(); }, 6s));
    RunFor(1s);
}

TEST_F(PlayVehicles, ATrafficDriverFallsOutInDeepWater) {
    PickFromTraffic(VehicleList::Sedan, 3s);
    // Takes the wheel from the driver, so that he does not drive the car on while it is being
    // sunk.
    vehicle->GetNode()->GetInChildren<TrafficDriver>()->DisableControll();
    Sink(Yard);
    EXPECT_TRUE(RunUntil([&] { return !vehicle->DummyDriver; }, 2s));
    EXPECT_TRUE(vehicle->IsLive());
    EXPECT_TRUE(vehicle->DeepInWater);
    RunFor(2s);
}

TEST_F(PlayVehicles, TheRidersArmsFollowTheHandlebar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Motorbike));
    // How far the left hand is ahead of the right, in the vehicle's own space, so that neither its
    // place nor its heading in the world matters.
    const auto leftHandLead = [&] {
        const auto hand = [&](const char* name) {
            return vehicle->GetNode()->PointToLocal(
                PlayerManager::Instance()->CurrentStuffHelper->Chest->FindDescendant(name)->Position());
        };
        return hand("hand.L").z - hand("hand.R").z;
    };
    EXPECT_NEAR(leftHandLead(), 0, 0.01f);
    Hold(Key::D, 1s);
    // Read directly after the key is let go, before another frame runs and the bar can swing back.
    // Steering right brings the left grip forward and with it the hand.
    EXPECT_GT(leftHandLead(), 0.03f);
}

TEST_F(PlayVehicles, ATrafficRiderKeepsHisLaneUntilHeIsShot) {
    PickFromTraffic(VehicleList::Motorbike, 25s);
    int moving = 0;
    Ref<DrivableVehicle> ridden;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
        vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
        if (vehicle->ModelName() != VehicleList::Motorbike) continue;
        // Remembered apart from the vehicle member, which the loop moves on to cars of other
        // models after it.
        ridden = vehicle;
        EXPECT_GT(Uprightness(), 0.9f);
        EXPECT_FALSE(IsInsideABlock());
        moving += Kmh() > 10;
    }
    ASSERT_GT(moving, 0);
    ridden->CurrentDriver->OnHit(DamageType::Bullet, &Hero(), 10, ridden->GetNode()->Position(), axis::Forward);
    RunFor(1s);
    EXPECT_FALSE(ridden->DummyDriver);
}

TEST_F(PlayVehicles, PedallingCostsStaminaAndAHopCostsMore) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
    StageBlock(Yard + Vec3(60, -1, 0), {240, 1, 40}, layers::Terrain);
    CharacterStat& stamina = Hero().stats.stamina;
    stamina.RegenPerSecond = 0;  // So that only the spending shows.
    // Starts from the same 50 each time and returns what two seconds do to it, so the runs can be
    // compared. Called without a key it gives the baseline, which must be zero before the cost of
    // pedalling means anything.
    const auto change = [&](std::optional<Key> key) {
        stamina.Set(50);
        if (key) HoldKey(*key);
        RunFor(2s);
        if (key) ReleaseKey(*key);
        return stamina.Current - 50;
    };
    EXPECT_NEAR(change({}), 0, 0.05f);
    EXPECT_NEAR(change(Key::W), -2, 0.1f) << "One a second";

    stamina.Set(50);
    const float ground = Place().y;
    Tap("JumpButton");
    // From 50 down to 47, so a hop costs 3, as much as three seconds of pedalling. It is checked
    // right after the tap, before anything else can be spent.
    EXPECT_NEAR(stamina.Current, 47, 0.2f);
    EXPECT_TRUE(RunUntil([&] { return Place().y > ground + 0.2f; }, 1s)) << "It hops";
    RunFor(2s);

    Hold(Key::S, 3s);  // To a stop.
    // A little stamina is left on purpose: the bicycle refuses to be pedalled before it has run
    // out completely.
    stamina.Set(5);
    HoldKey(Key::W);
    RunFor(1s);
    EXPECT_LT(Kmh(), 2) << "Too tired to pedal";
    ReleaseKey(Key::W);
}

// Held while pedalling, a lean lifts the front wheel or the back one, and lets the bicycle down again: it never turns
// it over onto the rider.
TEST_F(PlayVehicles, LeaningOnABicycleLiftsAWheelButNeverTurnsItOver) {
    for (const auto& [button, noseUp] : {std::pair{"LeanBackButton", 1.0f}, {"LeanForwardButton", -1.0f}}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Bicycle));
        HoldKey(Key::W);
        RunFor(2s);
        const int finger = Press(button);
        float steepest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames(1);
            // The sign makes both leans read the same way. Leaning back lifts the nose, say to
            // 0.3, and 0.3 times 1 is 0.3; leaning forward drops it to -0.3, and times -1 that is
            // 0.3 again. The limits of 0.2 and 0.7 stand for about 12 and 44 degrees.
            steepest = std::max(steepest, vehicle->GetNode()->Forward().y * noseUp);
        }
        Release(finger);
        ReleaseKey(Key::W);
        RunFor(2s);
        EXPECT_GT(steepest, 0.2f) << "It lifts a wheel";
        EXPECT_LT(steepest, 0.7f);
        EXPECT_GT(Uprightness(), 0.9f);
        EXPECT_TRUE(HeroIsInside());
    }
}

TEST_F(PlayVehicles, ACrashThrowsTheHeroOffAMotorcycle) { ExpectAWallToThrowTheRider(VehicleList::Motorbike); }

TEST_F(PlayVehicles, ACrashThrowsTheHeroOffABicycleAndLeavesItWhole) {
    ASSERT_NO_FATAL_FAILURE(ExpectAWallToThrowTheRider(VehicleList::Bicycle));
    // The same crash that throws the rider must leave the bicycle at full health.
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
}

TEST_F(PlayVehicles, TheTankTurnsItsTurretAndShellsACar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    // Off at 45 degrees between ahead and the left, so the gun has to turn to bear on it and
    // cannot pass by staying where it was.
    const Vec3 mark = Place() + Vec3(20, 0.05f, 20);
    const auto target =
        PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Truck), mark, Quat());
    for (int look = 0; look < 3; ++look) LookAt(mark + axis::Up * 1.5f);
    RunFor(3s);
    EXPECT_GT(Dot(vehicle.As<DrivableTank>()->MainGun->Forward(), Normalized(mark - Place())), 0.99f);
    const auto reload = TankControlPanel::Instance()->ReloadIndicator;
    Hold(Key::MouseLeft, 0.2s);
    RunFor(0.5s);
    Shot("tank-shot");
    // The indicator empties with the shot and fills as the gun reloads. Less than a second after
    // firing it is not yet at 0.6, and two seconds later it must be full.
    EXPECT_LT(reload->FillAmount, 0.6f);
    EXPECT_LT(target->GetVehicleStatus()->HealthProcent(), 1);
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
    RunFor(2s);
    EXPECT_EQ(reload->FillAmount, 1);
}

TEST_F(PlayVehicles, AShellAtAWallCloseByLeavesTheTankThatFiredItWholeOnTheGround) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Vec3 wall = Place() + Vec3(6, 0, 0);
    StageBlock(wall, {1, 6, 12});
    for (int look = 0; look < 3; ++look) LookAt(wall + axis::Up * 1.5f);
    RunFor(3s);
    Hold(Key::MouseLeft, 0.2s);
    RunFor(2s);
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
    EXPECT_GT(Uprightness(), 0.95f);
    EXPECT_NEAR(Place().y, Yard.y, 0.3f);
    EXPECT_TRUE(HeroIsInside());
}

TEST_F(PlayVehicles, ARobotCarComesToTheDocksAndStandsUp) {
    StartCity();
    PlaceHero(content::city::DockYard().At({0, 0, -70}));
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    PlaceHero(content::city::DockYard().Position);
    const auto robotStands = [] {
        return std::ranges::any_of(Scenes::FindAll<Transformer>(), [](const auto& robot) {
            return !robot->isPlayer && robot->currentForm == TransformerForm::Robot && !robot->transformating;
        });
    };
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find<TransformerAutopilot>()); }, 20s));
    // Spare it the way through the streets, which takes a very uneven time.
    vehicle = Scenes::Find<TransformerAutopilot>()->GetNode()->GetInParents<DrivableVehicle>();
    // Put down 28 m from the hero and facing along the yard, with the speed from its old course
    // cleared so that it does not drift off.
    vehicle->GetNode()->SetPose(content::city::DockYard().At({0, 0.2f, -28}), content::city::DockYard().Rotation());
    vehicle->MainRigidbody()->SetVelocity({});
    EXPECT_TRUE(RunUntil(robotStands, 20s));
    Shot("robot-car");
    EXPECT_EQ(TrafficManager::Instance()->TransformerCount(), 1);
}

TEST_F(PlayVehicles, ACarWaitsAtRedAndLeavesAtGreen) {
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 15;
    Ref<TrafficLight> light;
    Ref<TrafficDriver> driver;
    // On success it returns at once, which leaves light, driver and vehicle on the car it found.
    // The rest of the test relies on that, so nothing may change them after the wait.
    const auto waitsAtRed = [&] {
        for (const auto& candidate : Scenes::FindAll<TrafficDriver>()) {
            driver = candidate;
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            if (!driver->RoadBlocked() || Kmh() > 1) continue;
            // A light's stop box is found by a sphere of 1 m radius, 1.5 m ahead of the driver's
            // node, on the layer of the traffic's unseen obstacles. This tells a car held by a
            // signal from one that merely stands in a queue.
            for (const auto& stop : Physics::OverlapSphere(driver->GetNode()->PointToWorld({0, 0, 1.5f}), 1,
                                                           LayerMask{layers::TrafficPseudoObstacles})) {
                light = stop->GetNode()->GetInParents<TrafficLight>();
                if (light->CurrentColor() == TrafficLightColor::Red) return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(waitsAtRed, 60s));
    const Vec3 line = Place();
    ASSERT_TRUE(RunUntil([&] { return light->CurrentColor() == TrafficLightColor::Green; }, 12.1s));
    // Until the light turns it must not have crept over the line.
    EXPECT_LT(Distance(line, Place()), 1);
    RunFor(3s);
    EXPECT_GT(Distance(line, Place()), 2);
}

TEST_F(PlayVehicles, ACarHaltedInTheRoadHonksAndDrivesOnJustAfterTheWayClears) {
    PickFromTraffic(VehicleList::Sedan, 6s);
    const auto driver = vehicle->GetNode()->GetInChildren<TrafficDriver>();
    // Starts from a car in free flow, so that the blocking seen next is the hero's doing and not
    // that of a light or a queue.
    ASSERT_TRUE(RunUntil([&] { return Kmh() > 15 && !driver->RoadBlocked(); }, 10s));
    std::vector<AudioClipPtr> horns;
    for (const auto& sound : PointSoundManager::Instance()->AudioClips) {
        if (sound.type == TypeOfSound::Klaxon) horns.push_back(sound.clip);
    }
    // True while one of the horn sounds plays within a metre of the driver. Horns of other cars
    // are further off and do not count.
    const auto honking = [&] {
        return std::ranges::any_of(Scenes::FindAll<AudioSource>(), [&](const auto& source) {
            return Contains(horns, source->Clip) && source->IsPlaying() &&
                   Distance(source->GetNode()->Position(), driver->GetNode()->Position()) < 1;
        });
    };

    // The hero steps into its way, as a signal's stop box would.
    const Vec3 aside = Place() + vehicle->GetNode()->Right() * 30.0f;
    PlaceHero(Place() + vehicle->GetNode()->Forward() * 9.0f + axis::Up * 0.1f);
    ASSERT_TRUE(RunUntil([&] { return driver->RoadBlocked(); }, 3s));
    float blocked = Time::Now();
    // Its look-ahead shrinks as it stops, so he stays close in front of it, as a queue's last car would.
    ASSERT_TRUE(RunUntil([&] { return Kmh() < 1; }, 3s));
    PlaceHero(Place() + vehicle->GetNode()->Forward() * 3.4f + axis::Up * 0.1f);
    std::vector<float> honks;
    // Looks every 0.02 s until 40 s have passed since the road was last blocked. With the first
    // honk after 3 s and at most 15 s between them, the third comes by 33 s, so three are certain
    // to fit.
    for (bool before = false, wasBlocked = true; Time::Now() - blocked < 40; RunFor(0.02s)) {
        // The wait, and the honks' count, start again whenever the road frees for a moment.
        if (driver->RoadBlocked() && !std::exchange(wasBlocked, true)) {
            blocked = Time::Now();
            honks.clear();
        }
        wasBlocked = driver->RoadBlocked();
        const bool now = honking();
        // Notes only the start of a honk. While the sound goes on, before is already true, so one
        // long honk is not counted at every look.
        if (now && !std::exchange(before, now)) honks.push_back(Time::Now() - blocked);
        before = now;
    }
    EXPECT_LT(Kmh(), 1) << "It halts";
    ASSERT_GE(honks.size(), 3u);
    EXPECT_NEAR(honks[0], 3, 0.1f) << "The first honk comes after three seconds of waiting";
    // Gaps may be of any length from 3 to 15 s; the extra 0.05 s on both ends allows for the
    // sampling step.
    for (std::size_t i = 1; i < honks.size(); ++i) {
        EXPECT_GE(honks[i] - honks[i - 1], 2.95f);
        EXPECT_LE(honks[i] - honks[i - 1], 15.05f);
    }

    const float cleared = Time::Now();
    PlaceHero(aside);
    // Frames run one after another until the road reads as free, so the time measured next is the
    // delay itself.
    ASSERT_TRUE(RunUntil([&] { return !driver->RoadBlocked(); }, 1s));
    EXPECT_NEAR(Time::Now() - cleared, 0.3f, 0.04f) << "The road counts as free 0.3 s after he goes";
    EXPECT_TRUE(RunUntil([&] { return Kmh() > 3; }, 3s)) << "and it drives on";
}

// The seat draws the hero's hips over to its own once the door is passed.
TEST_F(PlayVehicles, TheHeroEndsUpInTheSeat) {
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::Helicopter}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        const Ref<Node> seat = PlayerInteractionsManager::Instance()->DriverHips();
        ASSERT_TRUE(seat);
        // Standing beside the door or lying across the seat would leave the hips further off than
        // a tenth of a metre.
        EXPECT_LT(Distance(Hero().GetHips()->Position(), seat->Position()), 0.1f);
    }
}

TEST_F(PlayVehicles, TheHelicopterLiftsOnceItsRotorIsUp) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    Hold(Key::Space, 3s);
    // Three seconds of holding the climb must not lift it yet, as the rotor is still running up.
    // Only the longer hold that follows does.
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

// From wherever he sets off, the view follows him outside the helicopter, not through its tail.
TEST_F(PlayVehicles, TheViewStaysOutOfTheHelicopterWhileTheHeroWalksToItsDoor) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    RunFor(5s);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    const Ref<Node> body = vehicle->GetNode();
    constexpr Bounds Tail{{-0.6f, 1.2f, -6.1f}, {0.6f, 3.1f, -1.9f}};  // Boom and fin, as drawn.
    const std::pair<const char*, Vec3> starts[] = {
        {"BesideTheTail", {-1.8f, 0, -5}}, {"BesideTheBoom", {-1.5f, 0, -3}}, {"FarSide", {1.8f, 0, -4.5f}}};
    for (const auto& [start, local] : starts) {
        SCOPED_TRACE(start);
        PlaceHero(body->PointToWorld(local), Yaw(body->Forward()));
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 8s));
        Tap("GetInButton");
        // Checks the view at each frame of the walk, for up to 600 frames. If he is not in by then
        // the loop simply ends, and the wait for the get-out button below fails instead.
        for (int frame = 0; frame < 600 && !HeroIsInside(); ++frame) {
            RunFrames(1);
            // The tail's box is given in the helicopter's own space, so the camera has to be
            // brought into it first.
            const Vec3 eye = body->PointToLocal(View()->Position());
            ASSERT_FALSE(Tail.Contains(eye))
                << "The view is in the tail at " << eye.x << ", " << eye.y << ", " << eye.z;
            // A second test, by solid shapes and not by the drawn tail: a small sphere round the
            // camera must touch no collider that belongs to the helicopter. It also covers the
            // cabin, which the box leaves out.
            const auto inside = Physics::OverlapSphere(View()->Position(), 0.15f, LayerMask::Castable());
            ASSERT_FALSE(std::ranges::any_of(inside, [&](const auto& collider) {
                return collider->GetNode()->IsWithin(body);
            })) << "The view is inside it";
        }
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s));
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    }
}

TEST_F(PlayVehicles, FromTheFarSideTheHeroWalksRoundTheHelicopterToItsDoor) {
    StartCity();
    const Vec3 pad = content::city::Helipad().Position;
    PlaceHero(pad + Vec3(0, 0, 14));
    RunFor(3s);
    for (const auto& found : Scenes::FindAll<DrivableHelicopter>()) {
        if (Distance(found->GetNode()->Position(), pad) < 3) vehicle = found;
    }
    ASSERT_TRUE(vehicle);
    // Three metres to its right, facing it, with the whole body between him and the door.
    PlaceHero(vehicle->GetNode()->PointToWorld({3, 0, 0.5f}), Yaw(-vehicle->GetNode()->Right()));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 7s));
}

// A truck's body stands high on its wheels, and the walk still goes round it rather than into its side.
TEST_F(PlayVehicles, FromTheFarSideTheHeroWalksRoundATruckToItsDoor) {
    StartCity();
    const Vec3 spot = content::city::DockYard().At({8, 0, 0});
    PlaceHero(spot + Vec3(0, 0, 10));
    RunFor(3s);
    for (const auto& found : Scenes::FindAll<DrivableVehicle>()) {
        if (Distance(found->GetNode()->Position(), spot) < 3) vehicle = found;
    }
    ASSERT_TRUE(vehicle);
    ASSERT_EQ(vehicle->ModelName(), VehicleList::Truck);
    PlaceHero(vehicle->GetNode()->PointToWorld({2.2f, 0, 0}), Yaw(-vehicle->GetNode()->Right()));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetInButton")); }, 3s));
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 5s)) << "Long before the wait runs out and he is put in";
}

TEST_F(PlayVehicles, TheHeroGetsOutOfTheHelicopterClearOfItsRocketPods) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    RunFor(5s);  // Until the get-out button shows.
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([&] { return !HeroIsInside() && Shown("JumpButton"); }, 8s));
    RunFor(1s);
    const auto pods = vehicle.As<DrivableHelicopter>()->RocketsPoints;
    // The sides are compared without their signs, so it does not matter on which side he gets out,
    // only that he is half a metre further from the middle than the pod.
    const float podSide = std::abs(vehicle->GetNode()->PointToLocal(pods.front()->Position()).x);
    EXPECT_GT(std::abs(vehicle->GetNode()->PointToLocal(HeroPosition()).x), podSide + 0.5f);
    EXPECT_NEAR(HeroPosition().y, Yard.y, 0.3f);
}

TEST_F(PlayVehicles, TheViewStaysBehindTheHelicopterAsItClimbs) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    // Taken from this first boarding. Lift boards another helicopter and starts afresh, so the two
    // angles come from the same kind of start, one on the ground and one after the climb.
    const float resting = View()->Forward().y;
    ASSERT_NO_FATAL_FAILURE(Lift(80));
    EXPECT_NEAR(View()->Forward().y, resting, 0.05f) << "It does not tip over to look straight down";
    Shot("helicopter-climbing");
}

// The lowest level's view ends 50 m away, and from this high would show the sky's skirt alone below the horizon.
TEST_F(PlayVehicles, AtTheLowestLevelTheGroundBelowTheHelicopterStaysInSight) {
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    ASSERT_NO_FATAL_FAILURE(Lift(170));
    const Texture picture = Shot("helicopter-high-Low");
    // Below the helicopter and between the controls, where the smooth skirt has no edges and the ground has many.
    int edges = 0;
    int all = 0;
    for (int y = picture.Height * 5 / 6; y < picture.Height; ++y) {
        for (int x = picture.Width / 4; x < picture.Width * 3 / 4; ++x) {
            // Compares each pixel with its left neighbour, summed over the three colours. The
            // columns start a quarter of the way in, so there is one to the left of the first.
            const Color step = picture.At(x, y) - picture.At(x - 1, y);
            edges += std::abs(step.R) + std::abs(step.G) + std::abs(step.B) > 0.15f;
            ++all;
        }
    }
    // In a picture of 1280 by 720 the area is 640 columns by 120 rows, 76,800 pixels, and more
    // than 384 of them have to be edges.
    EXPECT_GT(float(edges) / float(all), 0.005f);
}

TEST_F(PlayVehicles, AHelicopterLeftInTheAirFalls) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + 15; }, 25s));
    ReleaseKey(Key::Space);
    RunFor(1s);
    const float height = Place().y;
    Tap("GetOutButton");
    RunFor(2.4s);
    // For the first seconds after the tap it must hang almost where it was, so that the hero does
    // not drop with it as he gets out. The fall has to come after that.
    EXPECT_GT(Place().y, height - 2);
    EXPECT_TRUE(RunUntil([&] { return Place().y < height - 8; }, 4s));
    EXPECT_FALSE(HeroIsInside());
    RunFor(2s);
}

TEST_F(PlayVehicles, TheHelicopterFiresRocketsFromEachPodInTurnButOnlyInTheAir) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Helicopter));
    EXPECT_EQ(MountedGuns(), 2u) << "The minigun and the rocket pod";
    RunFor(5s);
    HoldKey(Key::MouseRight);
    // The trigger is held the whole time, so an empty list shows that the weapon is refused on the
    // ground and not merely left alone.
    EXPECT_TRUE(RocketLaunches(1s).empty()) << "Not on the ground";
    ReleaseKey(Key::MouseRight);
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + 12; }, 25s));
    ReleaseKey(Key::Space);
    HoldKey(Key::MouseRight);
    const auto launches = RocketLaunches(6s);
    ReleaseKey(Key::MouseRight);
    ASSERT_GE(launches.size(), 3u);
    // The launches are in the vehicle's space, where a positive x is to the right: rocket 0 must
    // leave from the left, 1 from the right and 2 from the left again.
    for (std::size_t shot = 0; shot < 3; ++shot)
        EXPECT_EQ(launches[shot].x > 0, shot % 2 == 1)
            << "Rocket " << shot << " from " << testing::PrintToString(launches);
}

// Let go of the climb, and the helicopter soon hovers, a little above where it was let go, so a roof can be aimed at.
TEST_F(PlayVehicles, TheHelicopterHoversSoonAfterTheClimbIsLetGo) {
    ASSERT_NO_FATAL_FAILURE(Lift(10));
    RunFor(3s);
    const float settled = Place().y;
    EXPECT_LT(settled, Yard.y + 20);
    RunFor(3s);
    EXPECT_NEAR(Place().y, settled, 1);
}

// Held ahead, the helicopter tilts and flies on at its height: it does not dive into the ground or the sea.
TEST_F(PlayVehicles, TheHelicopterFliesAheadAtItsHeight) {
    ASSERT_NO_FATAL_FAILURE(Lift(15));
    RunFor(5s);  // Until the climb has died away.
    const float height = Place().y;
    HoldKey(Key::W);
    RunFor(5s);
    EXPECT_GT(Kmh(), 60);
    EXPECT_LT(Uprightness(), 0.95f) << "It leans into its flight";
    ReleaseKey(Key::W);
    EXPECT_GT(Place().y, height - 3);
    Shot("helicopter-ahead");
}

TEST_F(PlayVehicles, TheHelicopterIsPushedDownAtTheCeiling) {
    ASSERT_NO_FATAL_FAILURE(Lift(8));
    // Set straight above the ceiling to save the long climb, with its speed cleared so that only
    // the push from above can bring it down.
    vehicle->GetNode()->SetPosition(WithY(Place(), 203));
    vehicle->MainRigidbody()->SetVelocity({});
    HoldKey(Key::Space);
    RunFor(1.5s);
    EXPECT_LT(Place().y, 201) << "Climbing is no use up there";
    // The extremes over four seconds with the climb still held. They show both that it does not
    // break through and that the push does not throw it far down.
    float highest = 0, lowest = 1000;
    for (int look = 0; look < 40; ++look) {
        RunFor(0.1s);
        highest = std::max(highest, Place().y);
        lowest = std::min(lowest, Place().y);
    }
    ReleaseKey(Key::Space);
    EXPECT_LT(highest, 206) << "It hovers about the ceiling";
    EXPECT_GT(lowest, 180);
}

TEST_F(PlayVehicles, SteeringAloneSpinsTheTankInPlace) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Vec3 start = Place();
    Hold(Key::D, 1.5s);
    // It began facing along +x, so a forward z below -0.5 is a turn of over 30 degrees to the
    // right, made while its position shifts by less than a metre.
    EXPECT_LT(vehicle->GetNode()->Forward().z, -0.5f);
    EXPECT_LT(Distance(start, Place()), 1);
}

TEST_F(PlayVehicles, TheTankRunsDownAPedestrian) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    // The slab is 240 m long and centred 60 m east, so it reaches from 60 m west to 180 m east.
    // The walker stands 70 m ahead of the tank, well within it.
    StageBlock(Yard + Vec3(60, -1, 0), {240, 1, 40}, layers::Terrain);
    const Vec3 crossing = Place() + Vec3(70, 0, 0);
    const auto prefab = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    const auto walker =
        PoolManager::Instance()->GetFromPool(prefab, crossing, FromEuler(0, 0, 0))->Get<BaseStatusNPC>();
    std::vector<float> collisions;
    // Keeps the damage of collisions alone. He can be bumped more than once, and the last damage
    // by itself would not tell whether the full ramming blow was among them.
    walker->OnHitEvent.Subscribe([&](Ref<HitEntity>) {
        if (walker->LastDamageType == DamageType::Collision) collisions.push_back(walker->LastDamage);
    });
    HoldKey(Key::W);
    const bool struck = RunUntil([&] { return std::ranges::count(collisions, 100.0f) > 0; }, 20s);
    ReleaseKey(Key::W);
    EXPECT_TRUE(struck) << testing::PrintToString(collisions);
    EXPECT_TRUE(walker->Dead);
    Shot("tank-ramming");
}

TEST_F(PlayVehicles, TheTankFeelsWhatFallsOnItsTurretOnce) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Ref<Node> turret = vehicle.As<DrivableTank>()->Tower;
    const auto prefab = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    const auto faller = PoolManager::Instance()
                            ->GetFromPool(prefab, turret->Position() + axis::Up * 4.0f, Quat())
                            ->Get<BaseStatusNPC>();
    std::vector<float> collisions;
    faller->OnHitEvent.Subscribe([&](Ref<HitEntity>) {
        if (faller->LastDamageType == DamageType::Collision) collisions.push_back(faller->LastDamage);
    });
    RunFor(2s);
    // The tank's ramming blow, dealt once for each contact that it hears.
    EXPECT_EQ(std::ranges::count(collisions, 100.0f), 1) << testing::PrintToString(collisions);
}

TEST_F(PlayVehicles, AMechStandsUpFacingWhereItWasParked) {
    for (const VehicleList model : {VehicleList::Mech, VehicleList::BigfootMech}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));  // Parked facing east.
        EXPECT_GT(vehicle->GetNode()->Forward().x, 0.95f);
        EXPECT_GT(Uprightness(), 0.95f);
    }
}

TEST_F(PlayVehicles, AMechFiresAMissileWithItsSecondButton) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Mech));
    EXPECT_EQ(MountedGuns(), 2u) << "The two lasers";
    const Vec3 mark = Place() + vehicle->GetNode()->Forward() * 30.0f + Vec3(0, 0.05f, 0);
    const auto target =
        PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Truck), mark, Quat());
    for (int look = 0; look < 3; ++look) LookAt(mark + axis::Up * 1.5f);
    RunFor(1s);
    HoldKey(Key::MouseRight);
    // The button is held for two seconds, yet one missile is all that may leave in that time: the
    // reload has to hold back the next.
    const auto launches = RocketLaunches(2s);
    ReleaseKey(Key::MouseRight);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_LT(MechControlPanel::Instance()->ReloadIndicator->FillAmount, 1);
    EXPECT_TRUE(RunUntil([&] { return target->GetVehicleStatus()->HealthProcent() < 1; }, 4s));
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
}

// The way in is on foot: a hero who takes off at the head of the stairs has no metro button until he lands.
TEST_F(PlayVehicles, TheMetroButtonGoesWhenTheHeroTakesOffAtAStation) {
    StartCity();
    Grant(content::items::Flight);
    const Ref<Metro> station = MetroManager::Instance()->Metros[0];
    PlaceHero(station->EnterPoint->Position(), station->GetNode()->Euler().y);
    // The button shows only after he has stood there for a moment, and it must have shown, or its
    // absence in the air would prove nothing.
    RunFor(0.5s);
    ASSERT_TRUE(Shown("MetroButton"));
    Tap("FlyButton");
    RunFor(0.5s);
    ASSERT_TRUE(Shown("FlyControls"));
    EXPECT_FALSE(Shown("MetroButton"));
}

// Nor has he one while off his feet there in any other way: a press would start the walk down in mid-air, on a wall
// or lying knocked down. Back on his feet, it shows again.
TEST_F(PlayVehicles, TheMetroButtonShowsOnlyWhileTheHeroStandsAtAStation) {
    StartCity();
    // The blast below would otherwise be able to kill him, and he has to get up again for the ways
    // that follow.
    Hero().Immortal = true;
    Grant(content::items::WallClimb);
    Grant(content::items::Rope);
    const Ref<Metro> station = MetroManager::Instance()->Metros[0];
    const Vec3 doorstep = station->EnterPoint->Position();
    const float away = station->GetNode()->Euler().y;  // His back to the stairs.
    const Vec3 ahead = FromEuler(0, away, 0) * axis::Forward;
    const Vec3 wall = doorstep + ahead * 4.0f;
    // The block is 3 m deep and centred 1.5 m beyond the chosen point, so for a station facing
    // along z its near face is 4 m from the doorstep. Its base is sunk a little to leave no gap at
    // the foot.
    StageBlock(wall + ahead * 1.5f - axis::Up * 0.2f, {4, 12, 3});
    // Gathers the ways of being off the ground into one answer. An inactive node counts as well,
    // since he is switched off while a ragdoll lies in his place.
    const auto offHisFeet = [] {
        const auto& legs = Locomotion();
        return !Hero().GetNode()->ActiveInScene() || !legs.AnimOnGround || legs.IsWallClimbing() ||
               legs.IsRopeFlying() || legs.IsGliding();
    };
    const struct {
        const char* How;
        std::function<void()> Leave;
    } ways[] = {
        {"a jump", [&] { Tap("JumpButton"); }},
        {"a blast",
         [&] {
             // Behind him, away from the stairs. In play it goes off within a frame, not between two.
             Explosion::TakeAt(content::BlastTemplate(content::BlastKind::Rocket), doorstep - ahead)->Init(nullptr, {});
             RunFrames();
         }},
        {"the rope",
         [&] {
             LookAt(wall + axis::Up * 8.0f);
             Tap("RopeButton");
         }},
        {"a climb",
         [&] {
             // W stays down after this step, so that he keeps pressing against the wall as he
             // climbs. The loop below lets it go once the watching is done.
             HoldKey(Key::W);
             RunFor(1s);
             Tap("JumpButton");
         }},
    };
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        PlaceHero(doorstep, away);
        // Waits longer than a plain button needs, because he may still be getting up from the way
        // before.
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("MetroButton")); }, 12s));
        leave();
        int framesOff = 0, framesWithButton = 0;
        (void)RunUntil(
            [&] {
                // Ends the wait once he has left his feet and come back onto them; before he has
                // left them it goes on. Each frame off his feet is counted, along with those that
                // still show the button.
                if (!offHisFeet()) return framesOff > 0;
                ++framesOff;
                framesWithButton += bool(Shown("MetroButton"));
                return false;
            },
            4s);
        ReleaseKey(Key::W);
        // Without this, a way that failed to lift him would pass the next check with no frame
        // examined.
        EXPECT_GT(framesOff, 0) << "He leaves the ground";
        EXPECT_EQ(framesWithButton, 0);
        EXPECT_FALSE(MetroManager::Instance()->InMetro);
    }
}

/// The key that a control's cap shows.
Key KeyShownOn(Ref<Node> control) {
    const std::string label = control->FindDescendant("KeyCap")->FindDescendant("Key")->Get<ui::Text>()->Content;
    // There is no way from a label back to its key, so each key's label is tried in turn. Should
    // two keys share a label, the one with the lower number is returned.
    for (int key = 0; key < int(Key::Count); ++key) {
        if (KeyLabel(Key(key)) == label) return Key(key);
    }
    throw Error("No key is labelled " + label);
}

// A car left at the head of a station's stairs: the ways on by car and by train are both in sight, and each answers a
// finger on it and the key that its cap shows, and takes him that way only.
TEST_F(PlayVehicles, ACarAtAStationsDoorstepAndTheMetroEachHaveAButtonThatWorks) {
    // The two ways of pressing, so that the rounds below can differ by this alone. The second
    // reads the key from the button's own cap, which shows that the label tells the truth.
    const struct {
        const char* How;
        std::function<void(const char*)> Press;
    } presses[] = {
        {"a finger", [&](const char* button) { Tap(button); }},
        {"its key", [&](const char* button) { TapKey(KeyShownOn(Shown(button))); }},
    };
    for (const auto& [how, press] : presses) {
        for (const bool byCar : {true, false}) {
            const char* button = byCar ? "GetInButton" : "MetroButton";
            SCOPED_TRACE(fmt::format("{} on the {}", how, button));
            StartCity();
            const auto metro = MetroManager::Instance();
            const Ref<Metro> station = metro->Metros[0];
            const Vec3 doorstep = station->EnterPoint->Position();
            const float away = station->GetNode()->Euler().y;  // His back to the stairs.
            vehicle = ParkAndStandAtTheDoor(VehicleList::Taxi, doorstep + FromEuler(0, away, 0) * axis::Forward * 4.0f);
            PlaceHero(doorstep, away);
            ASSERT_TRUE(RunUntil([&] { return Shown("GetInButton") && Shown("MetroButton"); }, 3s));
            // Compared as text: two plain character pointers would be compared by address.
            if (byCar && std::string_view(how) == "a finger") Shot("metro-and-car");
            EXPECT_NE(KeyShownOn(Shown("GetInButton")), KeyShownOn(Shown("MetroButton")));
            press(button);
            if (byCar) {
                EXPECT_TRUE(RunUntil([&] { return HeroIsInside() && vehicle->controller; }, 8s));
                EXPECT_FALSE(metro->InMetro);
            } else {
                EXPECT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 8s));
                // Neither in the car nor on his way to it, as a walk begun toward the door would
                // also be the wrong answer.
                EXPECT_FALSE(HeroIsInside() || PlayerInteractionsManager::Instance()->MovePlayerToVehicle);
            }
        }
    }
}

// Boxed in at the head of the stairs, the hero cannot walk down: the walk gives up and hands back the controls.
TEST_F(PlayVehicles, AWalkIntoTheMetroThatCannotGetThereEndsAtOnce) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Vec3 doorstep = metro->Metros[0]->EnterPoint->Position();
    PlaceHero(doorstep, metro->Metros[0]->GetNode()->Euler().y);
    for (const float side : {-1.4f, 1.4f}) {
        // The four walls form a closed pen round the doorstep. Each is 0.3 m thick and centred 1.4
        // m out, which leaves 2.5 m by 2.5 m inside, and each starts below the ground so that he
        // cannot slip under.
        StageBlock(doorstep + Vec3(side, -0.3f, 0), {0.3f, 4, 3.1f});
        StageBlock(doorstep + Vec3(0, -0.3f, side), {3.1f, 4, 0.3f});
    }
    RunFor(0.5s);
    Tap("MetroButton");
    RunFor(0.5s);
    ASSERT_TRUE(metro->InMetro);
    EXPECT_FALSE(Shown("JumpButton"));
    // He must be given back his controls soon after he stops getting anywhere.
    EXPECT_TRUE(RunUntil([&] { return !metro->InMetro && Shown("JumpButton"); }, 4s)) << "Not after its time limit";
    EXPECT_LT(Distance(HeroPosition(), doorstep), 1.5f);
}

TEST_F(PlayVehicles, TheMetroLeadsToTheChosenStation) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Metro> station = metro->Metros[0];
    PlaceHero(station->EnterPoint->Position(), station->GetNode()->Euler().y);  // His back to the stairs.
    RunFor(0.5s);
    Shot("metro-station");
    Tap("MetroButton");
    const Vec3 platform = station->GetNode()->Find("WayIn/Platform")->Position();
    const float start = Distance(HeroPosition(), platform);
    RunFor(0.75s);
    // More than 2 m nearer in under a second, with no key held, so the walk is the cutscene's
    // doing.
    EXPECT_LT(Distance(HeroPosition(), platform), start - 2) << "He walks to the stairs by himself";
    EXPECT_FALSE(Shown("JumpButton")) << "The controls make way for the cutscene";
    EXPECT_FALSE(Shown("LeaveMetroButton"));
    Shot("metro-walk");
    ASSERT_TRUE(RunUntil([&] { return Distance(HeroPosition(), platform) <= 0.5f; }, 4s));
    EXPECT_LT(HeroPosition().y, station->GetNode()->Position().y - 3) << "Down the stairs";
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 2s));
    RunFor(0.5s);
    Shot("metro-map");
    for (int tap = 0; tap < 2; ++tap) metro->Metros[1]->MetroMark->MarckOnClick();
    RunFrames(2);
    EXPECT_THAT(View()->Position(), IsNear(metro->Metros[1]->GetNode()->Find("WayOut/View")->Position(), 0.01))
        << "The screen clears on him from across the plaza";
    RunFor(0.5s);
    Shot("metro-arrival");
    RunFor(2.5s);
    EXPECT_LT(Distance(HeroPosition(), metro->Metros[1]->EnterPoint->Position()), 1);
    EXPECT_FALSE(metro->InMetro);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_LT(Distance(View()->Position(), HeroPosition()), 6);
    EXPECT_TRUE(Shown("JumpButton"));
}

// The get-in button stays while the hero is within 7 m of the station's middle, so he may be anywhere about the
// stairwell when it is pressed; the walk must end at the platform from each side, well within its time limit.
TEST_F(PlayVehicles, TheWalkDownTheMetroStairsEndsFromAnywhereTheButtonShows) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Node> station = metro->Metros[0]->GetNode();
    const Vec3 platform = station->Find("WayIn/Platform")->Position();
    // Spots round the stairwell in the station's space, all within the 7 m where the button stays.
    // The furthest is 6.5 m from the middle, and the corner lies at about 6.2 m.
    const struct {
        const char* Where;
        Vec3 Local;
    } starts[] = {
        {"beside the parapet", {2.8f, 0.15f, 1}},
        {"behind the far wall", {0, 0.15f, -6.5f}},
        {"at a far corner", {-2.8f, 0.15f, -5.5f}},
    };
    for (const auto& [where, local] : starts) {
        SCOPED_TRACE(where);
        // The button first comes up at the entry point and then stays while he is moved to the
        // real start, where it might not have come up by itself.
        PlaceHero(metro->Metros[0]->EnterPoint->Position());
        RunFor(0.3s);
        PlaceHero(station->PointToWorld(local), 90);
        RunFor(0.3s);
        Tap("MetroButton");
        EXPECT_TRUE(RunUntil([&] { return Distance(HeroPosition(), platform) <= 0.5f; }, 8s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 2s));
        Tap("LeaveMetroButton");
        ASSERT_TRUE(RunUntil([&] { return !metro->InMetro; }, 3s));
    }
}

TEST_F(PlayVehicles, APlaneIdlesAtTheArmyBase) {
    StartCity();
    const auto bay = content::city::ArmyBay(2);
    PlaceHero(bay.At({-7, 0, 9}), bay.Yaw + 150);
    RunFor(1s);
    const auto blades = Scenes::Find<PlaneBlades>();
    ASSERT_TRUE(blades);
    EXPECT_LT(Distance(blades->GetNode()->Position(), bay.Position), 6);
    const Ref<Node> propeller = blades->Blades.front();
    const Quat before = propeller->Rotation();
    RunFor(0.1s);
    // A tenth of a second is short enough that a working propeller cannot be caught after full
    // turns alone, and long enough to see it move.
    EXPECT_GT(Angle(before, propeller->Rotation()), 10) << "The propeller turns";
    EXPECT_TRUE(blades->GetNode()->Get<AudioSource>()->IsPlaying());
    Shot("parked-plane");
    // The ray starts 8 m in front of the bay's middle, 1.5 m up, and runs back toward the plane. A
    // hit between 6.5 and 9.5 m away means that the solid shape stands where the plane is drawn.
    const auto nose = Physics::Raycast({bay.At({0, 1.5f, 8}), bay.Rotation() * axis::Back}, 10,
                                       {LayerMask{layers::ComplexStaticObject}, false});
    ASSERT_TRUE(nose) << "It is solid";
    EXPECT_NEAR(nose->Distance, 8, 1.5f);
}

TEST_F(PlayVehicles, WalkingDownIntoAStationCalmsThePoliceAndOpensTheMap) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Node> station = metro->Metros[0]->GetNode();
    const auto factions = FactionsManager::Instance();
    // Brings the standing to -4500 whatever it was. Below, after the way down, it has to read
    // -500.
    factions->ChangePlayerRelations(Faction::Police, -4500 - factions->GetPlayerRelationsValue(Faction::Police));
    // Turned half round from the way he faces on leaving, so that holding W takes him down the
    // stairs without a press of the button.
    PlaceHero(metro->Metros[0]->EnterPoint->Position(), station->Euler().y + 180);
    RunFor(0.5s);
    EXPECT_TRUE(Shown("MetroButton"));
    HoldKey(Key::W);
    const bool inside = RunUntil([&] { return metro->InMetro; }, 6s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(inside);
    Shot("metro-stairs");
    EXPECT_LT(HeroPosition().y, station->Position().y - 2) << "Down the stairs";
    RunFor(2s);
    ASSERT_TRUE(Shown("LeaveMetroButton"));
    EXPECT_EQ(Time::Scale(), 0) << "Paused";
    EXPECT_NEAR(factions->GetPlayerRelationsValue(Faction::Police), -500, 1);
    Tap("LeaveMetroButton");
    RunFrames(2);
    // The direction from the camera to a point a metre above his feet. A dot product over 0.99
    // keeps him within about 8 degrees of the middle of the view.
    const Vec3 toHero = Normalized(HeroPosition() + axis::Up - View()->Position());
    EXPECT_GT(Dot(View()->Forward(), toHero), 0.99f) << "The way out looks at him";
    RunFor(3s);
    EXPECT_FALSE(metro->InMetro);
    EXPECT_LT(Distance(HeroPosition(), metro->Metros[0]->EnterPoint->Position()), 1) << "Back up at the top";
}

// One case for the test below: the vehicle to board and the text that must then show on the
// screen.
struct Announcement {
    VehicleList Model;
    const char* Words;
};

class PlayAnnouncements : public PlayVehicles, public testing::WithParamInterface<Announcement> {};

TEST_P(PlayAnnouncements, NameTheVehicleInWordsOnBoarding) {
    const auto [model, words] = GetParam();
    StartCity();
    StageYard();
    // Lets the sectors follow the hero to the yard before the vehicle is taken from the pool, as
    // vehicles vanish outside them.
    RunFor(3s);
    vehicle =
        PoolManager::Instance()
            ->GetFromPool(content::VehicleTemplate(model)->GetNode(), Yard + Vec3(-50, 0.05f, 0), FromEuler(0, 90, 0))
            ->Get<DrivableVehicle>();
    RunFor(0.5s);
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 90);
    // The button needs a moment to come up once he stands at the door; a tap before that would
    // find nothing to press.
    RunFor(0.6s);
    Tap("GetInButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText(words); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayAnnouncements,
                         testing::Values(Announcement{VehicleList::BigfootMech, "Bigfoot mech"},
                                         Announcement{VehicleList::ArmyTruck, "Army truck"},
                                         Announcement{VehicleList::Bicycle, "Bicycle"}),
                         [](const auto& test) { return EnumName(test.param.Model); });

// Runs each test below for the three walking machines, which differ in size and in where their
// legs stand.
class PlayMechs : public PlayVehicles, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayMechs, WalksByTheStick) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    const Vec3 start = Place();
    Hold(Key::W, 3s);
    EXPECT_GT(Distance(start, Place()), 8);
    Hold(Key::MouseLeft, 0.5s);
    Shot(EnumName(GetParam()));
}

// The pilot aims at what is ahead, so the middle of the view passes over the cabin.
TEST_P(PlayMechs, TheViewLooksOverTheCabin) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    RunFor(1s);
    // Starts below any height, so the first part drawn sets it.
    float top = -Infinity;
    for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>())
        top = std::max(top, part->WorldBounds().Max.y);
    const Vec3 eye = View()->Position();
    const Vec3 look = View()->Forward();
    const float across = Length(Flat(Place() - eye));
    // The height at which the middle of the view passes over the mech, found by following the line
    // of sight for the flat distance between them. From 10 m up and 15 m away, looking down by 0.2
    // for each 0.98 ahead, it passes at about 6.9 m.
    EXPECT_GT(eye.y + look.y * across / Length(Flat(look)), top + 0.5f) << "with room to see past";
}

// Neither the hero nor the view behind him ends up among the legs.
TEST_P(PlayMechs, TheHeroStepsOutClearOfTheLegs) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    RunFor(1s);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("JumpButton")); }, 5s));
    RunFor(1s);
    for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>()) {
        // The shadow lies flat on the ground beyond the legs, and standing in it is no fault.
        if (part.Is<BlobShadow>()) continue;
        // A box along the world's axes is larger than a slanted leg inside it, so this asks for
        // more room than bare contact would.
        const Bounds box = part->WorldBounds();
        EXPECT_FALSE(box.Contains(View()->Position())) << "The view is in " << part->GetNode()->Parent()->Name();
        EXPECT_FALSE(box.Contains(HeroPosition() + axis::Up)) << "The hero is in " << part->GetNode()->Parent()->Name();
    }
    Shot(EnumName(GetParam()) + "-left");
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayMechs,
                         testing::Values(VehicleList::Mech, VehicleList::BigfootMech, VehicleList::SpiderMech),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace

// Rams a car into a shopfront twice, once a little and once deeply, by placing it there instead of
// crashing it. The car must come back out onto the street, and a hero who gets out at that moment
// must end up beside it at street height.
TEST_F(PlayVehicles, ACarRammedIntoAShopStaysOnTheStreetAndSoDoesTheHeroWhoGetsOut) {
    StartCity();
    // The car is set down without rotation and so faces +z, which is why the ray and the push
    // below both go along the world's forward axis.
    const Vec3 beach = content::city::Beach().Position + Vec3(0, 0.3f, 30);
    PlaceHero(beach + Vec3(0, 0, -6));
    RunFor(3s);
    for (const float depth : {1.0f, 2.5f}) {
        SCOPED_TRACE(depth);
        vehicle = PoolManager::Instance()
                      ->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), beach, Quat{})
                      ->Get<DrivableVehicle>();
        RunFor(0.5s);
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position(), 0);
        RunFor(0.6s);
        Tap("GetInButton");
        RunFor(5s);
        ASSERT_TRUE(HeroIsInside());
        // Where a crash at speed leaves it: the bonnet buried in the shopfront.
        const auto front = Physics::Raycast({Place() + axis::Up * 0.6f, axis::Forward}, 40);
        ASSERT_TRUE(front);
        // Makes sure that the ray met a building and not another car or a person, since the depth
        // is measured from that point.
        ASSERT_EQ(front->GetNode()->Layer(), layers::SimpleStaticObject);
        // The car's own position goes 1 m or 2.5 m past the front, at the height it had, so its
        // forward part is well inside the wall.
        vehicle->GetNode()->SetPosition(WithY(front->Point, Place().y) + axis::Forward * depth);
        RunFor(1s);
        Tap("GetOutButton");
        RunFor(3s);
        EXPECT_FALSE(HeroIsInside());
        EXPECT_TRUE(vehicle->IsLive());
        EXPECT_NEAR(Place().y, content::city::KerbHeight, 0.3f) << "Pushed back out, not down under the street";
        EXPECT_NEAR(HeroPosition().y, content::city::KerbHeight, 0.3f);
        EXPECT_LT(Distance(HeroPosition(), Place()), 4);
        // The next round takes a car at the same spot, so this one has to be gone and the hero out
        // of the way before it appears.
        PoolManager::Instance()->ReturnToPool(vehicle->GetNode());
        PlaceHero(beach + Vec3(0, 0, -6));
        RunFor(1s);
    }
}
