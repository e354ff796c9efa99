/*
 * Drives the on-screen controls with simulated fingers and reads the result where the game reads
 * it, through the axes and buttons of Controls. The first fixture builds a canvas with several
 * panels, whose widgets write to axes shared by name, so many tests check that one widget or panel
 * lets go before another takes over. Later tests skip the canvas and work on the virtual input
 * registry, the tilt input and the input hub directly. Values are read between frames, so the
 * number of frames run before a check matters.
 */
#include "engine/animation/Animator.h"
#include "engine/platform/Devices.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/input/widgets/Buttons.h"
#include "game/input/widgets/LookPads.h"
#include "game/input/widgets/MinorWidgets.h"
#include "game/input/widgets/Wheel.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Registry = VirtualInputRegistry;

// The canvas has one unit to the pixel, and each widget is 200 wide.
constexpr Vec2 Screen{1280, 720};
// Finger positions in screen pixels, far enough apart that the 200 wide widgets do not overlap.
constexpr Vec2 StickPlace{200, 200};
constexpr Vec2 LookPlace{600, 400};
constexpr Vec2 FirePlace{1000, 200};

Ref<ui::Rect> AddRect(Ref<Node> parent, std::string name, Vec2 place = {}) {
    const auto rect = parent->AddChild(std::move(name))->Add<ui::Rect>();
    rect->SetSizeOffset(Vec2(200));
    rect->SetAnchoredPosition(place);
    return rect;
}

template <class Widget>
Ref<Widget> AddWidget(Ref<Node> panel, Vec2 screenPlace) {
    // Anchored positions count from the middle of the canvas, screen positions from its corner.
    // The stick at (200, 200) is thus anchored at (200 - 640, 200 - 360) = (-440, -160).
    const Ref<Node> node = AddRect(panel, "Widget", screenPlace - Screen / 2.0f)->GetNode();
    node->Add<ui::Image>()->TakesPointers = true;
    const auto widget = node->Add<Widget>();
    // Widgets with a thumb need two more rects, both centred on the widget. The test is made at
    // compile time because other widgets have no such fields.
    if constexpr (std::derived_from<Widget, ThumbWidget>) {
        widget->Base = AddRect(node, "Base");
        widget->Thumb = AddRect(node, "Thumb");
    }
    return widget;
}

template <class Panel>
Ref<Panel> AddPanel(Ref<Node> parent, ControlsType type, bool shown) {
    const Ref<Node> node = AddRect(parent, "Panel")->GetNode();
    // The node is switched before the panel is added, so a hidden panel's components arrive on an
    // inactive node.
    node->SetActive(shown);
    node->Add<Animator>();
    const auto panel = node->Add<Panel>();
    panel->ControlsType = type;
    return panel;
}

// Gives a panel its stick, look pad and aim pad. Both pads write the same two look axes, so they
// must take turns: the aim pad starts disabled, and the handler and switcher on its node deal with
// firing and the change between pads.
void AddAimingWidgets(AimingWidgets& panel, Ref<Node> node) {
    panel.MoveJoystick = AddWidget<Joystick>(node, StickPlace);
    const auto look = panel.RotatePad = AddWidget<TouchPad>(node, LookPlace);
    const auto aim = panel.AimJoystick = AddWidget<JoyPad>(node, FirePlace);
    look->HorizontalAxisName = aim->HorizontalAxisName = "Horizontal_R";
    look->VerticalAxisName = aim->VerticalAxisName = "Vertical_R";
    aim->PadControlStyle = ControlStyle::Look;
    aim->UseJoy = false;
    aim->SetEnabled(false);
    aim->GetNode()->Add<ButtonHandler>();
    aim->GetNode()->Add<LookControlsSwitcher>();
}

template <class Panel>
Ref<Panel> AddHeroWidgets(Ref<Panel> panel) {
    AddAimingWidgets(*panel, panel->GetNode());
    return panel;
}

Ref<SubCharacterPanel> AddHeroControls(Ref<SubPanelsController> group) {
    // The list is still empty for the first sub-panel, so that one is shown and later ones start
    // hidden. The order of calls also fixes the index that SetControlsSubPanel takes.
    const auto panel = AddPanel<SubCharacterPanel>(group->GetNode(), ControlsType::None, group->ControlPanels.empty());
    group->ControlPanels.push_back(panel->GetNode());
    return AddHeroWidgets(panel);
}

/// The hero's two sub-panels, a car's wheel and a motorcycle's pedals, and the hero's panels of their own kinds.
class OnScreenControls : public TouchTest {
protected:
    void SetUp() override {
        Build("Controls", [&](Ref<Node> root) {
            root->Add<ui::Rect>();
            root->Add<ui::Canvas>()->ReferenceSize = Screen;
            const auto hero = AddPanel<SubPanelsController>(root, ControlsType::Character, true);
            // On foot becomes sub-panel 0 and flying sub-panel 1.
            onFoot = AddHeroControls(hero);
            flying = AddHeroControls(hero);

            const auto car = AddPanel<CarControlPanel>(root, ControlsType::Car, false);
            const auto wheel = AddWidget<Wheel>(car->GetNode(), StickPlace);
            wheel->WheelImage = AddRect(wheel->GetNode(), "Rim");

            moto = AddPanel<BikeControlPanel>(root, ControlsType::Moto, false);
            moto->ButtonManager = moto->GetNode()->Add<ControlButtonManager>();
            moto->GetOutButton = moto->GetNode()->AddChild("GetOutButton");
            moto->GetOutButton->SetActive(false);
            // One second, the wait that the motorcycle test measures before the get-out button
            // appears.
            moto->GetInAnimationLength = 1;

            walkingPanel = AddHeroWidgets(AddPanel<CharacterControlPanel>(root, ControlsType::OnFoot, false));
            flyingPanel = AddHeroWidgets(AddPanel<CharacterFlyControlPanel>(root, ControlsType::OnFly, false));

            // The hero's panel is the one the menu opens first, so tests start with the on-foot
            // controls live.
            root->Add<MenuPanelManager>()->FirstOpen = hero->GetPanelAnimator();
            root->Add<ControlsPanelManager>();
        });
        RunFrames(2);
    }

    static Vec2 Move() { return {Controls::GetAxis("Horizontal"), Controls::GetAxis("Vertical")}; }
    static Vec2 Look() { return {Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R")}; }

    Ref<SubCharacterPanel> onFoot;
    Ref<SubCharacterPanel> flying;
    Ref<BikeControlPanel> moto;
    Ref<CharacterControlPanel> walkingPanel;
    Ref<CharacterFlyControlPanel> flyingPanel;
};

TEST_F(OnScreenControls, TheStickJumpsToTheFingerAndClampsEachAxis) {
    // Pressing off centre tells a stick that jumps to the finger from one that measures from its
    // own middle: the latter would already read (0.3, -0.2).
    const Vec2 press = StickPlace + Vec2(30, -20);
    const Ref<Node> thumb = onFoot->MoveJoystick->Thumb->GetNode();
    Press(0, press);
    EXPECT_EQ(Move(), Vec2(0));

    // Offsets from the press and the axes they give, at 100 pixels for full deflection: 50 pixels
    // read 0.5 and 150 are cut to 1. The axes are clamped separately but the thumb by length, so a
    // drag of (150, 150) reads (1, 1) while the thumb stops about 71 pixels out on both axes.
    const std::pair<Vec2, Vec2> drags[] = {{{50, 0}, {0.5f, 0}}, {{0, -150}, {0, -1}}, {{150, 150}, {1, 1}}};
    for (const auto& [offset, value] : drags) {
        Drag(0, press + offset);
        EXPECT_THAT(Move(), IsNear(value, 1e-4));
        EXPECT_THAT(Vec2(thumb->Position()), IsNear(press + ClampLength(offset, 100), 0.01));
    }
    Lift(0);
    EXPECT_EQ(Move(), Vec2(0));
    EXPECT_THAT(Vec2(thumb->Position()), IsNear(StickPlace, 0.01));
}

TEST_F(OnScreenControls, FiringKeepsItsOwnFingerWhenAnotherLifts) {
    Press(0, StickPlace);
    Press(1, FirePlace);
    EXPECT_TRUE(Controls::GetButtonDown("Aim") && Controls::GetButtonDown("Fire"));
    // Lifting the stick's finger must not end the press that finger 1 holds on the fire control.
    Lift(0);
    EXPECT_EQ(Look(), Vec2(0));
    Drag(1, FirePlace + Vec2(0, 64));
    // The pads turn a pixel into 1/1280 of axis value, so 64 pixels give 0.05.
    EXPECT_THAT(Look(), IsNear(Vec2(0, 0.05f), 1e-5));
    Lift(1);
    EXPECT_FALSE(Controls::GetButton("Aim") || Controls::GetButton("Fire"));
}

TEST_F(OnScreenControls, TheLookPadForgetsADragThatFiringInterrupted) {
    Press(0, LookPlace);
    Drag(0, LookPlace + Vec2(128, 0));
    EXPECT_THAT(Look(), IsNear(Vec2(0.1f, 0), 1e-5));
    // A swipe reports movement, not position: a finger that rests for a frame brings the axes back
    // to zero.
    RunFrames();
    EXPECT_EQ(Look(), Vec2(0));

    Press(1, FirePlace);
    // The look pad's finger travels 300 pixels while firing has the pad switched off. None of that
    // may appear when firing ends, nor in the next press, which again reads 128 / 1280 = 0.1.
    Drag(0, LookPlace - Vec2(300, 0));
    Lift(1);
    EXPECT_EQ(Look(), Vec2(0));
    Lift(0);

    Press(0, LookPlace);
    Drag(0, LookPlace + Vec2(128, 0));
    EXPECT_THAT(Look(), IsNear(Vec2(0.1f, 0), 1e-5));
}

TEST_F(OnScreenControls, ChangingSubPanelReleasesWhatWasHeld) {
    Press(0, StickPlace);
    Drag(0, StickPlace + Vec2(50, 0));
    Press(1, FirePlace);
    // With two sub-panels the valid indexes are 0 and 1, so -1 and 2 lie just outside on either
    // side and must change nothing, not even a held button.
    for (const int ignored : {-1, 2}) Controls::SetControlsSubPanel(ControlsType::Character, ignored);
    EXPECT_TRUE(Controls::GetButton("Fire"));

    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_TRUE(flying->IsLive());
    EXPECT_FALSE(onFoot->IsLive());
    // Both fingers are still down here, so the zero axes and released buttons come from closing
    // the panel, not from a lift.
    EXPECT_EQ(Move(), Vec2(0));
    EXPECT_FALSE(Controls::GetButton("Aim") || Controls::GetButton("Fire"));
}

// Only holding the fire control turns the aim pad on, so no panel opens with it; a closed panel leaves nothing on.
TEST_F(OnScreenControls, AHerosPanelOpensItsLookPadAndStickButNotItsAimPad) {
    const std::pair<const char*, Ref<ControlPanel>> panels[] = {
        {"walking", walkingPanel}, {"flying", flyingPanel}, {"sub-panel", flying}};
    // The panels are opened and closed by direct calls, so the check covers the enabled flags
    // alone and not whether the nodes are active.
    for (const auto& [kind, panel] : panels) {
        SCOPED_TRACE(kind);
        const auto& widgets = dynamic_cast<const AimingWidgets&>(*panel);
        const auto enabled = [&] {
            return std::array{widgets.AimJoystick->Enabled(), widgets.RotatePad->Enabled(),
                              widgets.MoveJoystick->Enabled()};
        };
        // As while firing: the aim pad stands in for the look pad.
        widgets.RotatePad->SetEnabled(false);
        widgets.MoveJoystick->SetEnabled(false);
        widgets.AimJoystick->SetEnabled(true);
        panel->OnOpen();
        EXPECT_EQ(enabled(), (std::array{false, true, true}));
        panel->OnClose();
        EXPECT_EQ(enabled(), (std::array{false, false, false}));
    }
}

TEST_F(OnScreenControls, GettingOutWithAPedalHeldLeavesTheHeroStill) {
    Controls::SetControlsByVehicle(VehicleType::Motorbike);
    // The fixture builds no panel for boats, and the motorcycle's pedals and get-out button are
    // still expected to work after this call.
    Controls::SetControlsByVehicle(VehicleType::Boat);
    moto->ButtonManager->SetAxis(1);
    EXPECT_EQ(Move(), Vec2(0, 1));
    // The two waits bracket the one second length: still hidden at 0.9 s, shown by 1.1 s.
    RunFor(0.9s);
    EXPECT_FALSE(moto->GetOutButton->ActiveInScene());
    RunFor(0.2s);
    EXPECT_TRUE(moto->GetOutButton->ActiveInScene());

    Controls::SetControlsSubPanel(ControlsType::Character);
    // The pedal was never let go, so its forward value of 1 has to be cleared by the change of
    // panel, or the hero would walk off alone.
    EXPECT_EQ(Move(), Vec2(0));
    Press(0, StickPlace);
    Drag(0, StickPlace - Vec2(0, 100));
    EXPECT_THAT(Move(), IsNear(Vec2(0, -1), 1e-4));
    // There is no panel for tanks, and asking for that type directly is an error.
    EXPECT_ANY_THROW(Controls::SetControlsByType(ControlsType::Tank));
}

TEST_F(OnScreenControls, TheWheelSurvivesAPressOnItsHubAndWindsBack) {
    Controls::SetControlsByVehicle(VehicleType::Car);
    RunFrames();
    Press(0, StickPlace);
    // A press on the hub has no direction, so the first drag, at -45 degrees, can only set the
    // starting angle. The next two turn the wheel by 45 degrees each, 90 of 540 in all, or about
    // 0.167.
    for (const Vec2 spoke : {Vec2(90, -90), Vec2(90, 0), Vec2(90, 90)}) Drag(0, StickPlace + spoke);
    EXPECT_NEAR(Move().x, 90.0f / 540, 1e-4);
    Lift(0);
    RunFor(5s);
    EXPECT_NEAR(Move().x, 0, 0.01);
}

TEST_F(OnScreenControls, ARestingFingerOnTheAimPadActsAsAStickBeyondItsDeadZone) {
    const Ref<JoyPad> aim = onFoot->AimJoystick;
    aim->PadControlStyle = ControlStyle::Swipe;
    aim->UseJoy = true;
    aim->JoySensitivityLimit = 0.2f;
    // The base may only trail to the left of its parent's pivot and above it.
    Press(0, FirePlace);
    Drag(0, FirePlace + Vec2(-300, 300));
    // While the finger drags far out, the pad gives the plain direction with length 1, here about
    // (-0.71, 0.71).
    EXPECT_THAT(Look(), IsNear(Normalized(Vec2(-1, 1)), 1e-4));
    const Vec2 base = aim->Base->GetNode()->Position();
    // Offsets are measured from where the base has trailed to. Sideways, 60 of 100 pixels is 0.6,
    // and beyond the 0.2 dead zone (0.6 - 0.2) / 0.8 = 0.5. Upwards, 10 pixels is 0.1, inside the
    // dead zone, so it reads 0.
    Drag(0, base + Vec2(60, 10));
    // Another frame without movement: a swipe would fall to zero here, the stick keeps its value.
    RunFrames();
    EXPECT_THAT(Look(), IsNear(Vec2(0.5f, 0), 1e-4));
}

using VirtualInput = EngineTest;

TEST_F(VirtualInput, TiltSteersUpToItsFullAngle) {
    Build("Tilt", [](Ref<Node> node) { node->Add<TiltInput>()->axisName = "Lean"; });
    // Half steering at 12.5 degrees puts the full angle at 25, and -60 is beyond it and clamps to
    // -1.
    for (const auto& [degrees, value] : {std::pair{0.0f, 0.0f}, {12.5f, 0.5f}, {-60.0f, -1.0f}}) {
        // Gravity as a device rolled by this angle would measure it: straight down at 0 degrees,
        // more and more sideways as it tilts.
        DeviceFeed::SetAcceleration({std::sin(degrees * DegToRad), -std::cos(degrees * DegToRad), 0});
        RunFrames();
        EXPECT_NEAR(Controls::GetAxis("Lean"), value, 1e-4);
    }
}

TEST_F(VirtualInput, EdgesLastOneFrameAndAHeldButtonMakesNoNewOne) {
    Registry::SetButtonDown("Jump");
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    RunFrames();
    // The button was not released in between, so pressing it again is no new press and gives no
    // down edge.
    Registry::SetButtonDown("Jump");
    EXPECT_FALSE(Controls::GetButtonDown("Jump"));
    Registry::SetButtonUp("Jump");
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));
    RunFrames();
    EXPECT_FALSE(Controls::GetButton("Jump") || Controls::GetButtonUp("Jump"));
}

TEST_F(VirtualInput, TheFirstAxisOfANameWinsButEitherRemovesIt) {
    const auto first = Registry::VirtualAxis::Create("Lean");
    const auto second = Registry::VirtualAxis::Create("Lean");
    ExpectError("There is already a virtual axis named Lean registered.");
    first->Update(1);
    // The second axis shares the name but is not the one registered, so its -1 is not seen.
    second->Update(-1);
    EXPECT_EQ(Controls::GetAxis("Lean"), 1);
    // Removal goes by name: the second object takes away the first one's entry, and the axis then
    // reads 0.
    second->Remove();
    EXPECT_EQ(Controls::GetAxis("Lean"), 0);
}

TEST_F(VirtualInput, TheHubSmoothsMoveOverNineFramesAndSkipsDisabledGroups) {
    const auto hub = Build("CameraInput", [](Ref<Node> root) {
                         root->Add<ThirdPersonInput>();
                         root->Add<InputManager>();
                     })->Get<InputManager>();
    Registry::SetAxis("Horizontal", 1);
    Registry::SetButtonDown("Jab");
    // Eight updates leave the nine frame average short of 1, as one older sample still counts. The
    // ninth update below brings it to exactly 1.
    for (int frame = 0; frame < 8; ++frame) hub->GameUpdate();
    EXPECT_LT(hub->GetInput(InputType::Move, Vec2(0)).x, 1);
    EXPECT_TRUE(hub->GetInput(InputType::MeleeArm, false));

    // Switching off the character group invalidates the melee slot, while the move slot, outside
    // that group, goes on being updated.
    hub->EnableInputGroup(InputGroup::Character, false);
    hub->GameUpdate();
    EXPECT_EQ(hub->GetInput(InputType::Move, Vec2(0)), Vec2(1, 0));
    EXPECT_FALSE(hub->GetInput(InputType::MeleeArm).Valid);
}

}  // namespace
