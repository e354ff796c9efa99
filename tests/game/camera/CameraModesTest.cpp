/*
 * Moves a target and feeds look input to a camera director, then checks where the view stands, how
 * far it has turned and how wide it sees. Configuration values are changed in place through
 * Values(), and frames have to run before a change shows in the view. The tests cover following,
 * blending between modes and sub-modes, and the saving and loading of the settings.
 */
#include "CameraTest.h"
#include "game/input/VirtualInputRegistry.h"

using namespace engine;
using namespace game;

namespace {

class CameraModes : public CameraTest {
protected:
    // The second pass sets the axes back to zero, so the drag lasts one frame; left alone, the
    // axes would keep turning the view. The call takes two frames in all.
    void DragOnce(Vec2 drag) {
        for (const Vec2 value : {drag, Vec2(0)}) {
            VirtualInputRegistry::SetAxis("Horizontal_R", value.x);
            VirtualInputRegistry::SetAxis("Vertical_R", value.y);
            RunFrames();
        }
    }
};

TEST_F(CameraModes, DraggingTurnsWithinThePitchLimitAndTheViewReturnsLater) {
    EXPECT_THAT(view->Position(), IsNear(Start - Vec3(0, 0, 2), 0.01));
    // The sideways 0.1 turns the view by 0.8 radians, about 46 degrees. The downward pull asks for
    // more than is allowed and is stopped at 80 degrees.
    DragOnce({0.1f, -1});
    RunFor(0.9s);
    EXPECT_NEAR(Heading(), 0.8f * RadToDeg, 0.1);
    EXPECT_NEAR(DegreesDown(), 80, 0.1);
    RunFor(1s);
    EXPECT_NEAR(Heading(), 0.8f * RadToDeg, 0.1) << "while the target stands, the view stays";
    EXPECT_NEAR(DegreesDown(), 80, 0.1);
    // Only a moving target brings the view back behind it; the second of standing still above
    // changed nothing.
    mover->Velocity = {0, 0, 1};
    RunFor(2s);
    EXPECT_LT(Angle(view->Forward(), axis::Forward), 8);
}

TEST_F(CameraModes, RunningAcrossTheViewSwingsItEvenlyThoughStepsAreRarerThanFrames) {
    VirtualInputRegistry::SetAxis("Horizontal", 1);
    mover->Velocity = {5, 0, 0};
    // Lets the swing reach its steady rate before single frames are measured.
    RunFor(0.5s);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = Heading();
        RunFrames();
        // Only the share of the run that crosses the view swings it, so it slows as it comes round behind.
        const float across = std::cos(before * DegToRad);
        // With the heading at 0, across is 1 and the swing is 0.2 * 5 = 1 radian a second. The
        // tolerance is tight enough to catch a view that waits for the next physics step in some
        // frames and catches up in others.
        EXPECT_NEAR(Heading() - before, 0.2f * 5 * across * Engine::FrameTime * RadToDeg, 0.05);
    }
}

TEST_F(CameraModes, TheDeadZoneOnlyPullsWhatLeavesIt) {
    Values().SetVector2("Default", "DeadZone", {1, 2});
    // Pairs of target offset and expected view shift. The zone reaches 1 to the side and 2 along
    // z, so 0.9 sideways and 1.5 in depth move nothing, while 1.5 sideways pulls the view by the
    // 0.5 beyond the edge. That case comes last because it also drags the zone along.
    const std::pair<Vec3, Vec3> moves[] = {
        {{0.9f, 0, 0}, {}}, {{0, 0, 1.5f}, {}}, {{}, {}}, {{1.5f, 0, 0}, {0.5f, 0, 0}}};
    const Vec3 rest = view->Position();
    for (const auto& [offset, shift] : moves) {
        target->SetPosition(Start + offset);
        RunFor(1s);
        EXPECT_THAT(view->Position(), IsNear(rest + shift, 0.02));
    }
}

TEST_F(CameraModes, AChangeBlendsWithoutAJumpAndReportsItsEndOnce) {
    int finished = 0;
    director->finishedCallbak.Subscribe([&] { ++finished; });
    const Vec3 before = view->Position();
    director->SetMode(CameraModeType::Dead);
    RunFrames();
    // After one frame the view has barely left its old place, so the blend starts from there and
    // not from the new mode's pose.
    EXPECT_THAT(view->Position(), IsNear(before, 0.05));
    RunFor(2s);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(DegreesDown(), 50, 0.1);

    const float heading = Heading();
    DragOnce({0.1f, 0});
    // With the two frames of the drag this makes 60, time enough for the turn to ease to its full
    // 0.5 radians. DeltaAngle keeps the comparison right if the heading wraps round.
    RunFrames(58);
    EXPECT_NEAR(DeltaAngle(heading, Heading()), 0.5f * RadToDeg, 0.5);

    // A refused mode throws and must leave the current one in charge.
    EXPECT_ANY_THROW(director->SetMode(CameraModeType::Orbit));
    EXPECT_EQ(director->GetCurrentCameraMode()->GetType(), CameraModeType::Dead);
}

TEST_F(CameraModes, AtSpeedTheViewBacksOffAndTurnsBehindTheTravel) {
    for (const auto kind : {CameraModeType::ThirdPersonVehicle, CameraModeType::Fly}) {
        SCOPED_TRACE(EnumName(kind));
        director->SetMode(kind);
        mover->Velocity = {40, 0, 0};
        RunFor(6s);
        EXPECT_NEAR(Heading(), 90, 5);
        // At rest the view keeps a distance of 2; at this speed it falls back to 4.
        EXPECT_NEAR(Range(), 4, 0.1);
    }
}

TEST_F(CameraModes, NoPoseIsLostToZeroDistanceOrAVanishedTarget) {
    for (const auto kind :
         {CameraModeType::Fly, CameraModeType::ThirdPersonVehicle, CameraModeType::Dead, CameraModeType::ThirdPerson}) {
        SCOPED_TRACE(EnumName(kind));
        const Ref<Node> doomed = Node::Create("Doomed");
        director->SetCameraTarget(doomed);
        director->SetMode(kind);
        // With no distance the camera sits on the point it looks at, so a direction taken between
        // the two would have no length.
        Values().SetFloat("Default", "Distance", 0);
        Values().SetVector3("Default", "TargetOffset", {0, 1.6f, 0});
        RunFor(2s);
        const Vec3 pose = view->Position();
        DestroyNow(doomed);
        RunFor(0.2s);
        // Once the target is gone the view holds its last pose, and its forward direction must
        // still be made of finite numbers.
        EXPECT_THAT(view->Position(), IsNear(pose, 1e-4));
        EXPECT_TRUE(IsFinite(view->Forward()));
    }
}

TEST_F(CameraModes, ASubModeBlendsInHalfItsStatedTimeFromWhatIsOnScreen) {
    ASSERT_TRUE(Values().SetCameraMode("Aim"));
    RunFrames(4);
    const float halfway = camera->FieldOfView;
    EXPECT_NEAR(halfway, 46.7f, 0.2);
    // These three are turned down: the mode already in use, the name "Tank", and deleting the mode
    // in use.
    EXPECT_FALSE(Values().SetCameraMode("Aim"));
    EXPECT_FALSE(Values().SetCameraMode("Tank"));
    EXPECT_FALSE(Values().DeleteMode("Aim"));

    ASSERT_TRUE(Values().SetCameraMode("Default"));
    RunFrames();
    // The way back starts from the width on screen, not from the full Aim value, so one frame adds
    // only about 2 degrees.
    EXPECT_NEAR(camera->FieldOfView, halfway + 2, 0.2);
    RunFrames(7);
    EXPECT_EQ(camera->FieldOfView, 60);
}

TEST_F(CameraModes, AWrittenSetLoadsBackAndABrokenTextLeavesTheDefaults) {
    Values().AddMode("Cellar");
    Values().SetFloat("Cellar", "FOV", 33);
    Values().Transitions["Cellar"] = 1.5f;
    // Taken by value before loading, so the loaded set is compared with what was written and not
    // with itself.
    const Config::Modes written = Values().Params;
    const std::string text = Values().ToText();

    Values().ResourceAsset = text;
    Values().LoadDefault();
    EXPECT_TRUE(std::ranges::equal(Values().Params.At("Cellar"), written.At("Cellar")));
    EXPECT_EQ(Values().Transitions.At("Cellar"), 1.5f);

    // Half a text cannot be read as a whole set. Nothing from it may stay: the added mode is gone
    // and the default width of 60 is back.
    Values().ResourceAsset = text.substr(0, text.size() / 2);
    Values().LoadDefault();
    EXPECT_FALSE(Values().SetCameraMode("Cellar"));
    EXPECT_EQ(Values().GetFloat("FOV"), 60);
}

}  // namespace
