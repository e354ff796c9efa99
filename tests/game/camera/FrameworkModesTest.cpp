/*
 * Drives the first-person, free, role-playing, strategy, orbit, look-at and shop cameras and
 * checks where the view ends up. Most tests call Use, which routes input through a hand-fed
 * source, registers the mode and waits for the blend to end. They then set values on the feed or
 * move simulated devices, run frames, and compare the view with a point worked out beforehand.
 * Input on the feed stays in force until Release, so tests choose between a single Pulse and a
 * held value.
 */
#include "CameraTest.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "game/camera/modes/FirstPersonCameraModes.h"
#include "game/camera/modes/OverheadCameraModes.h"
#include "game/camera/modes/ViewerCameraModes.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/input/presets/FrameworkPresets.h"

using namespace engine;
using namespace game;

namespace {

class FrameworkModes : public CameraTest {
protected:
    /// Switches to a new mode, fed by `feed`, and lets the blend end.
    template <class Mode, class Values>
    Ref<Mode> Use() {
        feed = InputManager::Instance()->GetNode()->GetOrAdd<CustomInput>();
        InputManager::Instance()->SetInputPreset(InputPreset::Custom);
        // Old input or a cursor left at the screen's edge could move the new mode during its
        // blend, so both are made neutral first.
        Release();
        DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f);
        Ref<Mode> mode;
        Build("Mode", [&](Ref<Node> root) { mode = AddWith<Mode, Values>(root); });
        director->RegisterMode(mode);
        director->SetMode(mode);
        RunFor(2s);
        return mode;
    }

    static void Release() { InputManager::Instance()->ResetInputArray(); }
    // Lets the input act for one frame and then clears it, so that a value counts once and not on
    // every later frame.
    void Pulse() {
        RunFrames();
        Release();
    }
    // The ray through the pixel must meet the ground plane, since its result is used without a
    // check; the view therefore has to look down at that pixel.
    Vec3 GroundAt(Vec2 pixel) const {
        const Ray ray = camera->ScreenPointToRay(pixel);
        return ray.PointAt(Plane().Intersect(ray).value());
    }
    Vec3 GroundInView() const { return GroundAt(Platform::ScreenSize() / 2.0f); }

    Ref<CustomInput> feed;
};

TEST_F(FrameworkModes, FirstPersonTurnsWithinItsLimitsAndHidesOnlyItsPresentTarget) {
    const auto mesh = target->Add<MeshRenderer>();
    Use<FPSCameraMode, FPSConfig>();
    EXPECT_THAT(view->Position(), IsNear(Start, 0.01));
    EXPECT_FALSE(mesh->Enabled());
    feed->OnRotate({10, -100});
    Pulse();
    // Ten units turn the view by 0.8 radians, about 45.8 degrees, so one unit is 0.08 radians. The
    // pull of 100 units downwards goes far beyond the limit and stops at 80 degrees.
    EXPECT_NEAR(Heading(), 0.8f * RadToDeg, 0.1);
    EXPECT_NEAR(DegreesDown(), 80, 0.1);

    const auto otherMesh = Node::Create("Other")->Add<MeshRenderer>();
    director->SetCameraTarget(otherMesh->GetNode());
    RunFrames();
    // Changing the target must give the old one its mesh back as well as hide the new one.
    EXPECT_TRUE(mesh->Enabled());
    EXPECT_FALSE(otherMesh->Enabled());
    // No frame follows, so leaving the mode has to show the mesh at once.
    director->ResetCameraMode();
    EXPECT_TRUE(otherMesh->Enabled());
}

TEST_F(FrameworkModes, TheFreeCameraFliesOnKeysAndTurnsOnlyWithALockedCursor) {
    const auto cursor = view->Add<CursorLocking>();
    Use<DebugCameraMode, DebugConfig>();
    const Vec3 before = view->Position();
    DeviceFeed::SetKey(Key::W, true);
    DeviceFeed::SetKey(Key::D, true);
    DeviceFeed::MoveMouseBy({100, 0});
    RunFor(1s);
    // Two keys together give no extra speed: the diagonal is normalised, so one second covers 5
    // units, about 3.54 along x and z each.
    EXPECT_THAT(view->Position() - before, IsNear(Normalized(Vec3(1, 0, 1)) * 5.0f, 0.15));
    cursor->LockCursor = true;
    RunFrames(2);
    DeviceFeed::MoveMouseBy({100, 0});
    RunFrames(2);
    // The 0.8 radians come from the second mouse move alone; had the one made before the lock
    // counted too, the heading would be twice that.
    EXPECT_NEAR(Heading(), 0.8f * RadToDeg, 0.5);
}

TEST_F(FrameworkModes, RolePlayingFollowsFromAboveAndTiltsWithAZoomThatIsSpreadOverFrames) {
    Use<RPGCameraMode, RPGConfig>();
    target->Move({3, 0, 0});
    Values().SetFloat("Default", "AngleZoomMin", 20);
    RunFor(1s);
    EXPECT_THAT(GroundInView(), IsNear(target->Position(), 0.01));
    EXPECT_NEAR(Heading(), -45, 0.1);
    EXPECT_NEAR(DegreesDown(), 25, 0.1);

    feed->OnZoom(1);
    Pulse();
    EXPECT_NEAR(Range(), 9.5, 0.05);
    // The input is already cleared, yet the range goes on from 9.5 to about 8.55, because a zoom
    // is spread over later frames.
    RunFor(1s);
    EXPECT_NEAR(Range(), 8.55, 0.1);
    // Held this time, the zoom runs into the smallest distance, 2, where the tilt reaches the
    // AngleZoomMin of 20 set above.
    feed->OnZoom(2);
    RunFor(2s);
    EXPECT_NEAR(Range(), 2, 0.01);
    EXPECT_NEAR(DegreesDown(), 20, 0.1);

    Release();
    // The smallest and largest distance are now both 2, so the zoom's place between them cannot be
    // found by dividing by their difference, which is zero. The tilt must still come out as a
    // usable number.
    Values().SetFloat("Default", "DistanceMax", 2);
    RunFor(1s);
    EXPECT_NEAR(DegreesDown(), 50, 0.1) << "equal bounds";
    // The new limit was written to Default, so another sub-mode keeps its own distance and the
    // camera moves out again.
    Values().SetCameraMode("Interior");
    RunFor(1s);
    EXPECT_GT(Range(), 9);
}

TEST_F(FrameworkModes, StrategyDragsTheGroundSlidesOnAndSpringsBackIntoTheMap) {
    target->SetPosition({});
    Use<RTSCameraMode, RTSConfig>();
    // A map of 12 by 12 around the origin has its edges at -6 and 6.
    Values().SetVector2("Default", "MapSize", {12, 12});
    Vec2 pointer = Platform::ScreenSize() / 2.0f;
    for (int i = 0; i < 8; ++i) {
        // The first pass takes hold of the ground at the screen's centre, and the seven after it
        // move the pointer 30 pixels each, 210 in all.
        feed->OnPan(i == 0 ? pointer : pointer += Vec2(30, 0));
        RunFrames();
    }
    // The origin was under the pointer when the drag began and must still be under it.
    EXPECT_THAT(GroundAt(pointer), IsNear(Vec3(0), 0.02));
    Release();
    // The view slides on after the release and may pass the edge at -6 for a while; two seconds
    // later it has to rest on the corner.
    EXPECT_TRUE(RunUntil([&] { return GroundInView().x < -6.2f; }, 1s));
    RunFor(2s);
    EXPECT_THAT(GroundInView(), IsNear(Vec3(-6, 0, -6), 0.02));

    Values().SetBool("Default", "DisableVertical", true);
    DeviceFeed::MoveCursorTo({Platform::ScreenSize().x, pointer.y});
    RunFor(2s);
    // The cursor at the right edge scrolls the view across the map in x, from -6 to 6, while
    // DisableVertical holds z at -6.
    EXPECT_THAT(GroundInView(), IsNear(Vec3(6, 0, -6), 0.02));
    DeviceFeed::MoveCursorTo(pointer);
    feed->OnMove({0, 1});
    RunFor(2s);
    EXPECT_THAT(GroundInView(), IsNear(Vec3(-6, 0, -6), 0.02));
}

TEST_F(FrameworkModes, OrbitCirclesWhatItSawNeverZoomsPastItAndPicksANewPivot) {
    const Ref<Node> wall = Node::Create("Wall");
    wall->Add<BoxCollider>(Vec3(40, 40, 2), Start + Vec3(0, 0, 9));
    // The wall is 2 thick and centred 9 ahead, so its near face, which the view meets, lies 8
    // ahead.
    const Vec3 pivot = Start + Vec3(0, 0, 8);
    const auto sight = [&](float distance) { return view->Position() + view->Forward() * distance; };
    Use<OrbitCameraMode, OrbitConfig>();
    feed->OnRotate({5, -100});
    Pulse();
    // The downward turn is far too large and stops at the pole, straight above the pivot at the
    // orbit's distance of 10.
    EXPECT_THAT(view->Position(), IsNear(pivot + axis::Up * 10.0f, 0.05));
    // At 0.05 radians a unit this is a quarter turn back down from the pole, and -5 undoes the
    // earlier yaw of 5.
    feed->OnRotate({-5, Pi / 2 / 0.05f});
    Pulse();
    EXPECT_THAT(view->Position(), IsNear(pivot + axis::Back * 10.0f, 0.05)) << "the yaw survives the pole";
    feed->OnZoom(5);
    Pulse();
    EXPECT_THAT(sight(10), IsNear(pivot, 0.05));

    Values().SetBool("Default", "DragLimits", true);
    // The pivot has the same x as Start, so this limit lets it travel 2 to the right, however long
    // the input is held.
    Values().SetVector2("Default", "DragLimitX", {0, Start.x + 2});
    Values().SetVector2("Default", "DragLimitZ", {0, 100});
    feed->OnMove({1, 0});
    RunFor(1s);
    Release();
    EXPECT_THAT(sight(10), IsNear(pivot + Vec3(2, 0, 0), 0.05));

    // The cursor is placed over a point of the wall 3 above the first pivot, and the reset input
    // makes that point the new pivot.
    DeviceFeed::MoveCursorTo(camera->WorldToScreen(pivot + Vec3(0, 3, 0)));
    InputManager::Instance()->GetInputArray()[int(InputType::Reset)] = {.Valid = true, .Value = true};
    Pulse();
    RunFor(1s);
    EXPECT_THAT(sight(10), IsNear(pivot + Vec3(0, 3, 0), 0.1));
}

TEST_F(FrameworkModes, LookAtTurnsAfterItsTargetAndFinishesOnlyWithoutOne) {
    const auto mode = Use<LookAtCameraMode, LookAtConfig>();
    int finished = 0;
    mode->finishedCallback.Subscribe([&] { ++finished; });
    const Vec3 place = view->Position();
    for (const bool interpolates : {true, false}) {
        Values().SetBool("Default", "InterpolateTarget", interpolates);
        // The first move takes the target 3 to one side and the second, by -6, takes it 3 to the
        // other, so the view has to turn both times.
        target->Move({interpolates ? 3 : -6, 0, 0});
        RunFor(interpolates ? 6s : 40s);
        EXPECT_LT(Angle(view->Forward(), target->Position() + axis::Up - place), 3);
    }
    EXPECT_THAT(view->Position(), IsNear(place, 0.01));
    EXPECT_EQ(finished, 0);
    // Two long turns have raised no callback so far; losing the target must raise it exactly once.
    director->SetCameraTarget({});
    RunFor(1s);
    EXPECT_EQ(finished, 1);
}

TEST_F(FrameworkModes, TheShopViewGlidesByAShareOfTheWayToEachItem) {
    const Ref<Node> item = Node::Create("Stand")->AddChild("Item", {0, 1, 3});
    director->SetMode(Ref<CameraMode>());
    director->SetCameraTarget(item);
    director->SetMode(Node::Create("Shop")->Add<ShopCameraMode>());
    RunFor(3s);
    item->Move({0, 0, 2});
    director->SetCameraTarget(item);
    const Vec3 viewpoint(-2, 1, 5);
    const float before = Distance(view->Position(), viewpoint);
    RunFrames(60);
    // Covering one hundredth of the remaining way in each frame leaves 0.99 to the power of 60,
    // about 0.547, after 60 frames. The ratio holds whatever the starting distance.
    EXPECT_NEAR(Distance(view->Position(), viewpoint) / before, 0.547, 0.01);
}

}  // namespace
