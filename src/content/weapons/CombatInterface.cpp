/*
 * Builds the on-foot combat controls and hands each widget to the game object that drives it: the
 * weapon card and its wheel, the bar of powers, the combo meter and the shield's charge.
 * AddCombatInterface only connects things that are already there, so the hero with his powers, the
 * managers, the canvas and the HUD have to exist before it is called. Buttons and powers refer to
 * each other: a button's events call into the power, and the power holds the button so that it can
 * show or hide it.
 */
#include "content/weapons/CombatInterface.h"

#include "content/interface/hud/ControlWidgets.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/PowerIcons.h"
#include "content/weapons/Weapons.h"
#include "engine/render/Font.h"
#include "engine/ui/KeyBinding.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/powers/CastMeteorSwarm.h"
#include "game/combat/powers/ElectroCharging.h"
#include "game/combat/powers/ElectroShot.h"
#include "game/combat/powers/FlameThrowerAbility.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/powers/GroundPunch.h"
#include "game/combat/powers/PowerSlots.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/powers/SuperSonicStrike.h"
#include "game/combat/powers/ThunderBolt.h"
#include "game/combat/weapons/UIWeaponHelper.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/frontend/hud/HudWidgets.h"
#include "game/input/widgets/Buttons.h"
#include "game/player/stats/CharacterStatDisplay.h"
#include "game/shop/equipment/StuffHelper.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr Color Glass = Color::Hex(0x10162c, 0.5f);

// Weapons

void AddSlotButton(Ref<Node> panel, int index, const char* caption, float angle) {
    constexpr float WheelRadius = 330;
    // Angle zero is at the top and larger angles go clockwise, as sine gives x and cosine y. Slot
    // 1 of 7 sits at 51.4 degrees, or (258, 206). Neighbours are 286 apart, which leaves a gap of
    // 36 between discs of 250.
    const Area place = At(anchor::Center, Vec2(std::sin(angle), std::cos(angle)) * WheelRadius, Vec2(250));
    const auto disc = AddPicture(panel, fmt::format("Slot{}", index), place, DiscSprite(), theme::Plain);
    disc->TakesPointers = true;
    const Ref<Node> node = disc->GetNode();
    const auto button = MakeButton(node);
    // Slot 0 answers to the key 1, slot 1 to the key 2, and so on.
    BindKeys(node, {Key(int(Key::Digit1) + index)});
    AddLabel(node, "Caption", BottomRow(24, 36), caption, {.Size = 24, .Tint = theme::DimText});

    const auto slot = node->Add<UIWeaponHelper>();
    // The index ties the button to a weapon slot, so the order of Slots in AddWeaponWheel has to
    // follow that of the weapon slots.
    slot->RelatedSlotIndex = index;
    slot->WeaponIcon = AddPicture(node, "Weapon", Inset(36, 24, 36, 56));
    slot->EmptySlotIcon = Font::Icon("minus");
    button->Clicked.Subscribe(slot, &UIWeaponHelper::OnClick);
}

Ref<ChooseWeaponPanel> AddWeaponWheel(Ref<Node> canvas) {
    using enum WeaponSlotTypes;
    constexpr WeaponSlotTypes Slots[] = {None, Melee, Additional, Main, Heavy, Universal, Universal};
    const Ref<Node> node = AddSheet(canvas, "ChooseWeaponPanel")->GetNode();
    // The wheel stays hidden until the weapon card opens it.
    node->SetActive(false);
    const auto wheel = node->Add<ChooseWeaponPanel>();
    for (int i = 0; i < std::ssize(Slots); ++i)
        AddSlotButton(node, i, WeaponSlotCaption(Slots[i]), 2 * Pi * float(i) / std::size(Slots));

    const auto close = AddIconButton(node, "CloseWeaponsButton", At(anchor::Center, {}, Vec2(130)), "close");
    // Tab closes the wheel as well as opening it from the card, so one key does both.
    WhenPressed(close, {Key::Tab, Key::Escape}, wheel, &ChooseWeaponPanel::ClosePanel);
    return wheel;
}

void AddWeaponButton(PlayScene& scene, Ref<Node> onFoot) {
    // The wheel is a sheet on the canvas, while the card belongs to the on-foot controls. The
    // manager and the card are both given the same wheel.
    const auto wheel = AddWeaponWheel(scene.Canvas);
    scene.Managers->GetInChildren<WeaponManager>()->chooseWeaponPanel = wheel->GetNode();

    const Ref<Node> card = AddCard(onFoot, "WeaponButton", At(anchor::TopRight, {-30, -134}, {220, 150}), Glass);
    WhenPressed(MakeButton(card), {Key::Tab}, wheel, &ChooseWeaponPanel::OpenPanel);
    // The card's picture and ammunition text are only created here; the hero's WeaponController
    // gets them to keep up to date.
    const auto weapons = scene.Hero->Get<WeaponController>();
    weapons->WeaponImage = AddPicture(card, "WeaponImage", Inset(10, 0, 10, 24), WeaponIcon(WeaponNameList::Fists));
    weapons->AmmoText = AddLabel(card, "AmmoText", BottomRow(4, 38), {}, {.Size = 28, .Bold = true});
}

// Powers

/// Lays out the powers' buttons side by side, each under its own key of 1 to 8. Only the powers that the hero has take
/// a slot; a power shows its button itself, and the slot shows a dim socket with the key while the button is hidden.
class PowerBar {
public:
    // The bar is wide enough for eight slots, 8 * 90 = 720. Each slot is 84 wide, which leaves 6
    // between them.
    explicit PowerBar(Ref<Node> parent)
        : bar(AddArea(parent, "Powers", At(anchor::BottomLeft, {500, 24}, {8 * Pitch, Size}))),
          slots(bar->Add<PowerSlots>()) {
        const auto row = bar->Add<ui::ListLayout>();
        row->Horizontal = true;
        row->Spacing = Pitch - Size;
    }

    // Returns the power's button, for the caller to wire up. The order of calls decides the key
    // and the place: the third power added gets the key 3.
    template <class Kind>
    Ref<Node> Add(const char* name, const char* icon, Color color) {
        // Taken from the number of slots so far, so it has to be read before the new slot is
        // pushed below.
        const Key key = Key(int(Key::Digit1) + std::ssize(slots->Slots));
        const Ref<Node> place = AddArea(bar, fmt::format("{}Slot", name), At(anchor::Left, {}, Vec2(Size)));
        place->SetActive(false);
        const Ref<Node> socket = AddSocket(place, icon, key);
        const std::size_t index = slots->Slots.size();
        // An invisible disc over the socket that takes the clicks, since the socket and its icon
        // let pointers through. Pressing it asks PowerSlots to explain the power.
        const Ref<Node> press = AddPicture(socket, "Press", Inset(), DiscSprite(), colors::Clear)->GetNode();
        // The lambda copies the slots' reference and the index instead of capturing this, because
        // the PowerBar is a local of AddPowerButtons and is gone by the time of a click.
        MakeButton(press)->Clicked.Subscribe([slots = slots, index] { slots->Explain(index); });
        press->Add<ui::KeyBinding>(std::vector{key});
        const auto button = AddIconButton(place, name, Inset(), icon, color.WithAlpha(0.8f));
        // Drops whatever was subscribed to the click. The powers act when the button goes down or
        // up, and the callers of Add subscribe to that.
        button->Clicked.Clear();
        BindKeys(button->GetNode(), {key});
        // Hidden at first, so the socket shows until the power turns its button on.
        button->GetNode()->SetActive(false);
        // The parts are found by name, so "Icon" and "KeyCap" have to match what AddSocket,
        // ShowKeyCap and AddIconButton call them.
        slots->Slots.push_back({.Place = place,
                                .Socket = socket,
                                .SocketIcon = socket->Find("Icon"),
                                .SocketKey = socket->Find("KeyCap"),
                                .Press = press,
                                .Button = button->GetNode(),
                                .ButtonIcon = button->GetNode()->Find("Icon")->Get<ui::Image>(),
                                .Find = &PowerSlots::FindIn<Kind>});
        return button->GetNode();
    }

private:
    static constexpr float Size = 84;
    static constexpr float Pitch = 90;

    /// A dim picture of the power with its key, in the place of its button while that is hidden.
    static Ref<Node> AddSocket(Ref<Node> place, const char* icon, Key key) {
        const auto socket = AddPicture(place, "Socket", Inset(), DiscSprite(), Glass);
        socket->TakesPointers = false;
        const Ref<Node> node = socket->GetNode();
        // The picture spans 0.19 to 0.81 of the slot, about 52 of its 84 units.
        AddPicture(node, "Icon", {Vec2(0.19f), Vec2(0.81f), anchor::Center, {}, {}}, Font::Icon(icon),
                   theme::DimText.WithAlpha(0.45f))
            ->TakesPointers = false;
        ShowKeyCap(node, key);
        return node;
    }

    // Declared before slots, whose initialiser already uses it; members are initialised in this
    // order.
    Ref<Node> bar;
    Ref<PowerSlots> slots;
};

Ref<Node> Pressing(Ref<Node> button, const std::string& virtualButton) {
    // For powers that listen to a named virtual button: down and up set its state. The lambdas
    // copy the name, as the caller's string is only a temporary.
    const auto handler = button->Add<ButtonHandler>();
    button->Add<ButtonOnDown>()->OnDownEvents.Subscribe([=] { handler->SetDownState(virtualButton); });
    button->Add<ButtonOnUp>()->OnUpEvents.Subscribe([=] { handler->SetUpState(virtualButton); });
    return button;
}

Ref<Node> Casting(Ref<Node> button, Ref<Talent> talent) {
    const auto disc = button->Get<ui::Image>();
    // With a filled style the disc can be drawn in part, clockwise, like a clock that runs as the
    // power recovers.
    disc->Type = ui::Image::Style::Filled;
    disc->FillKind = ui::Image::Fill::Clockwise;
    button->Add<ButtonOnDown>()->OnDownEvents.Subscribe([disc, talent] {
        // The disc's TakesPointers doubles as the sign that the talent may be cast; while it is
        // off, a press does nothing.
        if (disc->TakesPointers) talent->OnPointerDown();
    });
    return button;
}

// For powers that last while the button is held. Kind is deduced from the power and both its
// methods, so these have to belong to the same class.
template <class Kind>
Ref<Node> Holding(Ref<Node> button, Ref<Kind> power, void (Kind::*down)(), void (Kind::*up)()) {
    button->Add<ButtonOnDown>()->OnDownEvents.Subscribe(power, down);
    button->Add<ButtonOnUp>()->OnUpEvents.Subscribe(power, up);
    return button;
}

void AddPowerButtons(Ref<Node> hero, Ref<Node> onFoot) {
    // The order below gives the keys: 1 electro shot, 2 ground punch, 3 super kick, 4 flames, 5
    // charging, 6 thunder, 7 sonic strike, 8 meteors. Moving a line moves its key as well.
    PowerBar bar(onFoot);
    hero->GetInChildren<ElectroShot>()->ElectroShotButton =
        Pressing(bar.Add<ElectroShot>("ElectroShotButton", "flash", palette::Blue), "ElectroShot");
    hero->GetInChildren<GroundPunch>()->GroundPunchButton =
        Pressing(bar.Add<GroundPunch>("GroundPunchButton", power_icons::GroundPunch, palette::Orange), "GroundPunch");
    hero->GetInChildren<SuperKick>()->SuperKickButton =
        Pressing(bar.Add<SuperKick>("SuperKickButton", power_icons::SuperKick, palette::Green), "SuperKick");

    // Flames and charging need both ends of a press, one to start and one to stop.
    const auto flame = hero->GetInChildren<FlameThrowerAbility>();
    flame->FlameThrowerButton =
        Holding(bar.Add<FlameThrowerAbility>("FlameButton", power_icons::FireHands, palette::Red), flame,
                &FlameThrowerAbility::ButtonDown, &FlameThrowerAbility::ButtonUp);
    const auto charging = hero->GetInChildren<ElectroCharging>();
    charging->ElectroChargingButton =
        Holding(bar.Add<ElectroCharging>("ChargeButton", power_icons::Recharge, palette::Teal), charging,
                &ElectroCharging::OnButtonDown, &ElectroCharging::OnButtonUp);

    // The last three are cast on the press alone, so letting go has no effect on them.
    const auto thunder = hero->GetInChildren<ThunderBolt>();
    thunder->ThunderBoltButton =
        Casting(bar.Add<ThunderBolt>("ThunderButton", power_icons::LightningBolt, palette::Purple), thunder);
    const auto dash = hero->GetInChildren<SuperSonicStrike>();
    dash->SuperSonicButton =
        Casting(bar.Add<SuperSonicStrike>("SuperSonicButton", power_icons::SonicStrike, palette::Cyan), dash);
    const auto meteors = hero->GetInChildren<CastMeteorSwarm>();
    meteors->MeteorSwarmButton =
        Casting(bar.Add<CastMeteorSwarm>("MeteorButton", power_icons::MeteorSwarm, palette::Crimson), meteors);
}

void AddComboMeter(Ref<ComboManager> combos, Ref<Node> hud) {
    // One card under two names: the manager keeps it to show and hide, and the text and the gauge
    // are placed inside it.
    const Ref<Node> card = combos->ComboPanel =
        AddCard(hud, "ComboPanel", At(anchor::Bottom, {0, 130}, {560, 84}), Glass);
    combos->ComboMeterText =
        AddLabel(card, "ComboText", TopRow(6, 48), {}, {.Size = 32, .Tint = theme::Highlight, .Bold = true});
    combos->ComboMeterSlider = AddGauge(card, "ComboTime", BottomRow(12, 12, 24), theme::Highlight);
    // Hidden until there is a combo to show.
    card->SetActive(false);
}

/// The shield's charge as a number, under the health, stamina and experience, its icon in their column. The end of the
/// bars lies under the arena's match card on a narrow screen, and the top middle is the banners'. It shows while the
/// shield is on.
void AddShieldCharge(Ref<ForceField> field, Ref<Node> hud) {
    // The label starts out empty; the StatText added below is what the shield's stat writes
    // through.
    const auto number = AddLabel(hud->Find("Main"), "ShieldCharge", At(anchor::TopLeft, {396, -156}, {100, 44}), {},
                                 {.Size = 30, .Horizontal = ui::Align::Start, .Tint = palette::Cyan, .Bold = true});
    number->Outline = Color::Hex(0x0b0f1e, 0.85f);
    AddPicture(number->GetNode(), "Icon", At(anchor::Left, {-46, 0}, {40, 40}), Font::Icon("shield-outline"),
               palette::Cyan);
    field->ForceFieldStat.StatDisplay = number->GetNode()->Add<StatText>();
    // The icon is a child of the number, so both vanish and return together.
    number->GetNode()->SetActive(false);
}

}  // namespace

// Finds the on-foot controls by their path in the HUD, so renaming "Controls" or "Character" there
// breaks this. The shield is reached through the hero's StuffHelper, which has to hold its
// ForceField by now.
void AddCombatInterface(PlayScene& scene) {
    const Ref<Node> onFoot = scene.Hud->Find("Controls/Character");
    AddWeaponButton(scene, onFoot);
    AddPowerButtons(scene.Hero, onFoot);
    AddComboMeter(scene.Managers->GetInChildren<ComboManager>(), scene.Hud);
    AddShieldCharge(scene.Hero->Get<StuffHelper>()->ForceField, scene.Hud);
}

// The words under the wheel's slots. The type None stands for bare hands and reads "Fists". There
// is no default case, so that compilers can warn when a new type has no caption; a value outside
// the list gives an empty string, never null.
const char* WeaponSlotCaption(WeaponSlotTypes type) {
    switch (type) {
        case WeaponSlotTypes::None: return "Fists";
        case WeaponSlotTypes::Melee: return "Melee";
        case WeaponSlotTypes::Additional: return "Sidearm";
        case WeaponSlotTypes::Main: return "Main";
        case WeaponSlotTypes::Heavy: return "Heavy";
        case WeaponSlotTypes::Universal: return "Any";
    }
    return "";
}

}  // namespace content
