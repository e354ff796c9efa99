/*
 * Runs the hero about a staged yard with held keys and the mouse, and measures how straight his
 * path is and how the camera turns with him. The fixture's constructor starts the city and stages
 * the yard, so each test begins by placing him, then holds keys while simulated time passes and
 * compares positions, headings and view angles.
 */
#include "game/shop/items/GameItemAbility.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayKeySteering : public CityTest {
public:
    PlayKeySteering() {
        StartCity();
        StageYard();
    }

    static float ViewYaw() { return Yaw(View()->Forward()); }

    /// The farthest the hero strays from the straight line between where he was and where he is, over a run.
    float StrayOfRun(Duration run) {
        std::vector<Vec3> path{HeroPosition()};
        // A 4 s run is sampled every 100 ms, which gives 41 points with the starting one.
        for (auto left = run; left > 0s; left -= 100ms) {
            RunFor(100ms);
            path.push_back(HeroPosition());
        }
        const Vec3 way = Normalized(Flat(path.back() - path.front()));
        float most = 0;
        for (const Vec3& point : path) {
            const Vec3 off = Flat(point - path.front());
            // Removes the part of the offset that lies along the way and keeps the sideways rest.
            // On a run from (0, 0) to (0, 10), a point at (1, 5) loses its 5 along the way and
            // strays by 1.
            most = std::max(most, Length(off - way * Dot(off, way)));
        }
        return most;
    }
};

TEST_F(PlayKeySteering, HeldKeysRunAStraightLineThatTheCameraFollows) {
    for (const auto& keys : {std::vector{Key::W, Key::D}, {Key::D}, {Key::W, Key::A}}) {
        SCOPED_TRACE(testing::Message() << keys.size() << " keys, first " << int(keys.front()));
        PlaceHero(Yard + Vec3(0, 0, -20));
        RunFor(1s);
        const Vec3 start = HeroPosition();
        for (const Key key : keys) HoldKey(key);
        const float stray = StrayOfRun(4s);
        for (const Key key : keys) ReleaseKey(key);
        EXPECT_GT(Distance(start, HeroPosition()), 15);
        EXPECT_LT(stray, 1.0f);
        EXPECT_NEAR(DeltaAngle(ViewYaw(), Yaw(Flat(HeroVelocity()))), 0, 30) << "the camera swings after him";
        RunFor(1s);
    }
}

TEST_F(PlayKeySteering, RunningBackTowardTheCameraKeepsItFacingHimFromAfar) {
    PlaceHero(Yard + Vec3(0, 0, 20));
    RunFor(1s);
    const float facing = ViewYaw();
    HoldKey(Key::S);
    EXPECT_LT(StrayOfRun(4s), 1.0f);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), facing), 0, 5);
    EXPECT_GT(Length(Flat(View()->Position() - HeroPosition())), 2.5f);
    EXPECT_LT(DeltaAngle(0, View()->Euler().x), 35) << "looks down on him from above";
    ReleaseKey(Key::S);
}

TEST_F(PlayKeySteering, ARightButtonDragWhileRunningSetsAHeadingThatHolds) {
    PlaceHero(Yard + Vec3(0, 0, -30));
    HoldKey(Key::W);
    HoldKey(Key::D);
    RunFor(1s);
    HoldKey(Key::MouseRight);
    for (int frame = 0; frame < 10; ++frame) {
        DeviceFeed::MoveMouseBy({-100, 0});
        RunFrames();
    }
    ReleaseKey(Key::MouseRight);
    // Read before the run goes on, because the camera then swings round behind him and no longer
    // shows where the drag left it.
    const float looked = ViewYaw();
    EXPECT_LT(looked, -20);
    RunFor(0.5s);
    const float heading = Yaw(Flat(HeroVelocity()));
    // W and D together run 45 degrees to the right of the view, so a view turned to -60 should
    // give a heading near -15.
    EXPECT_NEAR(DeltaAngle(looked + 45, heading), 0, 10) << "the keys steer from where the view was turned";
    EXPECT_LT(StrayOfRun(3s), 1.0f);
    EXPECT_NEAR(DeltaAngle(heading, Yaw(Flat(HeroVelocity()))), 0, 5);
    EXPECT_NEAR(DeltaAngle(ViewYaw(), heading), 0, 20) << "the camera came round behind the run";
    ReleaseKey(Key::D);
    ReleaseKey(Key::W);
}

TEST_F(PlayKeySteering, AJumpAlongAWallPassesItAndOnlyAJumpIntoItClimbs) {
    Grant(content::items::WallClimb);
    // A long wall whose face runs along +z, 3 m to the right of the yard's middle.
    StageBlock(Yard + Vec3(3.5f, 0, 10), {1, 9, 40});
    const auto climbsAfterJumpingAt = [&](float yaw) {
        PlaceHero(Yard + Vec3(1, 0, -5), yaw);
        HoldKey(Key::W);
        // The wall's face is at x + 3 and he starts at x + 1, so the jump comes about 0.8 m short
        // of it. At 12 degrees he covers some 5.6 m along the wall to get there, still well within
        // its length.
        const bool near = RunUntil([] { return HeroPosition().x > Yard.x + 2.2f; }, 4s);
        TapKey(Key::Space);
        const bool climbs = RunUntil([] { return Locomotion().IsWallClimbing(); }, 1.5s);
        ReleaseKey(Key::W);
        if (climbs) TapKey(Key::Space);  // Pushes off.
        EXPECT_TRUE(RunUntil([] { return Locomotion().AnimOnGround && !Locomotion().IsWallClimbing(); }, 8s));
        RunFor(0.5s);
        return near && climbs;
    };
    for (const float glancing : {12.0f, 25.0f}) EXPECT_FALSE(climbsAfterJumpingAt(glancing)) << glancing << " degrees";
    for (const float intoIt : {90.0f, 55.0f}) EXPECT_TRUE(climbsAfterJumpingAt(intoIt)) << intoIt << " degrees";
}

}  // namespace
