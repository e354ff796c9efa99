/*
 * Checks small input widgets one at a time, without a canvas: touch buttons, a scrollbar axis, a
 * button bound to a named input, a control rig and the two airborne panels. Pointer events are
 * mostly replaced by direct calls to the handlers, and results are read from the virtual input
 * registry or from the widgets' own switches. The widgets register their axes themselves, so they
 * must exist before an axis is read.
 */
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "game/input/panels/ControlPanels.h"
#include "game/input/widgets/Buttons.h"
#include "game/input/widgets/LookPads.h"
#include "game/input/widgets/MinorWidgets.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Registry = VirtualInputRegistry;
using MinorWidgets = EngineTest;

// Dereferences the registry's entry for the name directly, so it is meant for axes that a widget
// has already registered.
float AxisValue(const std::string& name) { return Registry::VirtualAxisReference(name)->GetValue(); }

TEST_F(MinorWidgets, TwoTouchButtonsNudgeOneAxisByAStepEach) {
    const auto right = Node::Create("Right")->Add<AxisTouchButton>();
    const auto left = Node::Create("Left")->Add<AxisTouchButton>();
    left->axisValue = -1;
    RunFrames();
    // The amount a single touch event should move the axis, taken after a frame has run so that
    // the frame time is set.
    const float step = right->responseSpeed * Time::Delta();
    right->OnPointerDown({});
    right->OnPointerDown({});
    // Holding adds nothing: after ten frames the axis is still at the two steps from the two
    // presses.
    RunFrames(10);
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), 2 * step);
    left->OnPointerDown({});
    EXPECT_FLOAT_EQ(AxisValue("Horizontal"), step);
    // Letting go moves the axis once more in the button's own direction, so the left button's
    // press and release together undo both steps of the right one.
    left->OnPointerUp({});
    EXPECT_NEAR(AxisValue("Horizontal"), 0, 1e-6f);
}

TEST_F(MinorWidgets, AScrollbarWritesItsAxisWhileItIsEnabled) {
    const auto slider = Node::Create("Throttle")->Add<ui::Slider>();
    const auto writer = slider->GetNode()->Add<InputAxisScrollbar>();
    writer->axis = "Throttle";
    slider->SetValue(0.25f);
    // The slider's 0 to 1 is spread over -1 to 1, so 0.25 becomes 0.25 * 2 - 1 = -0.5.
    EXPECT_EQ(AxisValue("Throttle"), -0.5f);
    writer->SetEnabled(false);
    slider->SetValue(1);
    // A disabled writer leaves the last value in place; it neither follows the slider to 1 nor
    // resets the axis.
    EXPECT_EQ(AxisValue("Throttle"), -0.5f);
}

TEST_F(MinorWidgets, ANamedButtonClicksOnceForEachPress) {
    int clicks = 0;
    const auto button = Node::Create("Ok")->Add<ui::Button>();
    button->Clicked.Subscribe([&] { ++clicks; });
    const auto link = button->GetNode()->Add<InputButton>();
    link->InputButtonName = "Submit";
    Registry::SetButtonDown("Submit");
    // The button stays down through this call and the frames after it, so a link that clicked on
    // the held state would count several clicks.
    link->OnFrame();
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MinorWidgets, ARigHidesItsControls) {
    const Ref<Node> rig = Node::Create("Rig");
    const Ref<Node> stick = rig->AddChild("Stick");
    rig->Add<MobileControlRig>();
    EXPECT_FALSE(stick->ActiveSelf());
    EXPECT_TRUE(rig->ActiveSelf());
}

TEST_F(MinorWidgets, TheAirbornePanelsSwitchTheirControls) {
    // Asking for a panel that does not exist throws, so these checks have to come before the
    // panels are added below.
    EXPECT_THROW(ParachuteControlPanel::Instance(), Error);
    EXPECT_THROW(DropShipControlPanel::Instance(), Error);
    const Ref<Node> hidden = Node::Create("Widgets");
    // The widgets' node is inactive throughout, so the states below are the widgets' own flags.
    // For the same reason the button is checked with ActiveSelf, which ignores its parent.
    hidden->SetActive(false);
    const auto parachute = Node::Create("Parachute")->Add<ParachuteControlPanel>();
    parachute->RotatePad = hidden->Add<TouchPad>();
    parachute->MoveJoystick = hidden->Add<Joystick>();
    const auto ship = Node::Create("Ship")->Add<DropShipControlPanel>();
    ship->RotatePad = hidden->Add<TouchPad>();
    ship->GetOutButton = hidden->AddChild("GetOut");
    const auto states = [&] {
        return std::array{parachute->RotatePad->Enabled(), parachute->MoveJoystick->Enabled(),
                          ship->RotatePad->Enabled(), ship->GetOutButton->ActiveSelf()};
    };

    // Closing comes first because the widgets start enabled; opening afterwards then has something
    // to switch back on.
    ParachuteControlPanel::Instance()->OnClose();
    DropShipControlPanel::Instance()->OnClose();
    EXPECT_THAT(states(), testing::Each(false));
    parachute->OnOpen();
    ship->OnOpen();
    EXPECT_THAT(states(), testing::Each(true));
}

}  // namespace
