#include "content/city/CityLayout.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/input/Controls.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

/// What the camera shows of the hero.
class CameraTest : public CityTest {
public:
    static float Fov() { return View()->Get<Camera>()->FieldOfView; }

    inline static const QueryFilter Bodies{LayerMask{layers::Character}, false};

    static bool InHero() {
        return std::ranges::any_of(Physics::OverlapSphere(View()->Position(), 0.05f, Bodies),
                                   [](const Ref<Collider>& part) { return part->Body() == Hero().rigidbody; });
    }
    /// Whether the middle of the picture, where shots go, shows the hero, or the camera is inside him.
    static bool SightsOnHero() {
        const auto hit = Physics::Raycast({View()->Position(), View()->Forward()}, 20, Bodies);
        return (hit && hit->Body() == Hero().rigidbody) || InHero();
    }
    /// Whether a point shows in the picture, away from its edges.
    static bool InSight(Vec3 point, float margin = 0.05f) {
        const Vec3 seen = View()->Get<Camera>()->WorldToViewport(point);
        return seen.z > 0 && seen.x > margin && seen.x < 1 - margin && seen.y > margin && seen.y < 1 - margin;
    }
    static Vec3 Head() { return HeroPosition() + axis::Up * 1.75f; }
};

class PlayCamera : public CameraTest {
public:
    PlayCamera() {
        StartCity();
        StageYard();
    }

    void AimARifle() {
        Grant(items::WeaponId(WeaponNameList::Ak74));
        Grant(items::AmmoId(AmmoTypes::mm762));
        DrawWeapon(WeaponNameList::Ak74);
        HoldKey(Key::MouseRight);
        RunFor(1s);
    }
};

TEST_F(PlayCamera, ItTurnsWithTheLookPadAndSwingsBack) {
    EXPECT_NEAR(ViewYaw(), 0, 1);
    EXPECT_EQ(Fov(), 60);
    const int finger = Press("LookPad");
    Drag(finger, {300, 0}, 10);
    const float turned = ViewYaw();
    EXPECT_GT(turned, 30);
    RunFor(0.5s);
    EXPECT_NEAR(ViewYaw(), turned, 1) << "a resting finger turns nothing";

    Drag(finger, {0, -2500}, 20);
    EXPECT_NEAR(ViewPitch(), 80, 1);
    Release(finger);
    RunFor(3s);
    EXPECT_NEAR(ViewYaw(), turned, 1) << "it waits while he stands";
    EXPECT_NEAR(ViewPitch(), 80, 1);
    // Run off to the side of the view, it comes round behind him.
    HoldKey(Key::D);
    RunFor(4s);
    ReleaseKey(Key::D);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), Hero().GetNode()->Euler().y), 0, 8);
    EXPECT_LT(ViewPitch(), 20);
}

TEST_F(PlayCamera, AWallBehindPushesItIn) {
    const float free = Range();
    const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -2.5f), {10, 8, 1});
    RunFor(1s);
    EXPECT_LT(Range(), 2);
    Destroy(wall);
    RunFor(2s);
    EXPECT_NEAR(Range(), free, 0.1f);
}

// As where he steps out of a mech or a helicopter, with its hull at his back.
TEST_F(PlayCamera, AWallAtHisBackTurnsItAsideRatherThanIntoItOrOverHisHeadAndKeepsHimInSight) {
    for (const float gap : {0.9f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << gap << " m behind him");
        const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -gap - 0.5f), {10, 8, 1});
        RunFor(0.3s);
        float steepest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames();
            steepest = std::max(steepest, ViewPitch());
        }
        const Vec3 head = HeroPosition() + axis::Up * 1.75f;
        EXPECT_GT(Distance(View()->Position(), head), 0.9f);
        EXPECT_LT(steepest, 72) << "It never looks straight down on him";
        EXPECT_LT(ViewPitch(), 30) << "It has come round to his side";
        EXPECT_GT(std::abs(DeltaAngle(ViewYaw(), 0)), 45);
        const Vec3 seen = View()->Get<Camera>()->WorldToViewport(head);
        EXPECT_TRUE(seen.z > 0 && seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.2f && seen.y < 0.8f)
            << testing::PrintToString(seen);
        Shot(fmt::format("wall-{}-at-his-back", gap));
        Destroy(wall);
        RunFor(2s);
    }
}

// Turned while he stands, as toward the zone's arrow, the view stays however long he waits, and W then runs where it
// looks; it came back behind him within about a second and a half, and he ran the way he had faced.
TEST_F(PlayCamera, AViewTurnedWhileHeStandsStaysAndHeRunsWhereItLooks) {
    for (const auto wait : {0.3s, 1.2s, 4.0s}) {
        SCOPED_TRACE(testing::Message() << "W after " << wait.count() << " s");
        PlaceHero(Yard, 0);
        RunFor(1.5s);
        const int finger = Press("LookPad");
        Drag(finger, {900, 0}, 10);
        Release(finger);
        const float looked = ViewYaw();
        ASSERT_GT(std::abs(DeltaAngle(looked, 0)), 100);
        RunFor(wait);
        EXPECT_NEAR(DeltaAngle(ViewYaw(), looked), 0, 2) << "it stays";
        HoldKey(Key::W);
        RunFor(2s);
        EXPECT_NEAR(DeltaAngle(Yaw(Flat(HeroVelocity())), looked), 0, 10) << "he runs where he looked";
        EXPECT_NEAR(DeltaAngle(ViewYaw(), looked), 0, 10) << "and the view is behind him";
        ReleaseKey(Key::W);
        RunFor(0.5s);
    }
}

// Sent back toward the camera just as the view starts, as on leaving a car or after a talk, he runs toward it, and the
// view stays, as it does later: it does not come round behind him as he turns, which left him running away from it.
TEST_F(PlayCamera, RunningBackAsTheViewStartsRunsTowardIt) {
    const float yaw = ViewYaw();
    PlaceHero(Yard, 0);
    HoldKey(Key::S);
    RunFor(1.5s);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), yaw), 0, 10);
    EXPECT_LT(Dot(Normalized(Flat(HeroVelocity())), Normalized(Flat(View()->Forward()))), -0.9f);
    ReleaseKey(Key::S);
}

// The meteor swarm's wide view starts straight behind him, as every view does, unless a wall stands there: then it
// pulls back from where the view has come round to, rather than come in over his head.
TEST_F(PlayCamera, MeteorsCastWithAWallAtHisBackPullTheViewBackBesideHim) {
    Grant(items::MeteorSwarm);
    const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -1.2f), {20, 10, 1});
    PlaceHero(Yard);
    ASSERT_TRUE(RunUntil([&] { return Shown("MeteorButton") && !Shown("MeteorButtonSlot/Socket"); }, 30s));
    RunFor(2s);
    Tap("MeteorButton");
    ASSERT_EQ(CameraKind(), CameraModeType::ThirdPersonBig);
    float steepest = 0;
    float nearest = Infinity;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames();
        steepest = std::max(steepest, ViewPitch());
        nearest = std::min(nearest, Distance(View()->Position(), Head()));
    }
    EXPECT_LT(steepest, 20);
    EXPECT_GT(nearest, 4);
    EXPECT_GT(View()->Position().z, wall->Position().z + 0.5f) << "on his side of the wall";
    EXPECT_TRUE(InSight(Head()));
    Shot("meteors-cast-with-a-wall-at-his-back");
}

TEST_F(PlayCamera, AWallBehindTheCameraBringsItInOverHisHeadAndOffTheSights) {
    for (const float gap : {1.5f, 2.5f, 3.5f}) {
        const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -gap - 0.5f), {20, 10, 1});
        PlaceHero(Yard);
        RunFor(1.5s);
        const int finger = Press("LookPad");
        for (const float up : {0.0f, 400.0f}) {
            SCOPED_TRACE(testing::Message() << gap << " m behind him, looking up by " << up);
            Drag(finger, {0, up}, 10);
            RunFor(0.5s);
            EXPECT_LT(View()->Position().z, HeroPosition().z - gap + 0.6f)
                << "It comes no nearer than the wall makes it";
            EXPECT_GT(View()->Position().z, wall->Position().z + 0.5f + 0.2f) << "It keeps out of the wall";
            EXPECT_TRUE(InSight(Head()));
            // Close in, it may look down on him; looking up, it looks past him.
            EXPECT_FALSE(up > 0 ? SightsOnHero() : InHero());
        }
        Shot(fmt::format("wall-{}-behind-the-camera-looking-up", gap));
        // A view turned while he stands stays so: the player turns it back down for the next gap.
        Drag(finger, {0, -400}, 10);
        Release(finger);
        Destroy(wall);
        RunFor(1s);
    }
}

// Knocked down, he is seen from higher, and up again the view rests as usual while he stands: it stayed looking down
// on him from above until he walked.
TEST_F(PlayCamera, UpAgainAfterAFallTheViewRestsAsUsual) {
    PlaceHero(Yard + axis::Up * 9.5f);
    ASSERT_TRUE(RunUntil([] { return bool(Hero().CurrentRagdoll()); }, 3s));
    ASSERT_TRUE(RunUntil([] { return !Hero().CurrentRagdoll(); }, 12s));
    RunFor(2s);
    ASSERT_EQ(CameraSubMode(), "Default");
    EXPECT_NEAR(ViewPitch(), 10, 1);
    Shot("up-again-after-a-fall");
}

TEST_F(PlayCamera, AimingARifleLooksPastHisShoulderWithTheGunBesideHim) {
    AimARifle();
    ASSERT_EQ(CameraSubMode(), "MeleeAim") << "the aim alone";
    const auto rifle = Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>();
    const Vec3 grip = rifle->GetNode()->Position();
    const Vec3 muzzle = rifle->Muzzle->Position();
    const Camera& camera = *View()->Get<Camera>();
    const Vec2 drawn = Vec2(camera.WorldToScreen(muzzle) - camera.WorldToScreen(grip));
    EXPECT_GT(Length(drawn), 0.04f * camera.PixelSize().x) << "It shows at its length, not end on";
    EXPECT_GT(camera.WorldToViewport(muzzle).x, camera.WorldToViewport(Head()).x) << "beside him, to the right";
    EXPECT_TRUE(InSight(muzzle));
    EXPECT_TRUE(InSight(Head()));
    EXPECT_FALSE(SightsOnHero());
    Shot("rifle-aimed");

    // Firing frames it the same.
    const float range = Range();
    ReleaseKey(Key::MouseRight);
    RunFor(0.5s);
    HoldKey(Key::MouseLeft);
    RunFor(0.5s);
    EXPECT_EQ(CameraSubMode(), "Aim");
    EXPECT_NEAR(Range(), range, 0.05f);
}

// Aiming needs a gun: with bare hands the aim key leaves the walking view as it is, and a punch does not aim.
TEST_F(PlayCamera, FistsDoNotAim) {
    const float range = Range();
    HoldKey(Key::MouseRight);
    RunFor(1s);
    EXPECT_EQ(CameraSubMode(), "Default");
    EXPECT_EQ(Fov(), 60);
    EXPECT_NEAR(Range(), range, 0.1f);
    TapKey(Key::MouseLeft);
    RunFor(0.3s);
    EXPECT_EQ(CameraSubMode(), "Default");
    ReleaseKey(Key::MouseRight);
}

TEST_F(PlayCamera, AimingAcrossANarrowAlleyKeepsTheCameraOffTheHero) {
    for (const float width : {1.6f, 2.2f}) {
        SCOPED_TRACE(testing::Message() << "An alley " << width << " m wide");
        const Ref<Node> left = StageBlock(Yard + Vec3(-width / 2 - 1, 0, 0), {2, 8, 40});
        const Ref<Node> right = StageBlock(Yard + Vec3(width / 2 + 1, 0, 0), {2, 8, 40});
        PlaceHero(Yard);
        AimARifle();
        for (const Vec3 way : {Vec3(10, 1.5f, 0), Vec3(10, 1.5f, 10)}) {
            LookAt(HeroPosition() + way);
            RunFor(1s);
            EXPECT_FALSE(SightsOnHero());
            EXPECT_GT(Distance(View()->Position(), Head()), 0.4f);
        }
        Shot(fmt::format("aiming-across-an-alley-{}-m-wide", width));
        ReleaseKey(Key::MouseRight);
        Destroy(left);
        Destroy(right);
        RunFor(1s);
    }
}

TEST_F(PlayCamera, FiringAimsWithTheSameFingerAndGivesTheLookPadBack) {
    Grant(items::WeaponId(WeaponNameList::Glock));
    Grant(items::AmmoId(AmmoTypes::mm9));
    DrawWeapon(WeaponNameList::Glock);
    const int finger = Press("FireButton");
    EXPECT_TRUE(Controls::GetButton("Aim") && Controls::GetButton("Fire"));
    RunFor(0.5s);
    EXPECT_EQ(CameraSubMode(), "Aim");
    EXPECT_NEAR(Fov(), 50, 0.1f);
    Drag(finger, {-200, 0}, 10);
    EXPECT_LT(ViewYaw(), -10);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), Hero().GetNode()->Euler().y), 0, 8);
    Shot("hero-aim");

    Release(finger);
    RunFor(0.6s);
    EXPECT_NEAR(Fov(), 60, 0.1f);
    const float before = ViewYaw();
    Drag(Press("LookPad"), {300, 0}, 10);
    EXPECT_GT(ViewYaw(), before + 20);
    EXPECT_FALSE(Logged("There is already a virtual axis named "));
}

// In flight the view is the course and stays where the player leaves it, so a take-off from a jump starts level rather
// than on the walking view's look down, which would sink him.
TEST_F(PlayCamera, AFlightStartedInMidAirLevelsTheView) {
    Grant(items::Flight);
    ASSERT_GT(ViewPitch(), 5) << "The walking view looks down";
    TapKey(Key::Space);
    RunFor(0.35s);
    ASSERT_FALSE(Locomotion().AnimOnGround);
    Tap("FlyButton");
    HoldKey(Key::W);
    RunFor(1s);
    EXPECT_EQ(CameraSubMode(), "SuperFly");
    EXPECT_NEAR(ViewPitch(), 0, 0.5f);
    const float height = HeroPosition().y;
    RunFor(2s);
    EXPECT_NEAR(HeroPosition().y, height, 0.1f) << "He flies level";
    ReleaseKey(Key::W);

    // Looking up, and then speeding up, he climbs on.
    LookAt(HeroPosition() + Vec3(0, 30, 0) + Flat(View()->Forward()) * 50.0f);
    const float lookedUp = ViewPitch();
    ASSERT_LT(lookedUp, -20);
    HoldKey(Key::Shift);
    RunFor(1s);
    EXPECT_EQ(CameraSubMode(), "SuperFlySprint");
    EXPECT_NEAR(ViewPitch(), lookedUp, 2);
    ReleaseKey(Key::Shift);
}

TEST_F(PlayCamera, ItCirclesTheDead) {
    Hero().Die();
    RunFrames();
    if (Shown("NoButton")) Tap("NoButton");
    RunFor(1.5s);
    const float before = ViewYaw();
    RunFor(1s);
    EXPECT_NEAR(ViewPitch(), 50, 2);
    EXPECT_NEAR(std::abs(DeltaAngle(before, ViewYaw())), 0.5f * RadToDeg, 3);
}

/// The shipped streets round the central plaza.
class PlayCameraInTown : public CameraTest {
public:
    PlayCameraInTown() { StartCity(); }

    static Ref<Node> NearestProp(std::string_view name, Vec3 to) {
        Ref<Node> nearest;
        for (const auto& prop : Scenes::FindAll<PseudoDynamicObject>()) {
            const Ref<Node> node = prop->GetNode();
            if (node->Name() == name &&
                (!nearest || Distance(node->Position(), to) < Distance(nearest->Position(), to)))
                nearest = node;
        }
        return nearest;
    }
};

// A bench is too low to push the camera in, so where the view comes down into it the bench fades instead.
TEST_F(PlayCameraInTown, ABenchTheViewComesDownIntoFades) {
    const Ref<Node> bench = NearestProp("Bench", content::city::HeroStart().Position);
    ASSERT_TRUE(bench);
    const Vec3 away = Normalized(Flat(bench->Forward()));
    PlaceHero(bench->Position() + away * 3.5f, Yaw(away));
    RunFor(1s);
    EXPECT_EQ(TransparencyManager::GetAlpha(bench), 1);
    const int finger = Press("LookPad");
    Drag(finger, {0, 700}, 20);
    ASSERT_LT(ViewPitch(), -25);
    EXPECT_TRUE(RunUntil([&] { return TransparencyManager::GetAlpha(bench) < 0.5f; }, 1s));
    Shot("bench-faded-under-the-view");
    Release(finger);
    LookAt(Head() + Flat(View()->Forward()) * 20.0f + Vec3(0, -4, 0));
    EXPECT_TRUE(RunUntil([&] { return TransparencyManager::GetAlpha(bench) == 1; }, 2s));
}

// The fountain is drawn with the plaza, so rather than fade it the camera keeps out of it, as of a wall, or comes round
// it to where it has room.
TEST_F(PlayCameraInTown, TheViewKeepsOutOfTheFountain) {
    const Vec3 fountain = content::city::HeroStart().Position + Vec3(-4, 0, 15);
    const auto spout = Physics::Raycast({fountain + Vec3(0, 10, 0), axis::Down}, 10);
    ASSERT_TRUE(spout && spout->Point.y > fountain.y + 2) << "the fountain is there";
    for (const float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "facing " << yaw);
        const Vec3 away = FromEuler(0, yaw, 0) * axis::Forward;
        PlaceHero(fountain + away * 3.0f, yaw);
        RunFor(1.5s);
        EXPECT_GT(Length(Flat(View()->Position() - fountain)), 1.2f) << "out of its bowl";
        EXPECT_FALSE(Physics::Linecast(Head(), View()->Position(), {LayerMask::Castable(), false}))
            << "on his side of it";
        EXPECT_TRUE(InSight(Head()));
    }
    Shot("fountain-behind-the-hero");
}

}  // namespace

TEST_F(PlayCameraInTown, WithTheHelicoptersHullAtHisBackTheViewComesRoundBesideHim) {
    const Vec3 pad = content::city::Helipad().Position;
    // The helicopter comes onto its pad only while nobody stands there.
    PlaceHero(pad + Vec3(0, 0.2f, 14), 270);
    RunFor(3s);
    for (const Vec3 at : {Vec3(0, 0, 0), Vec3(0, 0, 4)}) {
        PlaceHero(pad + at + Vec3(0, 0.2f, 0), 270);
        RunFor(3s);
        EXPECT_LT(ViewPitch(), 30) << at.z;
        EXPECT_GT(Distance(View()->Position(), Head()), 1.5f) << at.z;
        EXPECT_TRUE(InSight(Head())) << at.z;
    }
    Shot("helicopter-at-his-back");
}

namespace {

// Under the arena's chute the view looks down on the ground that he comes down to, not level over it, and it rests
// level again once he has landed.
TEST_F(CameraTest, UnderTheChuteTheViewLooksDownOnTheGroundBelow) {
    StartCity(content::PlayScene::Variant::Arena);
    Tap("ParachuteButton");
    RunFor(1.5s);
    const auto ship = GameplayFlowManager::Instance()->DropShip;
    ASSERT_TRUE(ship->Parachute->ActiveSelf());
    const QueryFilter ground{LayerMask::Castable(), false};
    float leastPitch = 90;
    bool groundBelowSeen = false;
    for (int frame = 0; frame < 40 * 60 && !ship->Landed; ++frame) {
        RunFrames();
        leastPitch = std::min(leastPitch, ViewPitch());
        const auto below = Physics::Raycast({HeroPosition(), axis::Down}, 1000, ground);
        if (below && below->Distance < 12 && InSight(below->Point)) groundBelowSeen = true;
        if (below && below->Distance < 40 && below->Distance > 39) Shot("view-under-the-chute");
    }
    ASSERT_TRUE(ship->Landed);
    EXPECT_GT(leastPitch, 30) << "It looks down on the ground all the way";
    EXPECT_TRUE(groundBelowSeen) << "The ground he lands on shows before he is on it";
    RunFor(3s);
    EXPECT_LT(ViewPitch(), 15);
}

// Aiming, the view swings round him from nearer and through a narrower field, so the same drag of the look pad carried
// the street across the picture nearly twice as far. It turns at a lower rate, which moves what stands at a gunfight's
// range as far across the picture as the usual view does.
TEST_F(PlayCamera, TheSameDragMovesTheStreetAsFarAcrossThePictureWhileAiming) {
    const auto sweep = [&] {
        const Vec3 ahead = View()->Position() + Flat(View()->Forward()) * 12.0f;
        const float before = View()->Get<Camera>()->WorldToViewport(ahead).x;
        const int finger = Press("LookPad");
        Drag(finger, {100, 0}, 10);
        Release(finger);
        return std::abs(View()->Get<Camera>()->WorldToViewport(ahead).x - before);
    };
    Grant(items::WeaponId(WeaponNameList::Glock));
    Grant(items::AmmoId(AmmoTypes::mm9));
    DrawWeapon(WeaponNameList::Glock);
    RunFor(1s);
    const float usual = sweep();
    ASSERT_GT(usual, 0.03f);
    RunFor(1s);
    HoldKey(Key::MouseRight);
    RunFor(1s);
    ASSERT_LT(Fov(), 60) << "aiming";
    EXPECT_NEAR(sweep(), usual, usual * 0.2f);
    ReleaseKey(Key::MouseRight);
}

}  // namespace
