/*
 * Builds the shop's dialogs: picking a slot for a weapon or a power, seeing what is worn, and
 * getting gems for an ad. `AddDialog` makes a hidden card, `AddRow` a row in it, and `AddSlot` a
 * button that enters itself in the dialog's `DialogHelpers`. The order of the `AddSlot` calls
 * matters, since a slot's default key comes from the number already entered. `AddShopDialogs`
 * hangs the cards below one hidden sheet and gives them to the shop manager.
 */
#include <optional>

#include "content/interface/kit/Widgets.h"
#include "content/items/ShopScreen.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/CombatInterface.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/Loadout.h"
#include "game/shop/screen/DialogSlotHelper.h"
#include "game/shop/screen/ShopDialogPanel.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr Vec2 SlotSize{190, 190};
constexpr float SlotGap = 16;
constexpr float TitleHeight = 120;

template <class Dialog>
Ref<Dialog> AddDialog(Ref<Node> holder, const std::string& name, const std::string& title, int columns, int rows) {
    // Each slot counts with one gap. Four columns and two rows make 824 by 412, so the card is 904
    // wide and 562 high. A single column would come to 286, and the minimum of 560 leaves room for
    // the title.
    const Vec2 slots = (SlotSize + SlotGap) * Vec2(columns, rows);
    const Ref<Node> card =
        AddCard(holder, name, At(anchor::Center, {}, {std::max(slots.x + 80, 560.0f), slots.y + TitleHeight + 30}),
                theme::Panel.WithAlpha(1));
    card->SetActive(false);
    const auto dialog = card->Add<Dialog>();
    AddLabel(card, "Title", TopRow(24, 70, 110), title, {.Size = 44, .Bold = true});
    const auto close = AddIconButton(card, "CloseDialogButton", At(anchor::TopRight, {-24, -24}, {68, 68}), "close");
    // Escape does the same as the button. `Deinit` belongs to the base class, so `Dialog` must
    // derive from `ShopDialogPanel`.
    WhenPressed(close, {Key::Escape}, dialog, &ShopDialogPanel::Deinit);
    return dialog;
}

/// A centred row, counted from the top.
Ref<Node> AddRow(Ref<ShopDialogPanel> dialog, int index) {
    // Row 0 starts at 120, just below the title, and row 1 at 326.
    const Ref<Node> row =
        AddArea(dialog->GetNode(), "Row", TopRow(TitleHeight + (SlotSize.y + SlotGap) * float(index), SlotSize.y));
    const auto layout = row->Add<ui::ListLayout>();
    layout->Horizontal = true;
    layout->Spacing = SlotGap;
    layout->Along = ui::Align::Center;
    return row;
}

/// A slot's key is its place in the dialog, unless it has a key of its own elsewhere to keep.
template <class Slot>
Ref<Slot> AddSlot(Ref<Node> row, const std::string& name, const std::string& caption, int index = 0,
                  std::optional<Key> key = {}) {
    // Found through the row's parent, so the row must be a direct child of the dialog's card, as
    // `AddRow` makes it.
    const auto dialog = row->Parent()->Get<ShopDialogPanel>();
    const Ref<Node> card = AddCard(row, name, At(anchor::Center, {}, SlotSize));
    const auto slot = card->Add<Slot>();
    slot->DialogPanel = dialog;
    slot->SlotIndex = index;
    slot->AvailavleColor = theme::Accent;
    slot->NotAvailavleColor = theme::Plain;
    slot->HighlightedColor = theme::Highlight;
    slot->BuyFirstColor =
        palette::Purple;  // Apart from the blue of a free slot and the grey of one that cannot take it.
    slot->ItemIcon = AddPicture(card, "Item", Inset(24, 16, 24, 52));
    AddLabel(card, "Caption", BottomRow(10, 36, 8), caption, {.Size = 26, .Bold = true});
    // The default key is read before the slot is entered below, so the first slot gets `Digit1`
    // and the third `Digit3`. Entering it earlier would shift each key by one. The sum relies on
    // the digit keys following one another in `Key`, and a tenth slot would go past `Digit9`.
    WhenPressed(MakeButton(card), {key.value_or(Key(int(Key::Digit1) + int(dialog->DialogHelpers.size())))}, slot,
                &Slot::OnClick);
    dialog->DialogHelpers.push_back(slot);
    return slot;
}

Ref<ShopDialogPanel> AddWeaponDialog(Ref<Node> holder, const WeaponSet& weapons) {
    const int count = int(weapons.Slots.size());
    // One column fewer than there are slots, as the fists' slot gets no card.
    const auto dialog = AddDialog<WeaponDialogPanel>(holder, "WeaponDialog", "Choose a slot", count - 1, 1);
    dialog->DialogPanelTypes = {ItemsTypes::Weapon};
    const Ref<Node> row = AddRow(dialog, 0);
    for (int index = 0; index < count; ++index) {
        const WeaponSlotTypes type = weapons.Slots[index].WeaponSlotType;
        // The same key as on the weapon wheel, where the fists take the first.
        if (type != WeaponSlotTypes::None)
            AddSlot<DialogWeaponSlotHelper>(row, fmt::format("Slot{}", index), WeaponSlotCaption(type), index,
                                            Key(int(Key::Digit1) + index));
    }
    return dialog;
}

Ref<ShopDialogPanel> AddPowerDialog(Ref<Node> holder) {
    // The width follows the passive row. The active row is centred above it.
    const auto dialog = AddDialog<SuperPowerDialogPanel>(holder, "PowerDialog", "Which power makes room?",
                                                         Loadout::PassiveSlotCount, 2);
    dialog->DialogPanelTypes = {ItemsTypes::Ability};
    for (const bool active : {true, false}) {
        const Ref<Node> row = AddRow(dialog, active ? 0 : 1);
        const std::string kind = active ? "Active" : "Passive";
        for (int index = 0; index < int(active ? Loadout::ActiveSlotCount : Loadout::PassiveSlotCount); ++index) {
            // The index starts again at 0 in each row, so only `Active` tells the first active
            // slot from the first passive one. The keys do not start again: after three active
            // slots, the first passive one has key 4.
            AddSlot<DialogSuperpowerSlotHelper>(row, fmt::format("{}{}", kind, index), kind, index)->Active = active;
        }
    }
    return dialog;
}

Ref<ShopDialogPanel> AddOutfitDialog(Ref<Node> holder) {
    using enum SkinSlot;
    // The table is laid out as on the screen. Its size must agree with the 4 columns and 2 rows
    // given to `AddDialog`.
    const std::pair<SkinSlot, const char*> rows[2][4] = {
        {{Hat, "Hat"}, {Glass, "Eyes"}, {Chest, "Armour"}, {LeftBracelet, "Wrist"}},
        {{Body, "Top"}, {Hands, "Hands"}, {Thighs, "Legs"}, {Foots, "Feet"}}};
    const auto dialog = AddDialog<SkinDialogPanel>(holder, "OutfitDialog", "What you are wearing", 4, 2);
    dialog->DialogPanelTypes = {ItemsTypes::Clothes, ItemsTypes::Accessory};
    for (int index = 0; const auto& slots : rows) {
        const Ref<Node> row = AddRow(dialog, index++);
        // The caption is also the node's name. `SlotIndex` stays 0 for each of these, and
        // `SlotType` tells them apart.
        for (const auto& [slot, caption] : slots) AddSlot<DialogSkinSlotHelper>(row, caption, caption)->SlotType = slot;
    }
    return dialog;
}

Ref<Node> AddGemsDialog(Ref<Node> holder) {
    const auto dialog = AddDialog<BuyGemsDialogPanel>(holder, "GemsDialog", "Gems for an ad", 1, 1);
    dialog->FreeGemsIcon = GemsIcon();
    const auto offer = AddSlot<DialogBuyGemsSlotHelper>(AddRow(dialog, 0), "FreeGemsButton", "");
    offer->ForFree = true;
    // The label that `AddSlot` makes for the caption shows the price here. It is found by its node
    // name, so the name has to stay the same in both places.
    offer->PriceText = offer->GetNode()->Find("Caption")->Get<ui::Text>();
    offer->ValueText =
        AddLabel(offer->GetNode(), "Value", At(anchor::TopRight, {-8, -4}, {70, 44}), {}, {.Size = 32, .Bold = true});
    return dialog->GetNode();
}

}  // namespace

void AddShopDialogs(Ref<Node> screen, Ref<ShopManager> shop, const PlayScene& scene) {
    // The sheet and the cards in it each start inactive.
    const Ref<Node> holder = shop->Links.DialogPanelPlaceholder = AddSheet(screen, "Dialogs")->GetNode();
    holder->SetActive(false);
    // The weapon dialog makes its cards from the hero's weapon slots as they are now, so those
    // must be set up before this call.
    shop->Links.DialogPanelPrefabs = {AddWeaponDialog(holder, scene.Hero->Get<WeaponController>()->WeaponSet),
                                      AddPowerDialog(holder), AddOutfitDialog(holder)};
    // Kept apart from the list above, and it has no `DialogPanelTypes` set.
    shop->BuyGemsPanel = AddGemsDialog(holder);
}

}  // namespace content
