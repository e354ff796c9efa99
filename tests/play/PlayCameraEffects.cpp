/*
 * Puts the hero, cars and props into situations that should change the view, and measures the
 * camera's distance, angles and position along with the alpha of what stands in its way. A test
 * usually takes a baseline in open space, creates the situation, lets time pass for the camera to
 * settle, compares, and often undoes the situation to see the baseline return. Expected distances
 * come from the active camera mode's configuration, and expected alphas from the transparency
 * manager, so tuning those values need not break the tests. Waiting times matter: many checks fail
 * if they are made before a fade or a glide has finished.
 */
#include "content/city/CityLayout.h"
#include "content/city/Fixtures.h"
#include "content/city/Workshop.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/camera/UnderwaterEffect.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/Config.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/modes/StillCameraModes.h"
#include "game/core/quality/QualityManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/TargetManager.h"
#include "game/shop/AmmoShop.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace city = content::city;
namespace items = content::items;

namespace {

/// What the city and the hero's deeds do to the view.
class PlayCameraEffects : public FightScene {
public:
    // GoogleTest constructs the fixture anew for each test, so what one test grants or places is
    // built up again from the city's start for the next.
    PlayCameraEffects() { StartCity(); }

    /// The alpha that what stands in the view fades to.
    static float SeeThrough() { return TransparencyManager::Instance()->TransparencyMax; }
    // Looks the value up in the mode that is active at the time of the call. The same "Distance"
    // therefore belongs to the walking camera in one test and to the driving camera in another,
    // and can change while a test runs.
    static float Setting(const char* name) {
        return CameraManager::Instance()->GetCurrentCameraMode()->Configuration()->GetFloat(name);
    }

    void DrawPistol() {
        Grant(items::WeaponId(WeaponNameList::Glock));
        Grant(items::AmmoId(AmmoTypes::mm9));
        DrawWeapon(WeaponNameList::Glock);
    }
};

TEST_F(PlayCameraEffects, TheFirstSecondIgnoresDraggingAndThenRunningSidewaysSwingsTheView) {
    const float heading = Hero().GetNode()->Euler().y;
    EXPECT_FALSE(CameraManager::Instance()->IsInTransition());
    // The configured distance runs along the tilted line of sight, while Range() is compared with
    // its level part. A distance of 4 m at a pitch of 60 degrees would give 4 * 0.5 = 2 m.
    EXPECT_NEAR(Range(), Setting("Distance") * std::cos(ViewPitch() * DegToRad), 0.1f);
    // The drag comes before any time is run, because it has to fall within the first second.
    const int finger = Press("LookPad");
    Drag(finger, {300, 0}, 10);
    Release(finger);
    EXPECT_NEAR(DeltaAngle(heading, ViewYaw()), 0, 0.1f);

    StageYard();
    DrawPistol();
    HoldKey(Key::D);
    RunFor(1s);
    EXPECT_GT(ViewYaw(), 20);
    // D is still down, so the hero keeps running sideways. Aiming has to stop the swing that the
    // run caused.
    HoldKey(Key::MouseRight);
    // The view gets a moment to settle into the aim before its heading is taken as the reference.
    RunFor(0.3s);
    const float aimed = ViewYaw();
    RunFor(1s);
    EXPECT_NEAR(DeltaAngle(aimed, ViewYaw()), 0, 0.5f);
}

TEST_F(PlayCameraEffects, AimingTurnsTowardTheEnemyOncePerPress) {
    StageYard();
    DrawPistol();
    const auto targeting = TargetManager::Instance();
    targeting->UseAutoAim = true;
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(0, 0, 12));
    LookAt(npc->AimPoint());
    // Any earlier target is dropped, so the wait below can end only on one found from now on.
    targeting->AutoAimTarget = nullptr;
    ASSERT_TRUE(RunUntil([&] { return bool(targeting->AutoAimTarget); }, 2s));
    // The search runs only now and then, so it still holds an enemy that the view has just left.
    const auto miss = [&] { return std::abs(Yaw(View()->DirectionToLocal(npc->AimPoint() - View()->Position()))); };
    const int finger = Press("LookPad");
    Drag(finger, {-60, 0});
    const float aside = miss();
    // The press should pull the view back toward the enemy. If the drag left it 12 degrees aside,
    // fewer than 4 may remain after a quarter of a second.
    HoldKey(Key::MouseRight);
    RunFor(0.25s);
    EXPECT_LT(miss(), aside / 3);

    // The target must still be held here. Otherwise the view would stay put after the next drag
    // merely for want of an enemy, and the check would prove nothing.
    ASSERT_TRUE(targeting->AutoAimTarget);
    // The aim button has stayed down since the first turn, so this second drag must be left alone.
    Drag(finger, {-60, 0});
    const float dragged = ViewYaw();
    RunFrames(5);
    EXPECT_NEAR(ViewYaw(), dragged, 0.1f);
}

TEST_F(PlayCameraEffects, ThePlazaTreeFadesInsteadOfPushingIt) {
    const Ref<Node> tree = Scenes::FindNode("PlazaTree");
    ASSERT_TRUE(tree);
    RunFor(0.5s);
    // Measured before the hero moves to the tree, as the distance of an unhindered camera.
    const float free = Range();
    // Two metres ahead of the trunk, which puts the tree between the hero and the camera behind.
    PlaceHero(tree->Position() + axis::Forward * 2.0f);
    RunFor(1s);
    EXPECT_NEAR(TransparencyManager::GetAlpha(tree), SeeThrough(), 0.01f);
    // The alpha alone would not be enough: a camera that was pushed in past the trunk would show
    // up here as a shorter range.
    EXPECT_NEAR(Range(), free, 0.1f);
    PlaceHero(city::HeroStart().At({}));
    RunFor(1.5s);
    // Compared exactly, so the fade back has to arrive at full opacity and not just come near it.
    EXPECT_EQ(TransparencyManager::GetAlpha(tree), 1);
}

TEST_F(PlayCameraEffects, AStreetLampInTheViewFadesAloneAndLeavesTheCameraWhereItIs) {
    StageYard();
    // Builds a street node holding one lamp at the given foot and returns the lamp's node, whose
    // alpha can then be asked for on its own.
    const auto lamp = [](Vec3 foot) {
        return Build("Street",
                     [&](Ref<Node> street) {
                         content::city::AddProp(street, {content::city::Prop::Lamp, {foot}});
                     })
            ->Find("Lamp");
    };
    const Ref<Node> aside = lamp(Yard + Vec3(3, 0, 30));
    RunFor(1s);
    const float free = Range();
    // A quarter of the way from the camera to a point 1.5 m above the hero's position. With 4 m
    // between them, that is 1 m in front of the camera.
    const Vec3 between = Lerp(View()->Position(), HeroPosition() + axis::Up * 1.5f, 0.25f);
    // Only x and z of that point are kept. The foot goes down to the yard's level so that the post
    // rises through the line of sight.
    const Ref<Node> inTheWay = lamp(WithY(between, Yard.y));
    RunFor(1s);
    EXPECT_NEAR(TransparencyManager::GetAlpha(inTheWay), SeeThrough(), 0.01f);
    EXPECT_EQ(TransparencyManager::GetAlpha(aside), 1) << "It shares the material but not the fade";
    EXPECT_NEAR(Range(), free, 0.1f);
    Shot("camera-lamp");

    // The hero leaves and the lamp stays, so the fade has to end because the view moved on.
    PlaceHero(Yard + Vec3(-20, 0, 0));
    RunFor(1.5s);
    EXPECT_EQ(TransparencyManager::GetAlpha(inTheWay), 1);
}

// Neither stands between the camera and the hero, but each fills a corner of the picture as the camera passes.
TEST_F(PlayCameraEffects, ThingsThatLoomInTheViewBesideTheCameraFadeWithAllTheirParts) {
    const Ref<Node> post = Scenes::FindNode("SignPost");
    ASSERT_TRUE(post);
    // The offset of 0.8 m to the side keeps the post off the line from camera to hero, yet close
    // beside the camera.
    PlaceHero(post->Position() + Vec3(0.8f, 0, 3));
    RunFor(1s);
    EXPECT_NEAR(TransparencyManager::GetAlpha(post), SeeThrough(), 0.01f) << "The metro's sign";
    Shot("metro-sign-beside-the-camera");
    PlaceHero(post->Position() + Vec3(0, 0, 12));
    RunFor(1.5s);
    EXPECT_EQ(TransparencyManager::GetAlpha(post), 1);

    // Up an avenue and through a crossing, under the lights that hang over its lane.
    const Vec3 crossing = city::Crossing(5, 4);
    // In the lane to the right of the crossing's middle and 55 m short of it, which leaves room to
    // approach the lights.
    const Vec3 start = crossing + Vec3(3.5f, 0.3f, -55);
    // The hero goes there before the car is taken from the pool, since a vehicle outside the live
    // sectors vanishes. The 4 m keep the car's place free.
    PlaceHero(start + Vec3(4, 0, 0));
    RunFor(3s);  // Until the sectors have followed.
    const Ref<Node> car =
        PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), start, Quat{});
    RunFor(0.5s);
    PlaceHero(car->Get<DrivableVehicle>()->VehiclePoints.EnterFromPositions.front()->Position());
    RunFor(0.6s);
    Tap("GetInButton");
    // The change of camera mode marks the end of getting in, so the drive does not start during
    // the animation.
    ASSERT_TRUE(RunUntil([] { return CameraKind() == CameraModeType::ThirdPersonVehicle; }, 6s));
    RunFor(2s);
    const auto lights = Scenes::FindAll<TrafficLight>();
    const auto nearest = std::ranges::min_element(
        lights, {}, [&](const Ref<TrafficLight>& light) { return Distance(light->GetNode()->Position(), crossing); });
    // With no lights in the scene, min_element returns the end iterator, which must not be
    // dereferenced.
    ASSERT_NE(nearest, lights.end());
    const Ref<Node> signal = (*nearest)->GetNode()->Find("Posts");
    ASSERT_TRUE(signal);
    // Inactive renderers are counted too, so the expected four do not depend on which lamps are
    // switched on.
    const auto lamps = signal->GetAllInChildren<MeshRenderer>(Inactive::Include);
    ASSERT_EQ(lamps.size(), 4u) << "the posts and three lamps";
    // Both minima start at full opacity and can only fall. They keep the faintest moment of the
    // drive, which would be over by the time the car has passed.
    float faintest = 1;
    float faintestLamp = 1;
    bool shot = false;
    // From 55 m before the crossing to 5 m beyond it is 60 m, or about 7.5 s at 8 m/s.
    while (car->Position().z < crossing.z + 5) {
        // Set again before each step, so friction and the car's own brakes cannot slow the
        // approach.
        car->Get<RigidBody>()->SetVelocity(axis::Forward * 8.0f);
        RunSteps();
        faintest = std::min(faintest, TransparencyManager::GetAlpha(signal));
        for (const Ref<MeshRenderer>& lamp : lamps) {
            // The list also contains the posts' own renderer, which the line above has measured
            // already.
            if (lamp->GetNode() != signal)
                faintestLamp = std::min(faintestLamp, TransparencyManager::GetAlpha(lamp->GetNode()));
        }
        // std::exchange returns the old flag while storing the new one, so one picture is taken.
        // On the first step with an alpha of, say, 0.28 it returns false and the shot is made; on
        // later steps it returns true.
        if (!std::exchange(shot, shot || faintest < 0.3f) && faintest < 0.3f) Shot("signal-over-the-driving-camera");
    }
    EXPECT_LT(faintest, SeeThrough() + 0.05f) << "The lights over the lane";
    EXPECT_LT(faintestLamp, SeeThrough() + 0.05f) << "and their lamps with them";
    RunFor(2s);
    EXPECT_EQ(TransparencyManager::GetAlpha(signal), 1);
}

TEST_F(PlayCameraEffects, TheBandstandDrawsItInForTheHeroOnly) {
    const float usual = Setting("Distance");
    PlaceHero(city::Bandstand().At({0, 0.2f, 12}));
    // Somebody else stands inside while the hero is outside, and the distance must not react to
    // that.
    Stage(Faction::Civilian, 0, city::Bandstand().At({2, 1, 0}));
    RunFor(1s);
    EXPECT_EQ(Setting("Distance"), usual);
    PlaceHero(city::Bandstand().At({0, 1, 0}));
    RunFor(0.4s);
    // Two readings, at 0.4 s and at 1 s, show that the configured distance shrinks gradually and
    // does not jump to its end.
    const float halfway = Setting("Distance");
    EXPECT_LT(halfway, usual);
    RunFor(0.6s);
    EXPECT_LT(Setting("Distance"), halfway);
    PlaceHero(city::Bandstand().At({0, 0.2f, 12}));
    RunFor(1s);
    EXPECT_FLOAT_EQ(Setting("Distance"), usual);
}

TEST_F(PlayCameraEffects, SprintingShakesItAndAShotKicksIt) {
    StageYard();
    const auto sway = [&] {
        float most = 0;
        // Two seconds, as the noise may lie low for one.
        for (int frame = 0; frame < 120; ++frame) {
            // Compares neighbouring frames and keeps the largest change, so a slow drift hardly
            // counts. DeltaAngle takes the short way round: from 359 to 1 degree is 2, not 358.
            const float before = ViewYaw();
            RunFrames();
            most = std::max(most, std::abs(DeltaAngle(before, ViewYaw())));
        }
        return most;
    };
    HoldKey(Key::W);
    HoldKey(Key::Shift);
    EXPECT_GT(sway(), 0.01f);
    ReleaseKey(Key::Shift);
    ReleaseKey(Key::W);
    // The shake needs time to die away before the resting view is measured.
    RunFor(1s);
    EXPECT_LT(sway(), 0.001f);

    DrawPistol();
    // Automatic aiming could turn the view as well, and the kick has to be the only thing that
    // changes the pitch.
    TargetManager::Instance()->UseAutoAim = false;
    RunFor(1s);
    const float level = ViewPitch();
    // Fetched before the shot, so that the wait below can catch the moment it starts playing.
    const auto kick = EffectManager::Instance()->Create<FireKick>();
    HoldKey(Key::MouseLeft);
    ASSERT_TRUE(RunUntil([&] { return kick->Playing(); }, 2s));
    DeviceFeed::SetKey(Key::MouseLeft, false);
    RunFrames(2);
    EXPECT_GT(kick->KickAngle, 0);
    // Pitch falls as the view rises, hence level minus the current pitch. A kick of 2 degrees must
    // lift the view by 1.6 to 2.4.
    EXPECT_NEAR(level - ViewPitch(), kick->KickAngle, kick->KickAngle * 0.2f);
    RunFor(0.4s);
    EXPECT_NEAR(ViewPitch(), level, 0.05f);
}

TEST_F(PlayCameraEffects, ALandingDipsItAndPauseHoldsTheDip) {
    StageYard();
    RunFor(4s);
    // The camera's height with the hero at rest, against which both the dip and the recovery are
    // measured.
    const float standing = View()->Position().y;
    PlaceHero(Yard + axis::Up * 3.5f);
    // Waits for the camera to sink 5 cm below its resting height, so that the pause below falls
    // into the middle of the dip.
    ASSERT_TRUE(RunUntil([&] { return View()->Position().y < standing - 0.05f; }, 2s));
    TapKey(Key::Escape);
    ASSERT_EQ(Time::Scale(), 0);
    const Vec3 held = View()->Position();
    EXPECT_GT(held.y, standing - 2);
    RunFor(0.5s);
    // An exact comparison is possible because time stands still: half a second of frames may not
    // move the camera at all.
    EXPECT_EQ(View()->Position(), held);
    TapKey(Key::Escape);
    RunFor(1.5s);
    EXPECT_NEAR(View()->Position().y, standing, 0.02f);
}

TEST_F(PlayCameraEffects, FlyingBesideAWallNarrowsThePitch) {
    StageYard();
    Grant(items::Flight);
    StageBlock(Yard + Vec3(0, 0, 8), {30, 60, 6});
    Tap("FlyButton");
    RunFor(0.3s);
    // Flight is started on the ground first, and then the hero is lifted to 20 m, level with the
    // wall's face.
    PlaceHero(Yard + axis::Up * 20.0f);
    ASSERT_TRUE(HoldUntil(
        Key::W, [] { return CameraSubMode() == "SuperFlyNearWalls"; }, 3s));
    RunFor(1s);
    const int finger = Press("LookPad");
    // Far more than the limit needs, so the resulting pitch is the limit itself: 50 degrees beside
    // the wall, and 80 further below once the hero has backed away.
    Drag(finger, {0, -2500}, 20);
    EXPECT_NEAR(ViewPitch(), 50, 0.5f);
    // Ten metres further from the wall, with time for the camera to leave its mode for walls
    // before the same drag is repeated.
    PlaceHero(Yard + Vec3(0, 20, -10));
    RunFor(1.2s);
    Drag(finger, {0, -2500}, 20);
    EXPECT_NEAR(ViewPitch(), 80, 0.5f);
}

TEST_F(PlayCameraEffects, ItBacksOffFromAFastCarAndTurnsBehindItsTravel) {
    StageYard();
    StageBlock(Yard + Vec3(0, -1, 340), {120, 1, 600}, layers::Terrain);
    RunFor(3s);  // A vehicle vanishes outside the live sectors, which follow the hero slowly.
    const Ref<Node> car = PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(),
                                                               Yard + Vec3(5, 0.05f, 0), Quat{});
    // Measured level and from the car, not from the hero, so that the camera's height does not
    // enter into the ratio below.
    const auto range = [&] { return Length(Flat(View()->Position() - car->Position())); };
    RunFor(0.5s);
    PlaceHero(car->Get<DrivableVehicle>()->VehiclePoints.EnterFromPositions.front()->Position());
    RunFor(0.6s);
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil([] { return CameraKind() == CameraModeType::ThirdPersonVehicle; }, 6s));
    EXPECT_TRUE(CameraManager::Instance()->IsInTransition());
    RunFor(1.2s);
    EXPECT_FALSE(CameraManager::Instance()->IsInTransition());
    // The transition is already over. These further seconds let the distance itself come to rest
    // before it serves as the baseline.
    RunFor(2s);
    const float parked = range();
    EXPECT_NEAR(parked, Setting("Distance") * std::cos(ViewPitch() * DegToRad), 0.2f) << "the car is no obstacle";

    // Pushed, so that tuning its engine does not change the test.
    HoldKey(Key::W);
    for (int step = 0; step < 75; ++step) {
        // Renewed each step to hold 33 m/s whatever the engine and the ground do to the car.
        car->Get<RigidBody>()->SetVelocity(axis::Forward * 33.0f);
        RunSteps();
    }
    // The distance must about double with speed: a camera 6 m behind the parked car should now be
    // 11.4 to 12.6 m away.
    EXPECT_NEAR(range() / parked, 2, 0.1f);
    const int finger = Press("LookPad");
    Drag(finger, {300, 0}, 10);
    Release(finger);
    const float aside = ViewYaw();
    EXPECT_GT(aside, 30);
    // The view has to stay where the finger left it for a while. Only the longer wait after this
    // one gives it time to swing back behind the car.
    RunFor(0.9s);
    EXPECT_NEAR(ViewYaw(), aside, 1);
    RunFor(2.5s);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), car->Euler().y), 0, 3);
}

TEST_F(PlayCameraEffects, AtAWeaponStandItGlidesToTheChosenWeaponAndComesBack) {
    StageYard();
    const Ref<Node> stand = Node::Create("WeaponStand");
    stand->SetPosition(Yard + Vec3(6, 0, 4));
    const auto shop = stand->Add<AmmoShop>();
    // The shop's camera has to be assigned before InitCamera is called on it.
    shop->cameraMode = stand->AddChild("StandCamera")->Add<ShopCameraMode>();
    // Two places for weapons, 3 m apart along the stand, so that choosing the second one forces
    // the camera to travel.
    for (const float along : {0.0f, 3.0f})
        shop->Weapons.push_back({.WeaponObject = stand->AddChild("Gun", {0, 1, along})});
    shop->InitCamera();
    RunFor(3s);

    CameraManager::Instance()->SetCameraTarget(shop->Weapons[1].WeaponObject);
    // The place the camera heads for, given in the stand's own space: 2 m to the side of the
    // second gun, which sits at (0, 1, 3).
    const auto gap = [&] { return Distance(View()->Position(), stand->PointToWorld({-2, 1, 3})); };
    const float before = gap();
    RunFrames(60);
    // The gap closes by 1% per frame, so 60 frames leave 0.99^60, about 0.55 of it: 4 m become
    // roughly 2.2 m. That is why the wait is counted in frames.
    EXPECT_NEAR(gap() / before, std::pow(0.99f, 60.0f), 0.01f);

    // Closing the shop must hand the view back to the walking camera at its configured distance.
    shop->DeInitShop();
    RunFor(2s);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_NEAR(Range(), Setting("Distance") * std::cos(ViewPitch() * DegToRad), 0.1f);
}

// Looking up from the water shows the sky, not the murk under its surface.
TEST_F(PlayCameraEffects, LookingUpFromTheWaterKeepsTheViewAboveIt) {
    QualityManager::ChangeQuality(QualityLvls::Mid, true);
    const auto lookUp = [&](const std::string& shot) {
        SCOPED_TRACE(shot);
        RunFor(1s);
        // Taken before the view tilts. A change of the fog's end during the drags would mean that
        // the camera had been treated as under water.
        const float fogEnd = Graphics::Air().FogEnd;
        const int finger = Press("LookPad");
        // The drag is cut into six parts with checks after each, so a camera that dips below the
        // surface halfway and comes up again is still caught.
        for (int step = 0; step < 6; ++step) {
            Drag(finger, {0, 100}, 5);
            RunFrames(3);
            EXPECT_GT(View()->Position().y, city::WaterLevel + 0.2f) << "at " << ViewPitch() << " degrees";
            EXPECT_EQ(View()->Get<Camera>()->Clears, Camera::Backdrop::Sky);
        }
        EXPECT_LT(ViewPitch(), -30) << "It looks up";
        EXPECT_EQ(Graphics::Air().FogEnd, fogEnd);
        Shot(shot);
        // The finger lifts and the view gets time to recover, so the next call starts from a
        // normal pitch.
        Release(finger);
        RunFor(2s);
    };

    PlaceHero(WithY(Yard, city::WaterLevel + 1), 180);
    ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
    lookUp("swimmer-looks-up");

    // A car floats with its roof a little under the surface.
    StageYard();
    const auto car = ParkAndStandAtTheDoor(VehicleList::Sedan, Yard + Vec3(-50, 0.05f, 0));
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil([] { return PlayerInteractionsManager::Instance()->inVehicle; }, 5s));
    car->GetNode()->SetPosition(WithY(Yard + Vec3(-150, 0, 0), city::WaterLevel + 0.2f));
    // Clears the speed the car had before it was moved, which would otherwise carry it away from
    // the chosen height.
    car->MainRigidbody()->SetVelocity({});
    lookUp("afloat-in-a-car-looking-up");
}

// The leaves of a street tree, as the camera cannot see through them: the crown of the smallest one that grows.
struct Crown {
    Vec3 Middle;
    // Half the crown's extent along each axis; none may be zero, since Holds divides by them.
    Vec3 Radii;

    // Dividing by the radii turns the ellipsoid into a unit sphere. With radii (2, 1, 2), a point
    // (1, 0.5, 0) from the middle becomes (0.5, 0.5, 0), whose length of 0.71 is inside. A point
    // exactly on the surface counts as outside.
    bool Holds(Vec3 point) const { return Length((point - Middle) / Radii) < 1; }
};

// Pulled back for a swarm of meteors, the camera must not look into a tree, nor stand in one.
TEST_F(PlayCameraEffects, TheLeavesOfATreeFadeWhileTheyHideTheHeroFromTheCameraPulledBack) {
    // A round tree on a pavement by the plaza, and which way the pavement runs there.
    const city::Site pavement = city::OnPavement(3, 4, city::Compass::East, 0.4f);
    const Vec3 foot = pavement.At({0, city::KerbHeight, 1.15f});
    const Vec3 along = pavement.Rotation() * axis::Left;
    // The 0.85 scales the whole tree: the crown's middle lies about 4.17 m above the foot, and its
    // radii are about 1.79, 1.62 and 1.79 m.
    const Crown crown{foot + Vec3(0, 4.9f * 0.85f, 0), Vec3(2.1f, 1.9f, 2.1f) * 0.85f};
    const auto treesAtCrown = [&] {
        std::vector<Ref<MeshRenderer>> trees;
        for (const Ref<MeshRenderer>& model : Scenes::FindAll<MeshRenderer>()) {
            // Renderers without a shape are passed over before the name is read. The bounds pick
            // out the tree on this spot among all the others, and more than one model may match.
            if (model->Shape && model->Shape->Name.starts_with("Tree") && model->WorldBounds().Contains(crown.Middle))
                trees.push_back(model);
        }
        return trees;
    };
    const auto crownHides = [&] {
        for (const Vec3 seen : {crown.Middle, HeroPosition() + axis::Up * 1.6f}) {
            for (float share = 0; share <= 1; share += 0.02f) {
                if (crown.Holds(Lerp(View()->Position(), seen, share))) return true;
            }
        }
        return false;
    };
    Grant(items::MeteorSwarm);
    for (const float out : {0.8f, 3.0f, 9.0f}) {
        SCOPED_TRACE(testing::Message() << "The hero " << out << " m in front of the tree");
        // The hero faces away from the tree, so the camera behind looks from the tree's side and
        // backs further toward it as it is pulled out.
        PlaceHero(foot + along * out, Yaw(along));
        RunFor(1s);  // The camera settles behind the hero.
        // The swarm is called three times in this loop, so a later round may have to wait until
        // the button is ready again.
        ASSERT_TRUE(RunUntil([&] { return Shown("MeteorButton") && !Shown("MeteorButtonSlot/Socket"); }, 20s));
        const float usual = Range();
        Tap("MeteorButton");
        RunFor(2.5s);
        ASSERT_TRUE(crownHides());
        EXPECT_GT(Range(), usual * 1.5f) << "It is not held back by the leaves";
        const auto trees = treesAtCrown();
        // With an empty list the loop below would check nothing and the test would pass.
        ASSERT_FALSE(trees.empty());
        for (const Ref<MeshRenderer>& tree : trees)
            EXPECT_LT(TransparencyManager::GetAlpha(tree->GetNode()), 0.3f) << "Light enough to see the street through";
        Shot(fmt::format("meteors-{}-m-before-a-tree", out));
        RunFor(3s);
    }
}

}  // namespace
