/*
 * Sends a click on a slot's button to its dialog panel, as a purchase or a use, and paints the
 * button as the panel decided. BuyFirst steers both the click and the colour, so the panel has to
 * set it before it calls UpdateSlot.
 */
#include "game/shop/screen/DialogSlotHelper.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/shop/screen/ShopDialogPanel.h"

using namespace engine;

namespace game {

void DialogSlotHelper::OnClick() {
    if (BuyFirst) {
        DialogPanel->BuySlot(*this);
    } else {
        DialogPanel->ProceedSlot(*this);
    }
}

void DialogSlotHelper::UpdateSlot(bool available, SpritePtr picture, bool highlighted) {
    if (!Button) Button = GetNode()->Get<ui::Button>();
    if (!ButtonIcon) ButtonIcon = GetNode()->Get<ui::Image>();
    Button->Interactable = available;
    // A slot still to buy is offered too, but must not read as one that is free to use.
    ButtonIcon->Tint = highlighted  ? HighlightedColor
                       : !available ? NotAvailavleColor
                       : BuyFirst   ? BuyFirstColor
                                    : AvailavleColor;
    // This test has to precede the move below, which gives the picture away.
    ItemIcon->GetNode()->SetActive(bool(picture));
    ItemIcon->Picture = std::move(picture);
}

const WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    const WeaponSet& weapons = PlayerManager::Instance()->DefaultWeaponController->WeaponSet;
    // The pointer leads into the hero's own weapon set, not to a copy.
    return weapons.HasSlot(SlotIndex) ? &weapons.Slots[SlotIndex] : nullptr;
}

}  // namespace game
