/*
 * Builds the panels of controls for the hero and the vehicles, giving each control its place,
 * icon, keys and the input it drives. Small builders make the parts that panels share, such as the
 * pedals, the way out and the reload shade, and the panel components keep references to the parts
 * they have to show, hide or read. `AddControlPanels` makes the common parent, then the hero's
 * panel with its two sub-panels, then the vehicles', and last the managers. Many controls start
 * hidden and wait for game code to switch them on.
 */
#include "content/interface/hud/ControlLayouts.h"

#include "content/interface/hud/ControlWidgets.h"
#include "content/sounds/Sounds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/ui/KeyBinding.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/input/widgets/Buttons.h"
#include "game/input/widgets/Joystick.h"
#include "game/player/PlayerInteractionsManager.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

// The places around the right thumb: the main action, an inner arc and an outer one.
constexpr Vec2 Main{240, 220};
// These are centres, counted left and up from the panel's bottom right corner. A `Medium` button
// here reaches to 85 - 62 = 23 units from the right edge.
constexpr Vec2 Corner{85, 100};
constexpr Vec2 Above{85, 265};
constexpr Vec2 Beside{405, 95};
constexpr Vec2 UpperLeft{410, 250};
constexpr Vec2 Top{250, 400};
constexpr Vec2 TopRight{85, 410};
// Clear of a `Medium` button at `TopRight`: that one ends at 410 + 62 = 472, and this one starts
// at 555 - 62 = 493.
constexpr Vec2 HighRight{85, 555};
constexpr Vec2 FarLeft{545, 80};
constexpr Vec2 FarUpperLeft{400, 400};
constexpr Vec2 Outermost{545, 215};
constexpr float Large = 180;
constexpr float Medium = 124;
constexpr float Small = 96;
constexpr float LetGoWidth = 140;
constexpr Vec2 OnFireCaption{380, 48};
// Seconds before the way off a motorbike shows: the longest way on, throwing its rider off, takes 2.
constexpr float MotorbikeMountingTime = 2.5f;

// `AddHeroSubPanel` looks the control up by this name, so the two must change together.
const ControlSpot FireSpot{"FireButton", "crosshairs", Main, Large, {Key::MouseLeft}};
const ControlSpot RocketSpot{"RocketButton", "rocket", UpperLeft, Medium, {Key::MouseRight}};

// Hands the node back, so that a control can be made, hidden and stored in one expression.
Ref<Node> Hidden(Ref<Node> control) {
    control->SetActive(false);
    return control;
}

void AddTransformButton(Ref<Node> panel) {
    Hidden(AddHoldButton(panel, {"Transformation", "autorenew", TopRight, Medium, {Key::G}}, "Action"));
}

// The ground and flight panels each have such a control on the same key and input. It takes a key
// that is held already, as Shift may be down when the hero passes from one panel to the other.
void AddSprintButton(Ref<Node> panel, const char* name) {
    AddHoldButton(panel, {name, "run", Above, Medium, {Key::Shift}}, "Sprint")->Get<ui::KeyBinding>()->TakesHeldKey =
        true;
}

// The aiming widgets must come before `Find`, since they make the fire control that it looks for.
// Sub-panels are listed in the order of the calls.
Ref<Node> AddHeroSubPanel(Ref<SubPanelsController> owner, std::string name, ControlsType type) {
    const Ref<Node> node = AddArea(owner->GetNode(), std::move(name));
    owner->ControlPanels.push_back(node);
    const auto panel = node->Add<SubCharacterPanel>();
    panel->ControlsType = type;
    AddAimingWidgets(node, *panel, FireSpot, {"Aim", "Fire"});
    node->Add<FireButton>()->Button = node->Find("FireButton");
    node->Add<AimButton>()->Button =
        Hidden(AddHoldButton(node, {"AimButton", "target", UpperLeft, Small, {Key::MouseRight}}, "Aim"));
    return node;
}

/// Beside the jump control, whose jump is what takes the hero off a wall.
void AddLetGoCaption(Ref<Node> panel, Ref<Node> jump) {
    // Hung on the jump control's left side: it starts 152 units out and is 140 wide, which leaves
    // a gap of 12.
    const auto caption = AddLabel(jump, "LetGoCaption", At(anchor::Left, {-LetGoWidth - 12, 0}, {LetGoWidth, 44}),
                                  "Let go", {.Size = 30, .Horizontal = ui::Align::End});
    caption->Outline = colors::Black;
    caption->GetNode()->SetActive(false);
    // The component goes on the panel and not on the caption, so that hiding the caption does not
    // switch off what has to show it.
    panel->Add<ShownWhileClimbing>()->Display = caption->GetNode();
}

// Jumping, sprinting, crouching and walking are on offer from the start. Flying, the rope, the
// transformation, both ways of getting in and reloading begin hidden.
void AddOnGroundControls(Ref<Node> panel) {
    AddLetGoCaption(panel,
                    AddHoldButton(panel, {"JumpButton", "arrow-up-bold", Corner, Medium + 16, {Key::Space}}, "Jump"));
    AddSprintButton(panel, "SprintButton");
    AddHoldButton(panel, {"CrouchButton", "arrow-down-bold", Beside, Small, {Key::C}}, "Crouch");
    AddHoldButton(panel, {"WalkButton", "walk", FarLeft, Small - 16, {Key::X}}, "Walk");
    Hidden(AddHoldButton(panel, {"FlyButton", "airplane-takeoff", Top, Small, {Key::F}}, "Fly"));
    Hidden(AddHoldButton(panel, {"RopeButton", "anchor", FarUpperLeft, Small, {Key::Q}}, "ShootRope"));
    AddTransformButton(panel);
    if (Platform::Device().DevelopmentBuild)
        AddHoldButton(panel, {"ResetButton", "heart-pulse", {680, 80}, Small - 16, {Key::Backspace}}, "Reset");

    // A car may stand at a station's doorstep, so the two ways on have a place and a key each. Getting in shares
    // both with getting out, which follows it on the vehicles' panels.
    const auto getIn = AddControlButton(panel, {"GetInButton", "car", TopRight, Medium, {Key::E}});
    // `Hidden` passes the node through, so the icon's image can be found on it and made the
    // button's `Face`.
    getIn->Face = Hidden(getIn->GetNode())->Find("Icon")->Get<ui::Image>();
    Hidden(AddControlButton(panel, {"MetroButton", "subway", HighRight, Medium, {Key::T}})->GetNode());

    const auto reload = panel->Add<ReloadButton>();
    const auto button = AddControlButton(panel, {"ReloadButton", "reload", Outermost, Small, {Key::R}});
    button->Clicked.Subscribe(reload, &ReloadButton::Reload);
    // A click calls `Reload` directly instead of going through a named input. The component sits
    // on the panel and holds the hidden button.
    reload->Button = Hidden(button->GetNode());
}

void AddFlightControls(Ref<Node> panel) {
    AddSprintButton(panel, "FlySprintButton");
    // Shares its input, key and place with the ground panel's "FlyButton", so the same press takes
    // off and lands.
    AddHoldButton(panel, {"LandButton", "airplane-landing", Top, Small, {Key::F}}, "Fly");
    Hidden(AddHoldButton(panel, {"FlyRopeButton", "anchor", FarUpperLeft, Small, {Key::Q}}, "ShootRope"));
    // Play starts on foot, so of the two sub-panels only the ground one stays on.
    panel->SetActive(false);
}

// The component goes on the node of a screen and so has an animator beside it, which is what a
// `MenuPanelManager` opens panels by.
template <class Panel>
Ref<Panel> AddPanel(Ref<Node> controls, std::string name, ControlsType type) {
    const auto panel = AddScreen(controls, std::move(name))->GetNode()->Add<Panel>();
    panel->ControlsType = type;
    return panel;
}

/// Above the way out, flush with the screen's edge.
void AddOnFireCaption(Ref<Node> panel, Ref<Node> getOut) {
    // The offset is 48 + 12 = 60 up from the button's top edge to the caption's, which leaves 12
    // units between them. As the button's child, the caption can be seen only while the button is
    // shown.
    const auto caption = AddLabel(getOut, "OnFireCaption",
                                  At(anchor::TopRight, {0, OnFireCaption.y + 12}, OnFireCaption), "On fire: get out!",
                                  {.Size = 34, .Horizontal = ui::Align::End, .Tint = theme::Highlight, .Bold = true});
    caption->Outline = colors::Black;
    caption->GetNode()->SetActive(false);
    panel->Add<ShownWhileBurning>()->Display = caption->GetNode();
}

Ref<Node> AddGetOutButton(Ref<Node> panel) {
    AddTransformButton(panel);
    const auto button = AddControlButton(panel, {"GetOutButton", "exit-to-app", TopRight, Medium, {Key::E}});
    // The manager is looked up at each click, so it need not exist yet when the panel is built.
    button->Clicked.Subscribe([] { PlayerInteractionsManager::Instance()->GetOutFromVehicle(); });
    AddOnFireCaption(panel, button->GetNode());
    return Hidden(button->GetNode());
}

void AddRadioButton(Ref<Node> panel) {
    // An axis with a single control: it is 1 while the button is held and 0 after its release.
    AddAxisButton(AddButtonAxis(panel, "Radio"), {"RadioButton", "radio", Top, Small, {Key::R}}, 1);
}

struct DrivingWidgets {
    Ref<Joystick> Steering;
    Ref<ControlButtonManager> Pedals;
};

DrivingWidgets AddDrivingWidgets(Ref<Node> panel) {
    AddLookPad(panel);
    // The stick steers sideways only, because the pedals drive "Vertical": 1 for gas, -1 for the
    // brake.
    const DrivingWidgets widgets{AddMoveStick(panel, AxisOption::OnlyHorizontal), AddButtonAxis(panel, "Vertical")};
    AddAxisButton(widgets.Pedals, {"GasPedal", "chevron-double-up", {130, 180}, Large, {Key::W, Key::Up}}, 1);
    AddAxisButton(widgets.Pedals, {"BrakePedal", "chevron-double-down", {320, 110}, Medium + 16, {Key::S, Key::Down}},
                  -1);
    return widgets;
}

// Fills what the two-wheelers and the tank have in common, so the tank's component has to be a
// `BikeControlPanel` too. The mounting time is in seconds.
void AddSeatedDriving(BikeControlPanel& panel, float mountingTime) {
    const auto [steering, pedals] = AddDrivingWidgets(panel.GetNode());
    panel.Joysticks = {steering};
    panel.ButtonManager = pedals;
    panel.GetOutButton = AddGetOutButton(panel.GetNode());
    panel.GetInAnimationLength = mountingTime;
}

Ref<Node> AddTwoWheelerPanel(Ref<Node> controls, std::string name, ControlsType type, float mountingTime) {
    const auto panel = AddPanel<BikeControlPanel>(controls, std::move(name), type);
    AddSeatedDriving(*panel, mountingTime);
    // Reads the first joystick, so it must follow `AddSeatedDriving`, which fills that list. The
    // tank shares the widgets but its keys are not eased.
    EaseSteeringKeys(panel->Joysticks.front());
    const auto lean = AddButtonAxis(panel->GetNode(), "Lean");
    AddAxisButton(lean, {"LeanBackButton", "rotate-left", {330, 270}, Small, {Key::Shift}}, -1);
    AddAxisButton(lean, {"LeanForwardButton", "rotate-right", {470, 200}, Small, {Key::C}}, 1);
    return panel->GetNode();
}

/// A shade that sweeps over a weapon's button as it reloads.
Ref<ui::Image> AddReloadIndicator(Ref<Node> button, std::string name = "ReloadIndicator") {
    const auto sweep = AddPicture(button, std::move(name), Inset(), DiscSprite(), theme::Highlight.WithAlpha(0.45f));
    // First among the button's children, ahead of its icon.
    sweep->GetNode()->SetSiblingIndex(0);
    sweep->Type = ui::Image::Style::Filled;
    sweep->FillKind = ui::Image::Fill::Clockwise;
    // Nothing is filled at first, so the shade stays unseen until its owner raises the amount.
    sweep->FillAmount = 0;
    return sweep;
}

void AddRoadPanels(Ref<Node> controls) {
    const Ref<Node> car = AddPanel<CarControlPanel>(controls, "Car", ControlsType::Car)->GetNode();
    EaseSteeringKeys(AddDrivingWidgets(car).Steering);
    AddRadioButton(car);
    AddGetOutButton(car);

    AddTwoWheelerPanel(controls, "Moto", ControlsType::Moto, MotorbikeMountingTime);
    const Ref<Node> bicycle = AddTwoWheelerPanel(controls, "Bike", ControlsType::Bike, 1);
    AddHoldButton(bicycle, {"JumpButton", "arrow-up-bold", Top, Small, {Key::Space}}, "Jump");
}

void AddArmedPanels(Ref<Node> controls) {
    const auto tank = AddPanel<TankControlPanel>(controls, "Tank", ControlsType::Tank);
    AddSeatedDriving(*tank, 1);
    // A plain hold button, without the aiming pad of the other armed panels. Its lower edge is at
    // 320 - 80 = 240, clear of the brake pedal, which ends at 110 + 70 = 180.
    tank->ReloadIndicator = AddReloadIndicator(
        AddHoldButton(tank->GetNode(), {"FireButton", "crosshairs", {330, 320}, Large - 20, {Key::MouseLeft}}, "Fire"));

    const auto copter = AddPanel<HelicopterControlPanel>(controls, "Copter", ControlsType::Copter);
    AddAimingWidgets(copter->GetNode(), *copter, FireSpot, {"Fire"});
    copter->ReloadIndicator = AddReloadIndicator(AddHoldButton(copter->GetNode(), RocketSpot, "Fire2"));
    copter->GetOutButton = AddGetOutButton(copter->GetNode());
    const auto lift = AddButtonAxis(copter->GetNode(), "Vertical_Heli");
    // The same shade serves as a gauge on the rise control. Its own name tells it from the one on
    // the rocket button.
    copter->SpinUpIndicator = AddReloadIndicator(
        AddAxisButton(lift, {"RiseButton", "chevron-double-up", Above, Medium, {Key::Space}}, 1), "SpinUpIndicator");
    AddAxisButton(lift, {"SinkButton", "chevron-double-down", Corner, Medium, {Key::C, Key::Shift}}, -1);

    const auto mech = AddPanel<MechControlPanel>(controls, "Mech", ControlsType::Mech);
    AddAimingWidgets(mech->GetNode(), *mech, FireSpot, {"Fire"});
    mech->ReloadIndicator = AddReloadIndicator(AddHoldButton(mech->GetNode(), RocketSpot, "Fire2"));
    mech->GetOutButton = AddGetOutButton(mech->GetNode());
    mech->GetInAnimationLength = 1;
    // Both turn controls start hidden, and the panel keeps them so that it can show them.
    mech->RotateLeft =
        Hidden(AddHoldButton(mech->GetNode(), {"TurnLeftButton", "rotate-left", Beside, Medium, {Key::Z}}, "TurnLeft"));
    mech->RotateRight = Hidden(
        AddHoldButton(mech->GetNode(), {"TurnRightButton", "rotate-right", Corner, Medium, {Key::X}}, "TurnRight"));
}

}  // namespace

void AddControlPanels(Ref<Node> hud) {
    const Ref<Node> controls = AddArea(hud, "Controls");
    const auto click = controls->Add<AudioSource>();
    click->Clip = Clip(Sound::Click);
    click->Positional = false;

    const auto character = AddPanel<SubPanelsController>(controls, "Character", ControlsType::Character);
    // The hero's panel is the one switched on here, to match `FirstOpen` below.
    character->GetNode()->SetActive(true);
    AddOnGroundControls(AddHeroSubPanel(character, "OnGroundControls", ControlsType::OnFoot));
    AddFlightControls(AddHeroSubPanel(character, "FlyControls", ControlsType::OnFly));
    AddRoadPanels(controls);
    AddArmedPanels(controls);

    // The managers come last, when all the panels are in place; `FirstOpen` needs the hero's
    // animator.
    controls->Add<MenuPanelManager>()->FirstOpen = character->GetPanelAnimator();
    controls->Add<ControlsPanelManager>();
}

}  // namespace content
