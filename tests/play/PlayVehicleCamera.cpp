#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/shop/AmmoShop.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// The tank's view stands high over its turret, so that the battlefield shows beyond it and the sights are clear of the
// aerial, however far up the player turns it: a view turned up sank behind the turret, to the ground.
TEST_F(PlayVehicles, TheTankViewLooksOverItsTurretWhereverItIsTurnedUp) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Tank));
    const Ref<Node> turret = vehicle.As<DrivableTank>()->Tower;
    EXPECT_TRUE(turret->Get<IgnoreCollision>()) << "The camera takes the turret for a wall";
    const float hull = turret->Get<Collider>()->WorldBounds().Max.y;
    const float aerial = turret->Get<Renderer>()->WorldBounds().Max.y;
    const auto sightsOverTheTurret = [&] {
        const Vec3 eye = View()->Position();
        const Vec3 ahead = View()->Forward();
        return eye.y + ahead.y * Length(Flat(turret->Position() - eye)) / Length(Flat(ahead));
    };
    const int finger = Press("LookPad");
    for (const float drag : {0.0f, 150.0f, 600.0f}) {
        SCOPED_TRACE(testing::Message() << "Turned up by " << drag);
        Drag(finger, {0, drag}, 10);
        RunFor(1s);
        EXPECT_GT(View()->Position().y, hull + 0.7f);
        EXPECT_GT(sightsOverTheTurret(), aerial + 0.3f);
        Shot(fmt::format("tank-view-turned-up-{}", drag));
    }
    Release(finger);
}

// Boarded from in front, as where the hero comes up to a mech in its bay, the view starts behind it, as every view
// does: it went on from where he had stood, and the mech walked toward the camera for good.
TEST_F(PlayVehicles, AMechBoardedFromTheFrontIsViewedFromBehind) {
    StartCity();
    StageYard();
    vehicle = ParkAndStandAtTheDoor(VehicleList::BigfootMech, Yard + Vec3(-20, 0.05f, 0));  // Facing east.
    PlaceHero(Place() + Vec3(8, 0, 0), -90);
    RunFor(1.5s);
    HoldKey(Key::W);
    const bool offered = RunUntil([&] { return bool(Shown("GetInButton")); }, 4s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(offered);
    TapKey(Key::E);
    ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 1s));
    Hold(Key::W, 4s);
    EXPECT_GT(Dot(Normalized(Flat(View()->Forward())), vehicle->GetNode()->Forward()), 0.9f);
    Shot("bigfoot-boarded-from-the-front");
}

// Out of a mech, he stands clear of all that it has beside him, gun pods and feet, and the view behind him looks past
// it: beside the pods, the legs and pods filled half the picture.
TEST_F(PlayVehicles, OutOfAMechTheHeroStandsClearOfItAndTheViewLooksPastIt) {
    for (const VehicleList model : {VehicleList::BigfootMech, VehicleList::Mech, VehicleList::SpiderMech}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        RunFor(2s);
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
        RunFor(2s);
        const Vec3 hero = vehicle->GetNode()->PointToLocal(HeroPosition());
        float across = 0;
        for (const auto& part : vehicle->GetNode()->GetAllInChildren<Renderer>()) {
            if (part->GetNode()->Name() == "Shadow") continue;  // On the ground.
            const Bounds drawn = part->WorldBounds();
            for (const Vec3 corner : {drawn.Min, drawn.Max})
                across = std::max(across, std::abs(vehicle->GetNode()->PointToLocal(corner).x));
        }
        EXPECT_GT(std::abs(hero.x) - across, 0.3f) << "clear of the widest part drawn";
        EXPECT_GT(Distance(View()->Position(), HeroPosition() + axis::Up * 1.7f), 4) << "the view is not pressed in";
        Shot(fmt::format("out-of-a-{}", EnumName(model)));
    }
}

// The spider's legs splay out far beyond its hull. Out of it, the view behind him stands among them: those that loom
// beside the camera fade, as a lamp does, rather than reach across the picture. Driven, it shows all of them.
TEST_F(PlayVehicles, TheSpidersLegsFadeWhereTheyLoomBesideTheViewOnFootButNotWhileItWalks) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::SpiderMech));
    std::vector<Ref<Node>> legs;
    for (const auto& shape : vehicle->GetNode()->GetAllInChildren<Collider>()) {
        if (shape->GetNode()->Name() == "Limb" && !Contains(legs, shape->GetNode())) legs.push_back(shape->GetNode());
    }
    ASSERT_EQ(legs.size(), 6);
    const auto faded = [&] {
        return std::ranges::count_if(legs, [](const Ref<Node>& leg) { return TransparencyManager::GetAlpha(leg) < 1; });
    };
    HoldKey(Key::W);
    for (int i = 0; i < 4; ++i) {
        RunFor(0.5s);
        EXPECT_EQ(faded(), 0) << "while it walks";
    }
    ReleaseKey(Key::W);
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
    RunFor(2s);
    const Camera& camera = *View()->Get<Camera>();
    int looming = 0;
    for (const Ref<Node>& leg : legs) {
        const Vec3 nearest = leg->Get<Collider>()->ClosestPointOnBounds(View()->Position());
        const Vec3 seen = camera.WorldToViewport(nearest);
        if (Distance(nearest, View()->Position()) > 3.5f || seen.z <= 0 || seen.x < 0 || seen.x > 1) continue;
        ++looming;
        EXPECT_LT(TransparencyManager::GetAlpha(leg), 0.5f) << leg->Parent()->Name() << " looms beside the camera";
    }
    EXPECT_GT(looming, 0) << "The view stands among the legs";
    Shot("out-of-the-spider-its-legs-faded");
}

// Backing a bike along the weapon stand on the plaza, the view runs over its counter and past its board. The stand is
// too small to push the view in, so it fades while the view is over it, rather than fill the picture; and a look at
// its guns, which it holds, leaves it as it is.
TEST_F(PlayVehicles, BackingABikePastTheWeaponStandFadesItRatherThanFillTheView) {
    StartCity();
    ClearStreetLife();
    const Ref<Node> stand = Scenes::Find<AmmoShop>()->GetNode();
    Bounds footprint = Bounds::Empty();
    for (const auto& shape : stand->GetAll<Collider>()) footprint.Include(shape->WorldBounds());
    ASSERT_GT(footprint.Max.y, 1.9f) << "The camera sees the board";
    // Along its length, which runs roughly along x, and just off its middle.
    vehicle = ParkAndStandAtTheDoor(VehicleList::Motorbike, WithY(footprint.Center(), 0.3f) + Vec3(5, 0, 0.4f));
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil([] { return HeroIsInside(); }, 5s));
    RunFor(1s);
    const float seeThrough = TransparencyManager::Instance()->TransparencyMax;
    int over = 0;
    HoldKey(Key::S);
    for (int frame = 0; frame < 4 * 60; ++frame) {
        RunFrames();
        const Vec3 eye = View()->Position();
        if (Length(Flat(footprint.ClosestPoint(eye) - eye)) > 0.5f) continue;
        ++over;
        EXPECT_NEAR(TransparencyManager::GetAlpha(stand), seeThrough, 0.05f) << "while the view is over it";
        EXPECT_GT(Distance(eye, Place()), 4) << "rather than pressed in by it";
        if (over == 20) Shot("bike-backing-past-the-weapon-stand");
    }
    ReleaseKey(Key::S);
    EXPECT_GT(over, 30) << "The view passed over the stand";
    EXPECT_TRUE(RunUntil([&] { return TransparencyManager::GetAlpha(stand) == 1; }, 3s)) << "and it shows again";

    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
    PlaceHero(stand->PointToWorld({-1.8f, 0, 0}), Yaw(stand->Position() - stand->PointToWorld({-1.8f, 0, 0})));
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("WeaponStandButton")); }, 3s));
    Tap("WeaponStandButton");
    RunFor(3s);
    EXPECT_EQ(TransparencyManager::GetAlpha(stand), 1) << "looked at";
    Shot("weapon-stand-looked-at");
}

// Backed into a wall, a vehicle's view is pressed in toward it; rather than into the truck's cargo box, the sedan's
// roof or the rider's back, it comes in over the top, clear of the body.
TEST_F(PlayVehicles, BackedIntoAWallTheViewComesInOverTheVehicleRatherThanIntoIt) {
    for (const VehicleList model : {VehicleList::ArmyTruck, VehicleList::Sedan, VehicleList::Motorbike}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        const Bounds hull = BackIntoAWall();
        Shot("backed-into-a-wall-" + EnumName(model));
        const Vec3 eye = View()->Position();
        float top = hull.Max.y;
        for (const auto& part : vehicle->GetNode()->GetAllInChildren<Collider>()) {
            if (part->IsTrigger()) continue;
            top = std::max(top, part->WorldBounds().Max.y);
            EXPECT_GT(Distance(part->WorldBounds().ClosestPoint(eye), eye), 0.3f) << part->GetNode()->Name();
        }
        EXPECT_GT(eye.y, top + 0.6f) << "over the top";
    }
}

// Out of a car backed against a wall, he stands between the two, and the view behind him comes in steeply over his
// head. Once he is out, it goes back to its resting framing by itself where there is room: it stayed looking down on
// his head from a metre or two until the player turned it.
TEST_F(PlayVehicles, OutOfACarBackedIntoAWallTheViewGoesBackToItsFramingByItself) {
    ASSERT_NO_FATAL_FAILURE(Board(VehicleList::Sedan));
    BackIntoAWall();
    Tap("GetOutButton");
    ASSERT_TRUE(RunUntil([] { return !HeroIsInside(); }, 8s));
    RunFor(2s);
    EXPECT_LT(ViewPitch(), 20) << "down on his head";
    EXPECT_GT(Distance(View()->Position(), HeroPosition() + axis::Up * 1.7f), 1) << "clear of him";
    Shot("out-of-a-car-backed-into-a-wall");
}

// Backed away fast, the view swings round to look the way the vehicle goes: the shortest way there ran over the top,
// where it looked straight down on the roof from a metre or two, and the hero who got out then kept that view.
TEST_F(PlayVehicles, BackingAwayFastTheViewSwingsRoundTheVehicleRatherThanOverIt) {
    for (const VehicleList model : {VehicleList::Sedan, VehicleList::ArmyTruck, VehicleList::Tank}) {
        SCOPED_TRACE(EnumName(model));
        ASSERT_NO_FATAL_FAILURE(Board(model));
        vehicle->GetNode()->SetPosition(Yard + Vec3(45, 0.3f, 0));
        RunFor(2s);
        const float heading = Yaw(vehicle->GetNode()->Forward());
        float steepest = 0, nearest = Infinity;
        HoldKey(Key::S);
        for (int frame = 0; frame < 180; ++frame) {
            RunFrames(1);
            steepest = std::max(steepest, ViewPitch());
            nearest = std::min(nearest, Range());
        }
        ReleaseKey(Key::S);
        Shot("backing-away-" + EnumName(model));
        EXPECT_GT(std::abs(DeltaAngle(heading, ViewYaw())), 60) << "it swings";
        EXPECT_LT(steepest, 25);
        EXPECT_GT(nearest, 4);
    }
}

}  // namespace
