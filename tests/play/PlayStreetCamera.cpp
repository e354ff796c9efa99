#include "content/city/CityLayout.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/Config.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

/// The on-foot camera in the shipped city's streets.
class PlayStreetCamera : public CityTest {
public:
    PlayStreetCamera() { StartCity(); }

    /// The node of that name, holding a collider of that kind, nearest to a point.
    template <class Shape>
    static Ref<Node> NearestNamed(const std::string& name, Vec3 point) {
        Ref<Node> nearest;
        for (const Ref<Shape>& shape : Scenes::FindAll<Shape>()) {
            const Ref<Node> node = shape->GetNode();
            if (node->Name() == name &&
                (!nearest || Distance(node->Position(), point) < Distance(nearest->Position(), point)))
                nearest = node;
        }
        return nearest;
    }
    static Ref<Node> AwningNear(Vec3 point) { return NearestNamed<BoxCollider>("Awning", point); }
    /// The street tree whose foot is nearest to a point.
    static Ref<Node> TreeNear(Vec3 point) { return NearestNamed<SphereCollider>("Tree", point); }
    static Vec3 Head() { return HeroPosition() + axis::Up * 1.7f; }
    static float Setting(const char* name) {
        return CameraManager::Instance()->GetCurrentCameraMode()->Configuration()->GetFloat(name);
    }
    /// Whether a point shows in the picture, away from its edges.
    static bool InSight(Vec3 point) {
        const Vec3 seen = View()->Get<Camera>()->WorldToViewport(point);
        return seen.z > 0 && seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f;
    }
};

// A cinema whose front faces +z, with its awning reaching 1.5 m over the pavement.
constexpr Vec3 CinemaFront{18, 0, -130};

TEST_F(PlayStreetCamera, AnAwningOverThePavementFadesWhileItHidesTheHero) {
    const Ref<Node> awning = AwningNear(CinemaFront);
    ASSERT_TRUE(awning);
    ASSERT_LT(Distance(awning->Position(), CinemaFront), 0.1f);
    const float seeThrough = TransparencyManager::Instance()->TransparencyMax;
    // Along the shopfront the camera looks down through the awning; with his back to the shop it is pressed up into it.
    for (const float yaw : {90.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "Facing " << yaw);
        PlaceHero(CinemaFront + Vec3(-2, 0.2f, 0.9f), yaw);
        RunFor(2s);
        EXPECT_NEAR(TransparencyManager::GetAlpha(awning), seeThrough, 0.01f);
        Shot(fmt::format("cinema-awning-facing-{}", yaw));
        HoldKey(Key::W);
        RunFor(0.6s);
        ReleaseKey(Key::W);
        EXPECT_NEAR(TransparencyManager::GetAlpha(awning), seeThrough, 0.01f) << "and while he runs";
    }
    PlaceHero(CinemaFront + Vec3(0, 0.2f, 12), 0);
    RunFor(2s);
    EXPECT_EQ(TransparencyManager::GetAlpha(awning), 1) << "Out in the street it shows again";
}

// A walking mech is framed from twelve metres behind and high above, so that the view looks down over a street tree's
// crown on it; the crown hides its legs all the same.
TEST_F(PlayStreetCamera, AStreetTreeBetweenTheCameraAndAMechFades) {
    const Ref<Node> tree = TreeNear({-1.5f, 0, -180.5f});
    ASSERT_TRUE(tree);
    const auto mech = ParkAndStandAtTheDoor(VehicleList::BigfootMech, tree->Position() + Vec3(0, 0.4f, 6));
    Tap("GetInButton");
    RunFor(4s);
    ASSERT_EQ(CameraSubMode(), "BigFoot");
    mech->GetNode()->SetPose(tree->Position() + Vec3(0, 0.4f, 3), {});
    mech->MainRigidbody()->SetVelocity({});
    CameraManager::Instance()->GetCurrentCameraMode()->Reset();
    RunFor(1.5s);
    ASSERT_GT(Distance(View()->Position(), tree->Position()), 8) << "far from the camera";
    EXPECT_NEAR(TransparencyManager::GetAlpha(tree), TransparencyManager::Instance()->TransparencyMax, 0.01f);
    Shot("mech-behind-a-street-tree");
}

// A gap of 1.5 m between two buildings, running along x from -149 to -132.
constexpr Vec3 InTheGap{-143, 0.2f, -72};

TEST_F(PlayStreetCamera, BetweenBuildingsTheViewComesRoundAlongTheGapRatherThanIntoHisBack) {
    struct Case {
        float HeroYaw;
        float Drag;  ///< Pixels that the player turns the view by, and then lets go.
    };
    // Facing straight across, either way along the gap will do.
    for (const auto& [heroYaw, drag] :
         {Case{45, 0}, Case{135, 0}, Case{90, -150}, Case{90, 150}, Case{0, 0}, Case{180, 0}}) {
        SCOPED_TRACE(testing::Message() << "Facing " << heroYaw << ", the view turned by " << drag);
        PlaceHero(InTheGap, heroYaw);
        RunFor(1.5s);
        if (drag != 0) {
            const int finger = Press("LookPad");
            Drag(finger, {drag, 0}, 5);
            Release(finger);
        }
        RunFor(2.5s);
        EXPECT_GT(Distance(View()->Position(), Head()), 3.5f);
        const bool across = heroYaw == 0 || heroYaw == 180;
        EXPECT_LT(across ? std::abs(std::abs(ViewYaw()) - 90) : std::abs(DeltaAngle(ViewYaw(), 90)), 15)
            << "along the gap";
        EXPECT_LT(ViewPitch(), 20) << "rather than from over his head";
        EXPECT_TRUE(InSight(Head()));
        Shot(fmt::format("between-buildings-facing-{}-turned-{}", heroYaw, drag));
    }
}

// With his back to a building, beside its corner, the view comes round the corner to where it has room.
TEST_F(PlayStreetCamera, AtABuildingsCornerTheViewComesRoundToRoomBehindHim) {
    struct Case {
        Vec3 At;
        float HeroYaw;
    };
    // Off the gap's ends: by the north building's south-west corner, and by the south building's north-east one; and
    // just inside its mouths, by a wall and facing into the other, where the only room is a slit along the gap or out
    // of it.
    for (const auto& [at, heroYaw] : {Case{{-150.1f, 0.2f, -70.4f}, 0}, Case{{-130.9f, 0.2f, -73.1f}, 90},
                                      Case{{-148.7f, 0.2f, -72.15f}, 225}, Case{{-131.7f, 0.2f, -71.35f}, 0}}) {
        SCOPED_TRACE(testing::Message() << "Facing " << heroYaw);
        PlaceHero(at, heroYaw);
        RunFor(3s);
        EXPECT_GT(Range(), 3.3f);
        EXPECT_LT(ViewPitch(), 20);
        EXPECT_TRUE(InSight(Head()));
        Shot(fmt::format("building-corner-facing-{}", heroYaw));
    }
}

// With the view on the cinema's front, the hero runs along it on the keys.
TEST_F(PlayStreetCamera, RunningAlongAShopfrontBringsTheViewRoundBehindHim) {
    for (const auto& [key, way] : {std::pair{Key::D, -90.0f}, std::pair{Key::A, 90.0f}}) {
        SCOPED_TRACE(testing::Message() << "Running " << way);
        PlaceHero(CinemaFront + Vec3(0, 0.2f, 2.5f), 180);
        RunFor(1.5s);
        ASSERT_NEAR(std::abs(DeltaAngle(ViewYaw(), 180)), 0, 1) << "facing the wall";
        HoldKey(key);
        RunFor(1.5s);
        EXPECT_NEAR(DeltaAngle(Yaw(Flat(HeroVelocity())), way), 0, 5) << "along the wall";
        EXPECT_NEAR(DeltaAngle(ViewYaw(), way), 0, 10);
        Shot(fmt::format("along-a-shopfront-{}", way));
        ReleaseKey(key);
        RunFor(1s);
    }
}

// Behind a watchtower of the army base, in the corner of its fence, the view is pressed in over his head. The player
// turns it to look out along the fence, level or down at the ground ahead, and walks him out: once it has room, it is
// the usual view behind him again, rather than look up from low behind him, or down from high above, for seconds.
TEST_F(PlayStreetCamera, AViewTurnedInAPocketComesBackToTheUsualFramingOnceHeWalksOut) {
    const Vec2 corner = content::city::BlockAt(0, 7).Inside().Min + 0.5f;
    const Vec3 pocket{corner.x + 1.4f, 0.2f, corner.y + 1.5f};
    const float resting = Setting("DefaultYRotation");
    for (const float down : {-1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "Looking out " << (down > 0 ? "down" : "level"));
        PlaceHero(pocket, 0);
        RunFor(2s);
        LookAt(pocket + Vec3(0, -down, 6));
        ASSERT_LT(Distance(View()->Position(), Head()), 1.5f) << "pressed in";
        Shot(fmt::format("in-a-pocket-looking-{}", down > 0 ? "down" : "level"));
        HoldKey(Key::W);
        float highest = 90;
        for (int frame = 0; frame < 150; ++frame) {
            RunFrames();
            highest = std::min(highest, ViewPitch());
        }
        ReleaseKey(Key::W);
        ASSERT_GT(HeroPosition().z, pocket.z + 6) << "out along the fence";
        EXPECT_GT(highest, -8) << "It never looks up from low behind him";
        RunFor(1s);
        EXPECT_NEAR(ViewPitch(), resting, 1);
        EXPECT_NEAR(Range(), Setting("Distance") * std::cos(resting * DegToRad), 0.2f);
        Shot(fmt::format("walked-out-of-a-pocket-looking-{}", down > 0 ? "down" : "level"));
    }
}

// A street tree fades while it stands between the camera and the hero; but a view that grazes its trunk, or comes into
// its crown, would still be half darkened by it, so there it fades out altogether, and the camera stays where it was.
TEST_F(PlayStreetCamera, AStreetTreeThatTheViewGrazesFadesOutAltogether) {
    const Ref<Node> tree = TreeNear({-1.5f, 0, -180.5f});
    ASSERT_TRUE(tree);
    const float seeThrough = TransparencyManager::Instance()->TransparencyMax;
    PlaceHero(tree->Position() + Vec3(0, 0.3f, 0.5f), 0);
    RunFor(1.5s);
    const float free = Range();
    EXPECT_NEAR(TransparencyManager::GetAlpha(tree), seeThrough, 0.01f) << "Between the camera and the hero";

    // Just past it, the view swings round him through its trunk.
    PlaceHero(tree->Position() + Vec3(0, 0.3f, 4.5f), 0);
    RunFor(1.5s);
    EXPECT_LT(TransparencyManager::GetAlpha(tree), 0.01f) << "Grazed";
    EXPECT_NEAR(Range(), free, 0.1f);
    Shot("view-grazing-a-street-tree");
    const int finger = Press("LookPad");
    int grazing = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Drag(finger, {frame < 30 ? 12.0f : -12.0f, 0});
        const Vec3 eye = View()->Position();
        if (Length(Flat(eye - tree->Position())) > 0.35f) continue;
        ++grazing;
        EXPECT_LT(TransparencyManager::GetAlpha(tree), 0.1f);
    }
    Release(finger);
    EXPECT_GT(grazing, 3) << "The view swung through the trunk";

    PlaceHero(tree->Position() + Vec3(0, 0.3f, 20), 0);
    EXPECT_TRUE(RunUntil([&] { return TransparencyManager::GetAlpha(tree) == 1; }, 3s)) << "and it shows again";
}

}  // namespace
