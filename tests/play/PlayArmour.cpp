/*
 * Play-tests a tank and three mechs in the running game, driving them by simulated keys, drags and
 * button taps. A test first puts the hero into a vehicle, or parks or finds one, and leaves it in
 * the fixture's `vehicle`, which the later steps read along with `Place()`, `View()` and
 * `HeroPosition()`. Input takes effect only as game time runs, so actions are followed by `RunFor`
 * or `RunUntil` before the checks. The tank has tests of its own, while most of the mech tests are
 * written once and repeated for each model.
 */
#include "content/city/CityLayout.h"
#include "content/people/People.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/input/panels/ControlPanels.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/player/DamageType.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// The tank and the mechs.

TEST_F(PlayVehicles, ATankDrivesAndSteersOnScrollingTracks) {
    // A fatal failure inside a helper only returns from the helper. The macro ends the test as
    // well, before `vehicle` is used without having been boarded.
    ASSERT_NO_FATAL_FAILURE(ExpectToRide(VehicleList::Tank, 12));
    const auto scroll = [](const TankTrack& track) { return track.TrackObject->OwnMaterial().PictureOffset.x; };
    // Equal offsets would mean that both tracks stood still or ran in step, as on a straight
    // drive.
    EXPECT_NE(scroll(vehicle.As<DrivableTank>()->Left), scroll(vehicle.As<DrivableTank>()->Right));
}

// Driven from its bay up to a shed of the army base, and the view then turned all round, the camera stays clear of
// the wall that it meets at a slant, where a ray alone let it slide into it.
TEST_F(PlayVehicles, TheTankViewKeepsOutOfTheShedItDrivesUpTo) {
    StartCity();
    const Vec2 middle = content::city::BlockAt(0, 7).Inside().Center();
    // A rectangle on the ground, so its y is the world's z.
    const Rect2 shed{middle + Vec2(-56, -44), {36, 10}};
    constexpr float ShedHeight = 6.5f;
    const auto clearance = [&] {
        const Vec3 at = View()->Position();
        // On each axis this is how far the camera lies outside the shed, or 0 between its sides. 3
        // m past one side and 4 m past the other give a gap of 5 m, and a camera inside the walls
        // gives 0.
        const Vec2 across = glm::max(glm::max(shed.Min - Vec2(at.x, at.z), Vec2(at.x, at.z) - shed.Max()), Vec2(0));
        return at.y > ShedHeight ? at.y - ShedHeight : Length(across);
    };
    PlaceHero(content::city::ArmyBay(1).At({4, 0, 4}));
    RunFor(3s);
    vehicle = Scenes::Find<DrivableTank>();
    ASSERT_TRUE(vehicle);
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position());
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 6s));
    Hold(Key::W, 8s);
    // The drive runs towards smaller z, so the shed's largest z is the face that the tank meets.
    // Without this check a tank that stopped early would pass the test with the wall far off.
    ASSERT_LT(Place().z, shed.Max().y + 4) << "It stands nose to the shed";

    const int finger = Press("LookPad");
    float nearest = 99;
    // The gap is taken on each of the four frames after a drag, not just once the view has come to
    // rest, so that a brief dip towards the wall counts too.
    for (int step = 0; step < 24; ++step) {
        Drag(finger, {40, 0}, 4);
        for (int frame = 0; frame < 4; ++frame) {
            RunFrames();
            if (clearance() < nearest) {
                nearest = clearance();
                // Pictures start at twice the limit checked below, so a near miss leaves one as
                // well.
                if (nearest < 0.3f) Shot("tank-view-near-a-shed");
            }
        }
    }
    Release(finger);
    EXPECT_GT(nearest, 0.15f) << "The picture's corners reach into the wall";
}

TEST_F(PlayVehicles, TheTankTurnsItsTurretAndShellsACar) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    // The tank is parked facing east, along x, so this mark lies 45 degrees off its nose and the
    // gun reaches it only by turning.
    const Vec3 mark = Place() + Vec3(20, 0.05f, 20);
    const auto target =
        PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Truck), mark, Quat());
    // Turning the view also moves the camera round the vehicle, which shifts the line to the mark,
    // so the look is repeated to close in on it.
    for (int look = 0; look < 3; ++look) LookAt(mark + axis::Up * 1.5f);
    RunFor(3s);
    // A dot product of 0.99 allows an error of about 8 degrees.
    EXPECT_GT(Dot(vehicle.As<DrivableTank>()->MainGun->Forward(), Normalized(mark - Place())), 0.99f);
    const auto reload = TankControlPanel::Instance()->ReloadIndicator;
    Hold(Key::MouseLeft, 0.2s);
    RunFor(0.5s);
    Shot("tank-shot");
    // The indicator is full when the gun is ready. It has to be well down shortly after the shot
    // and at exactly 1 again two seconds later.
    EXPECT_LT(reload->FillAmount, 0.6f);
    // Health is a fraction from 0 to 1 despite the method's name, so anything under 1 is damage.
    EXPECT_LT(target->GetVehicleStatus()->HealthProcent(), 1);
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
    RunFor(2s);
    EXPECT_EQ(reload->FillAmount, 1);
}

TEST_F(PlayVehicles, AShellAtAWallCloseByLeavesTheTankThatFiredItWholeOnTheGround) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Vec3 wall = Place() + Vec3(6, 0, 0);
    // Six metres ahead of the tank and across its line of fire, so that the shell bursts close to
    // the one who fired it.
    StageBlock(wall, {1, 6, 12});
    for (int look = 0; look < 3; ++look) LookAt(wall + axis::Up * 1.5f);
    RunFor(3s);
    Hold(Key::MouseLeft, 0.2s);
    // Time for the blast to throw or tip the tank, and for it to come to rest, before its pose is
    // checked.
    RunFor(2s);
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
    EXPECT_GT(Uprightness(), 0.95f);
    EXPECT_NEAR(Place().y, Yard.y, 0.3f);
    EXPECT_TRUE(HeroIsInside());
}

TEST_F(PlayVehicles, SteeringAloneSpinsTheTankInPlace) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Vec3 start = Place();
    Hold(Key::D, 1.5s);
    // It starts facing east with z near 0, so z under -0.5 means a turn to the right of at least
    // 30 degrees.
    EXPECT_LT(vehicle->GetNode()->Forward().z, -0.5f);
    EXPECT_LT(Distance(start, Place()), 1);
}

TEST_F(PlayVehicles, TheTankRunsDownAPedestrian) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    // A block stands on the point given, so one 1 m high placed 1 m down has its top level with
    // the yard. It reaches from 60 m behind the yard's middle to 180 m ahead, a run-up long enough
    // for the walker 70 m off.
    StageBlock(Yard + Vec3(60, -1, 0), {240, 1, 40}, layers::Terrain);
    const Vec3 crossing = Place() + Vec3(70, 0, 0);
    const auto prefab = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    const auto walker =
        PoolManager::Instance()->GetFromPool(prefab, crossing, FromEuler(0, 0, 0))->Get<BaseStatusNPC>();
    std::vector<float> collisions;
    // Noted as each hit comes, since `LastDamage` tells of the latest one only.
    walker->OnHitEvent.Subscribe([&](Ref<HitEntity>) {
        if (walker->LastDamageType == DamageType::Collision) collisions.push_back(walker->LastDamage);
    });
    HoldKey(Key::W);
    // Lesser knocks may be listed too, so the wait is for a blow of exactly 100, the tank's
    // ramming damage.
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
    // A fall of 4 m takes about 0.9 s under ordinary gravity, which leaves time for a wrongly
    // repeated blow to be listed too.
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
    // The button stays down during the count, so a single launch also shows that holding it does
    // not fire again before the reload is over.
    const auto launches = RocketLaunches(2s);
    ReleaseKey(Key::MouseRight);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_LT(MechControlPanel::Instance()->ReloadIndicator->FillAmount, 1);
    // The missile has to fly some 30 m first, so the damage is waited for.
    EXPECT_TRUE(RunUntil([&] { return target->GetVehicleStatus()->HealthProcent() < 1; }, 4s));
    EXPECT_EQ(vehicle->GetVehicleStatus()->HealthProcent(), 1);
}

// `PlayVehicles` is already a test fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `testing::Test` base.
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
    float top = -Infinity;
    for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>())
        top = std::max(top, part->WorldBounds().Max.y);
    const Vec3 eye = View()->Position();
    const Vec3 look = View()->Forward();
    const float across = Length(Flat(Place() - eye));
    // Follows the line of sight to above the mech's middle and compares its height there with the
    // highest part. From an eye 8 m up and 10 m away, a look falling 0.1 m per metre passes at 7
    // m, which clears a top below 6.5 m.
    EXPECT_GT(eye.y + look.y * across / Length(Flat(look)), top + 0.5f) << "with room to see past";
}

// Neither the hero nor the view behind him ends up among the legs.
TEST_P(PlayMechs, TheHeroStepsOutClearOfTheLegs) {
    ASSERT_NO_FATAL_FAILURE(Board(GetParam()));
    RunFor(1s);
    Tap("GetOutButton");
    // The jump button belongs to a hero on foot, so its return marks the end of the way out.
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("JumpButton")); }, 5s));
    RunFor(1s);
    for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>()) {
        if (part.Is<BlobShadow>()) continue;
        // Tested part by part, because one box round the whole mech would also take in the free
        // space between and beside its legs.
        const Bounds box = part->WorldBounds();
        EXPECT_FALSE(box.Contains(View()->Position())) << "The view is in " << part->GetNode()->Parent()->Name();
        EXPECT_FALSE(box.Contains(HeroPosition() + axis::Up)) << "The hero is in " << part->GetNode()->Parent()->Name();
    }
    Shot(EnumName(GetParam()) + "-left");
}

// Walking up to its side, a player stops a step or two short of its feet, farther than he would by a car, as it towers
// over him, or a guard comes between them; the get-in is offered him there.
TEST_P(PlayMechs, TheGetInIsOfferedAStepFromItsSide) {
    StartCity();
    StageYard();
    vehicle = ParkAndStandAtTheDoor(GetParam(), Yard + Vec3(-20, 0.05f, 0));  // Facing east.
    // Distance from the hero's middle, 1 m above his feet, to the nearest drawn part's box; the
    // shadow on the ground is no part to bump into.
    const auto gap = [&] {
        const Vec3 middle = HeroPosition() + axis::Up;
        float least = Infinity;
        for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>()) {
            if (!part.Is<BlobShadow>())
                least = std::min(least, Distance(middle, part->WorldBounds().ClosestPoint(middle)));
        }
        return least;
    };
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "from its left" : "from its right");
        // Facing east, the mech has its left towards positive z. The hero starts 10 m off on that
        // side turned to 180, then on the other turned to 0, so that walking forward brings him to
        // it.
        PlaceHero(Place() + Vec3(0, 0, 10 * side), side > 0 ? 180 : 0);
        RunFor(1s);
        EXPECT_FALSE(Shown("GetInButton"));
        HoldKey(Key::W);
        // Stops him by distance and not by the button, so that the check below tells whether the
        // offer is made at this very spot.
        const bool near = RunUntil([&] { return gap() < 2.8f; }, 5s);
        ReleaseKey(Key::W);
        ASSERT_TRUE(near);
        RunFor(0.5s);
        EXPECT_TRUE(Shown("GetInButton"));
    }
    // Still standing on the right side, where the loop ended, he gets in from there.
    TapKey(Key::E);
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 1s));
}

// A new player who walks in through the base to a parked mech, under the eyes of its guards, reaches the door alive and
// gets in with the key shown beside it.
TEST_P(PlayMechs, AtTheArmyBaseTheHeroWalksUpToItAndGetsIn) {
    // Any model besides these two is looked for in bay 5, so one added to the list below needs its
    // own case here.
    const int bay = GetParam() == VehicleList::Mech ? 3 : GetParam() == VehicleList::BigfootMech ? 4 : 5;
    const content::city::Site site = content::city::ArmyBay(bay);
    StartCity();
    // 30 m out in the bay's own directions, turned round to face it.
    PlaceHero(site.At({0, 0, 30}) + axis::Up, site.Yaw + 180);
    for (int look = 0; look < 3; ++look) LookAt(site.Position + axis::Up);
    HoldKey(Key::W);
    const bool atTheDoor = RunUntil([&] { return bool(Shown("GetInButton")); }, 10s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(atTheDoor);
    TapKey(Key::E);
    EXPECT_TRUE(RunUntil([] { return HeroIsInside(); }, 1s));
    EXPECT_FALSE(Hero().Dead);
    // Staying alive is not enough: a new player should still have more than half his health at the
    // door.
    EXPECT_GT(Hero().Health.Current, Hero().Health.Max / 2);
}

// Each mech test runs once per model listed here, and the lambda puts the model's name in place of
// an index in the test's name.
INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayMechs,
                         testing::Values(VehicleList::Mech, VehicleList::BigfootMech, VehicleList::SpiderMech),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
