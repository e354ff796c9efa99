/*
 * Feeds fingers, keys and the mouse to an input hub and checks the slots it fills under different
 * presets, mostly with one of the shipped touch layouts loaded. Device events become touch
 * controls or keys, the chosen preset turns these into slots, and a slot can be invalid as well as
 * zero, a difference many tests depend on. The camera and the wall give taps something to hit.
 * Other tests write layouts to JSON and read them back, damaged ones included, and the last ones
 * use the desktop presets without touch controls.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Configs.h"
#include "game/camera/modes/StillCameraModes.h"
#include "game/core/json/Json.h"
#include "game/input/InputManager.h"
#include "game/input/layout/MobileControls.h"
#include "game/input/presets/FrameworkPresets.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Layout = MobileControls::Layout;

// Pixel positions on the 1280 by 720 screen. The middle is also where the camera's ray meets the
// wall head on.
constexpr Vec2 Middle{640, 360};
constexpr Vec2 LeftHalf{200, 300};
constexpr Vec2 JumpButton{1040, 90};
constexpr Vec2 AimButton{1180, 240};

/// A hub with every preset, under a camera that looks straight at a wall 10 m ahead.
class TouchLayouts : public TouchTest {
protected:
    void Start(InputPreset preset, std::optional<Layout> layout) {
        // The box is 2 deep around z = 11, so its near face lies at z = 10, where a tapped
        // waypoint should land.
        wall = Build("Wall", [](Ref<Node> node) { node->Add<BoxCollider>(Vec3(50, 50, 2), Vec3(0, 0, 11)); });
        Build("GameCamera", [&](Ref<Node> root) {
            root->Add<CustomInput>();
            root->Add<FPSInput>();
            root->Add<OrbitInput>();
            root->Add<RPGInput>();
            root->Add<RTSInput>();
            hub = root->Add<InputManager>();
            hub->InputPreset = preset;
            // A test without a layout gets keyboard and mouse instead of touch.
            hub->DesktopInput = !layout;
            root->Add<CollisionConfig>();
            root->Add<CameraCollision>();
            const Ref<Node> view = root->AddChild("View");
            view->Add<Camera>();
            const auto director = view->Add<CameraManager>();
            director->CameraTarget = root->AddChild("Target", axis::Forward);
            director->ActivateModeOnStart = root->AddChild("Still")->Add<EmptyCameraMode>();
        });
        // The layout is loaded after the nodes are built, because the host is fetched through its
        // instance, and the frames that follow let the new controls start.
        if (layout) Host().LoadLayout(*layout);
        RunFrames(2);
    }

    static MobileControls& Host() { return *MobileControls::Instance(); }
    // Tells an invalid slot from one that merely holds false or zero; the two readers below turn
    // an invalid slot into their default.
    bool Valid(InputType slot) const { return hub->GetInput(slot).Valid; }
    bool Held(InputType slot) const { return hub->GetInput(slot, false); }
    Vec2 Pair(InputType slot) const { return hub->GetInput(slot, Vec2(0)); }

    void PressBoth(Vec2 center, Vec2 halfSpan) {
        // Finger 0 is only fed to the device, so both fingers are down before a frame runs and
        // neither is seen alone, which could start a one-finger gesture.
        DeviceFeed::FingerDown(0, center - halfSpan);
        Press(1, center + halfSpan);
    }
    void DragBoth(Vec2 center, Vec2 halfSpan) {
        DeviceFeed::FingerMove(0, center - halfSpan);
        Drag(1, center + halfSpan);
    }
    void SetKey(Key key, bool down) {
        DeviceFeed::SetKey(key, down);
        RunFrames();
    }

    Ref<InputManager> hub;
    Ref<Node> wall;
};

TEST_F(TouchLayouts, ATapGivesEachEdgeOnceWhileAnotherFingerStays) {
    Start(InputPreset::FPS, Layout::FPS);
    // A second finger rests elsewhere throughout, so the jump finger's edges cannot depend on it
    // being the first or only touch.
    Press(0, LeftHalf);
    Press(1, JumpButton);
    EXPECT_TRUE(Host().GetButtonDown("Jump"));
    RunFrames();
    EXPECT_FALSE(Host().GetButtonDown("Jump"));
    EXPECT_TRUE(Held(InputType::Jump));
    Lift(1);
    EXPECT_TRUE(Host().GetButtonUp("Jump"));
    RunFrames();
    EXPECT_FALSE(Host().GetButtonUp("Jump") || Held(InputType::Jump));
}

TEST_F(TouchLayouts, AHoldHasNoUpEdgeAndAToggleOutlastsItsFinger) {
    Start(InputPreset::FPS, Layout::FPS);
    // While this control is held it also switches off the group that the move slot belongs to; the
    // checks below see it go and come back.
    Host().TryGetControl("Jump")->DisableInputGroup = InputGroup::CameraMove;
    Press(0, JumpButton);
    // Long enough for the touch to count as a hold instead of a tap, and a hold ends without an up
    // edge.
    RunFor(0.4s);
    EXPECT_FALSE(Valid(InputType::Move));
    Lift(0);
    EXPECT_FALSE(Host().GetButtonUp("Jump"));
    EXPECT_TRUE(Valid(InputType::Move));

    // The first tap turns aiming on and it stays on after the finger has gone; the second tap
    // turns it off.
    for (const bool aims : {true, false}) {
        Press(0, AimButton);
        Lift(0);
        RunFrames(2);
        EXPECT_EQ(Held(InputType::Aim), aims);
    }
}

TEST_F(TouchLayouts, TheStickIsQuadraticAndEachHalfKeepsItsFinger) {
    Start(InputPreset::FPS, Layout::FPS);
    const auto stick = Host().TryGetControl("Vertical").As<Stick>();
    // Sensitivity, drag to the right in pixels, and the expected axes. Full deflection is 64
    // pixels and the strength is squared: 32 / 64 = 0.5 gives 0.25, and 600 clamps to 1.
    // Sensitivity scales the angle away from straight ahead, so a drag at 90 degrees with 0.5
    // points to 45 degrees, or (0.707, 0.707), and with 0 points straight ahead whichever side it
    // went.
    const std::tuple<float, float, Vec2> cases[] = {
        {1, 32, {0.25f, 0}}, {0.5f, 64, {0.707f, 0.707f}}, {0, -64, {0, 1}}, {1, 600, {1, 0}}};
    Press(0, LeftHalf);
    for (const auto& [sensitivity, pixels, value] : cases) {
        stick->Sensitivity = sensitivity;
        Drag(0, LeftHalf + Vec2(pixels, 0));
        EXPECT_THAT(Vec2(Host().GetAxis("Horizontal"), Host().GetAxis("Vertical")), IsNear(value, 0.001));
        // The stick's finger belongs to the left half and must not turn the view as well.
        EXPECT_EQ(Pair(InputType::Rotate), Vec2(0));
    }
    Press(1, Middle);
    Drag(1, Middle + Vec2(0, 100));
    EXPECT_THAT(Pair(InputType::Rotate), IsNear(Vec2(0, 5), 0.02));
}

TEST_F(TouchLayouts, APinchZoomsAndDoesNotPan) {
    Start(InputPreset::Orbit, Layout::Orbit);
    PressBoth(Middle, {50, 0});
    DragBoth(Middle, {80, 0});
    // The fingers move from 100 to 160 pixels apart, and spreading them gives a negative zoom.
    EXPECT_NEAR(hub->GetInput(InputType::Zoom, 0.0f), -0.1f, 1e-4);
    RunFrames();
    // Without further movement the zoom fades over later frames instead of dropping to zero at
    // once.
    EXPECT_NEAR(hub->GetInput(InputType::Zoom, 0.0f), -0.0833f, 1e-4);
    // The span keeps growing while its middle stays put, so however far the fingers travel this
    // must not become a pan.
    for (int frame = 1; frame <= 20; ++frame) DragBoth(Middle, {80 + 5 * frame, 0});
    EXPECT_FALSE(Valid(InputType::Pan));
}

TEST_F(TouchLayouts, ATwistIsSteadyAllTheWayRound) {
    Start(InputPreset::RPG, Layout::RPG);
    PressBoth(Middle, {100, 0});
    RunFrames();
    // Steps of 0.1 radians, nearly 6 degrees, through a full turn. On the way the angle between
    // the fingers wraps from 180 to -180 degrees, where a plain difference would jump by almost
    // 360 and change sign; the bounds catch both.
    for (float angle = 0.1f; angle < 2 * Pi; angle += 0.1f) {
        DragBoth(Middle, Vec2(std::cos(angle), std::sin(angle)) * 100.0f);
        ASSERT_THAT(Pair(InputType::Rotate).x, testing::AllOf(testing::Gt(0), testing::Lt(2))) << angle;
    }
}

TEST_F(TouchLayouts, TwoFingersPanOnceTheyMoveTogetherAndTheSecondCarriesOn) {
    Start(InputPreset::Orbit, Layout::Orbit);
    PressBoth(Middle, {50, 0});
    // Two resting fingers are not yet a pan; it starts once they have moved together.
    EXPECT_FALSE(Valid(InputType::Pan));
    for (int frame = 1; frame <= 10; ++frame) DragBoth(Middle + Vec2(0, 5 * frame), {50, 0});
    // The pan position is that of finger 0, which began 50 pixels left of the middle and rose by
    // 50.
    EXPECT_EQ(Pair(InputType::Pan), Middle + Vec2(-50, 50));
    Lift(0);
    Drag(1, Middle + Vec2(50, 80));
    // Finger 1 goes on from (50, 50) to (50, 80), and its 30 pixels are added to the old pan
    // position. Using the finger's own position would throw the view 100 pixels sideways.
    EXPECT_EQ(Pair(InputType::Pan), Middle + Vec2(-50, 80));
}

TEST_F(TouchLayouts, ATapSetsAWaypointOnSolidGroundButADragOnlyPans) {
    Start(InputPreset::RTS, Layout::RTS);
    // Presses in the middle, drags by the given offset, lifts, and returns whether that set a
    // waypoint. The frames at the start let the previous tap's waypoint lapse, so a later result
    // cannot be left over from it.
    const auto tap = [&](Vec2 drag) {
        RunFrames(2);
        Press(0, Middle);
        Drag(0, Middle + drag);
        EXPECT_EQ(Pair(InputType::Pan), Middle + drag);
        Lift(0);
        return Valid(InputType::WaypointPos);
    };
    ASSERT_TRUE(tap({}));
    EXPECT_THAT(hub->GetInput(InputType::WaypointPos, Vec3(0)), IsNear(Vec3(0, 0, 10), 0.01));
    // Moving 20 pixels is enough to make the touch a drag, which pans but sets no waypoint.
    EXPECT_FALSE(tap({20, 0}));
    // A trigger is not solid, so the same tap that worked before now finds no ground.
    wall->Get<Collider>()->SetTrigger(true);
    EXPECT_FALSE(tap({}));
}

TEST_F(TouchLayouts, EveryShippedLayoutSurvivesBeingWrittenAndRead) {
    Start(InputPreset::Custom, Layout::Empty);
    for (const auto& [layout, name] : EnumMembers<Layout>) {
        Host().LoadLayout(layout);
        RunFrames();
        EXPECT_EQ(Host().GetControls().empty(), layout == Layout::Empty) << name;
        const std::string text = Host().Serialize().Print();
        Host().Deserialize(Json::Parse(text));
        RunFrames();
        // Comparing the second text with the first shows that nothing written is lost or altered
        // by reading it, without knowing the layout's contents.
        EXPECT_EQ(Host().Serialize().Print(), text) << name;
    }
}

TEST_F(TouchLayouts, ABadLayoutKeepsWhatCameBeforeItAndNeverIndexesOutsideTheSlots) {
    Start(InputPreset::FPS, Layout::FPS);
    // An index far outside the touch slots goes into the saved text; the stick must still work
    // once it has been read back.
    Host().TryGetControl("Horizontal")->TouchIndex = 7;
    std::string text = Host().Serialize().Print();
    // Spoils the first key of this name, so reading fails partway through the layout. The two
    // controls read before that point stay and keep working: 64 pixels still give full deflection.
    text.replace(text.find("SensitivityY"), 1, "?");
    EXPECT_ANY_THROW(Host().Deserialize(Json::Parse(text)));
    Press(0, LeftHalf);
    Drag(0, LeftHalf + Vec2(64, 0));
    EXPECT_EQ(Host().GetControls().size(), 2u);
    EXPECT_EQ(Host().GetAxis("Horizontal"), 1);

    // An entry of this type yields no control, but unlike the damaged text above it does not
    // throw; the old controls are cleared all the same.
    Host().Deserialize(Json::Parse(R"({"0": {"Type": 9, "$type": "GeneralMap"}, "$type": "GeneralMap"})"));
    RunFrames();
    EXPECT_TRUE(Host().GetControls().empty());
}

using DesktopPresets = TouchLayouts;

TEST_F(DesktopPresets, OnlyAQuickSecondMiddleClickResetsTheOrbit) {
    Start(InputPreset::Orbit, std::nullopt);
    // Pause before a click and whether that click resets. The limit lies between 0.2 and 0.3
    // seconds, and the first click has no earlier one to pair with.
    for (const auto& [pause, resets] : {std::pair{0.3s, false}, {0.2s, true}, {0.3s, false}}) {
        RunFor(pause);
        SetKey(Key::MouseMiddle, true);
        EXPECT_EQ(Held(InputType::Reset), resets);
        SetKey(Key::MouseMiddle, false);
    }
}

TEST_F(DesktopPresets, KeysWheelAndMouseSteerTheViewFromAbove) {
    Start(InputPreset::RTS, std::nullopt);
    EXPECT_FALSE(Valid(InputType::Rotate) || Valid(InputType::Zoom) || Valid(InputType::Pan));
    // The wheel is fed before the key because SetKey runs the frame; both then arrive in the same
    // one. Two notches give a zoom of 0.2.
    DeviceFeed::TurnWheel(2);
    SetKey(Key::E, true);
    EXPECT_FLOAT_EQ(hub->GetInput(InputType::Zoom, 0.0f), 0.2f);
    EXPECT_EQ(Pair(InputType::Rotate), Vec2(-1, 0));
    // The key has to be up again, or its -1 would be added to the mouse rotation checked below.
    SetKey(Key::E, false);

    hub->GetNode()->Get<RTSInput>()->MouseRotateDirection = MousePanRotDirection::Vertical_D;
    DeviceFeed::MoveMouseBy({10, 30});
    SetKey(Key::MouseMiddle, true);
    // In this direction mode the vertical movement alone turns the view: 30 gives -3, and the 10
    // sideways adds nothing.
    EXPECT_THAT(Pair(InputType::Rotate), IsNear(Vec2(-3, 0), 1e-5));
}

TEST_F(DesktopPresets, CustomValuesLastEvenInADisabledGroupUntilThePresetChanges) {
    Start(InputPreset::Custom, std::nullopt);
    hub->EnableInputGroup(InputGroup::Character, false);
    hub->GetNode()->Get<CustomInput>()->OnFire(true);
    // The value is set once and must outlast several updates, although its group is off. Changing
    // the preset is what clears it.
    RunFrames(3);
    EXPECT_TRUE(Held(InputType::Fire));
    hub->InputPreset = InputPreset::FPS;
    RunFrames(2);
    EXPECT_FALSE(Valid(InputType::Fire));
}

}  // namespace
