/*
 * Turns touches, mouse and keys into the named buttons and axes of the game's input. A button or
 * axis control is a round button with a `HeldControl` on it, whose events go to a `ButtonHandler`
 * for a named button or to a shared `ControlButtonManager` for an axis. Looking around has two
 * sources for the same pair of axes, the look pad and the pad on the fire control, with a switcher
 * that knows the look pad and sits beside the other.
 */
#include "content/interface/hud/ControlWidgets.h"

#include "engine/ui/KeyBinding.h"
#include "game/input/Controls.h"
#include "game/input/widgets/Buttons.h"
#include "game/input/widgets/Joystick.h"
#include "game/input/widgets/LookPads.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr Color Glass = Color::Hex(0x10162c, 0.5f);
constexpr float LookSensitivity = 0.6f;
constexpr float MousePixelsPerCount = 0.6f;
constexpr float SteeringRampTime = 0.35f;  ///< Seconds from the middle to full lock.
constexpr char LookAxisX[] = "Horizontal_R";
constexpr char LookAxisY[] = "Vertical_R";

/// Speaks up in every frame in which it is held, so that another control of the same name cannot release it.
class HeldControl final : public Component, public ui::PointerHandler {
public:
    Event<> WhileHeld;
    Event<> Released;

    /// Before the input hub reads what it sets.
    int CallOrder() const override { return -130; }
    void OnPointerDown(const ui::Pointer&) override {
        held = true;
        // Raised at once, so that a tap which ends before the next frame still counts.
        WhileHeld.Raise();
    }
    void OnPointerUp(const ui::Pointer&) override {
        held = false;
        Released.Raise();
    }
    // Otherwise a control hidden while held would go on speaking up when it is shown again.
    void OnDisable() override { held = false; }
    void OnFrame() override {
        if (held) WhileHeld.Raise();
    }

private:
    bool held = false;
};

}  // namespace

Ref<ui::Button> AddControlButton(Ref<Node> panel, const ControlSpot& spot) {
    // Turns a centre into the offset of the button's own bottom right corner, with x negative to
    // go left. A centre of {85, 100} and a size of 140 give {-15, 30}.
    const Vec2 corner = (spot.Center - spot.Size / 2) * Vec2(-1, 1);
    const auto button =
        AddIconButton(panel, spot.Name, At(anchor::BottomRight, corner, Vec2(spot.Size)), spot.Icon, Glass);
    button->Clicked.Clear();  // Play has sounds of its own.
    BindKeys(button->GetNode(), spot.Keys);
    return button;
}

Ref<Node> AddHoldButton(Ref<Node> panel, const ControlSpot& spot, const std::string& button) {
    const Ref<Node> node = AddControlButton(panel, spot)->GetNode();
    const auto handler = node->Add<ButtonHandler>();
    const auto control = node->Add<HeldControl>();
    control->WhileHeld.Subscribe([handler, button] {
        // `WhileHeld` comes in every frame, so a button that is down already is left alone. If
        // another control of the same name lets go of it, the next frame sets it down again.
        if (!Controls::GetButton(button)) handler->SetDownState(button);
    });
    control->Released.Subscribe([handler, button] { handler->SetUpState(button); });
    return node;
}

Ref<ControlButtonManager> AddButtonAxis(Ref<Node> panel, std::string axis) {
    const auto owner = AddArea(panel, axis + "Buttons")->Add<ControlButtonManager>();
    owner->AxisName = std::move(axis);
    return owner;
}

Ref<Node> AddAxisButton(Ref<ControlButtonManager> axis, const ControlSpot& spot, float value) {
    const Ref<Node> node = AddControlButton(axis->GetNode(), spot)->GetNode();
    node->Get<ui::KeyBinding>()->TakesHeldKey = true;
    const auto control = node->Add<HeldControl>();
    // The axis is written anew in every frame of the hold. With gas and brake both held, letting
    // go of the gas sets 0, and the brake's next frame makes it -1.
    control->WhileHeld.Subscribe([axis, value] { axis->SetAxis(value); });
    control->Released.Subscribe([axis] { axis->SetAxis(0); });
    return node;
}

Ref<TouchPad> AddLookPad(Ref<Node> panel) {
    const Ref<Node> node = AddSheet(panel, "LookPad", colors::Clear)->GetNode();
    node->Add<ui::MouseLookBinding>()->Sensitivity = MousePixelsPerCount;
    const auto pad = node->Add<TouchPad>();
    pad->Sensitivity = LookSensitivity;
    pad->HorizontalAxisName = LookAxisX;
    pad->VerticalAxisName = LookAxisY;
    return pad;
}

Ref<Joystick> AddMoveStick(Ref<Node> panel, AxisOption axes) {
    const Ref<Node> node = AddSheet(panel, "MoveStick", colors::Clear)->GetNode();
    // The sheet is cut down to the bottom left corner, so that the rest of the panel is left to
    // the look pad. It is clear but larger than the stick's base, which gives the thumb room.
    SetArea(node, At(anchor::BottomLeft, {}, {500, 440}));
    const auto stick = node->Add<Joystick>();
    stick->axesToUse = axes;
    stick->Base = AddPicture(node, "Base", At(anchor::Center, {}, Vec2(240)), DiscSprite(), Glass.WithAlpha(0.3f))
                      ->GetNode()
                      ->Get<ui::Rect>();
    stick->Thumb =
        AddPicture(node, "Thumb", At(anchor::Center, {}, Vec2(104)), DiscSprite(), theme::Text.WithAlpha(0.55f))
            ->GetNode()
            ->Get<ui::Rect>();

    const auto keys = node->Add<ui::StickBinding>();
    // When driving, W, S and the up and down arrows belong to the pedals, so the stick must give
    // up its own keys for them.
    if (axes == AxisOption::OnlyHorizontal) keys->Up = keys->Down = {};
    ShowKeyCap(stick->Base->GetNode(), axes == AxisOption::OnlyHorizontal ? "A D" : "WASD");
    return stick;
}

// The stick must come from `AddMoveStick`, which adds the binding. A key is either up or down, so
// without a ramp it would steer to full lock at once.
void EaseSteeringKeys(Ref<Joystick> steering) {
    steering->GetNode()->Get<ui::StickBinding>()->RampTime = SteeringRampTime;
}

void AddAimingWidgets(Ref<Node> panel, AimingWidgets& widgets, const ControlSpot& fire,
                      std::vector<std::string> buttons) {
    widgets.RotatePad = AddLookPad(panel);
    widgets.MoveJoystick = AddMoveStick(panel);

    const Ref<Node> node = AddControlButton(panel, fire)->GetNode();
    node->Get<ui::KeyBinding>()->MouseDrags = true;
    node->Add<ButtonHandler>();
    const auto aim = widgets.AimJoystick = node->Add<JoyPad>();
    // Starts switched off, as it writes the same axes as the look pad.
    aim->SetEnabled(false);
    aim->HorizontalAxisName = LookAxisX;
    aim->VerticalAxisName = LookAxisY;
    aim->PadControlStyle = ControlStyle::Look;
    aim->UseJoy = false;
    aim->Multipler = LookSensitivity;
    // The pad gets a base and a thumb of no size and without a picture, so no stick is drawn on
    // the fire control.
    aim->Base = AddArea(node, "Base", At(anchor::Center, {}, {}))->Get<ui::Rect>();
    aim->Thumb = AddArea(node, "Thumb", At(anchor::Center, {}, {}))->Get<ui::Rect>();

    const auto switcher = node->Add<LookControlsSwitcher>();
    switcher->TouchPad = widgets.RotatePad;
    // This control has no `HeldControl`; the names of its inputs go to the switcher instead. The
    // hero passes "Aim" and "Fire", the helicopter and the mech "Fire" alone.
    switcher->InputButtons = std::move(buttons);
}

}  // namespace content
