/*
 * Draws one weapon slot as a panel button and turns a click into a choice or a purchase. The slot
 * is looked up afresh in the player's weapon set on each call, so no copy of it is held here. The
 * picture is redrawn when the component is enabled and after a purchase.
 */
#include "game/combat/weapons/UIWeaponHelper.h"

#include "engine/scene/Node.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/combat/weapons/WeaponSet.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/screen/ShopDialogPanel.h"

using namespace engine;

namespace game {

void UIWeaponHelper::OnCreate() {
    if (!Button) Button = GetNode()->Get<ui::Button>();
    if (!ButtonIcon) ButtonIcon = GetNode()->Get<ui::Image>();
}

const WeaponSlot& UIWeaponHelper::RelatedSlot() const {
    // A swapped-in hero may have fewer slots than the panel has buttons.
    static const WeaponSlot absent;
    const WeaponSet& set = PlayerManager::Instance()->WeaponController->WeaponSet;
    return set.HasSlot(RelatedSlotIndex) ? set.Slots[RelatedSlotIndex] : absent;
}

bool UIWeaponHelper::SlotIsLocked() const { return !RelatedSlot().Available(); }

void UIWeaponHelper::UpdateImage() {
    const Ref<Weapon> weapon = RelatedSlot().WeaponPrefab;
    // A weapon is drawn even if its slot is locked. Without one, a locked slot shows the lock and
    // stays clickable so it can be bought, while an unlocked one is empty and can't be clicked.
    const bool forSale = !weapon && SlotIsLocked();
    Button->Interactable = weapon || forSale;
    if (weapon) {
        WeaponIcon->Picture = weapon->image;
    } else {
        WeaponIcon->Picture = forSale ? ShopManager::Instance()->ShopIcons.LockedSlotSprite : EmptySlotIcon;
    }
    if (WaterMark) WaterMark->SetActive(!weapon);
}

void UIWeaponHelper::OnClick() {
    if (SlotIsLocked()) {
        // The callback may run after this button is gone, so it holds a reference and tests it
        // before redrawing.
        WeaponDialogPanel::BuyWeaponSlot(RelatedSlot().BuyToUnlock, [self = Ref(this)] {
            if (self) self->UpdateImage();
        });
        return;
    }
    PlayerManager::Instance()->WeaponController->ChooseSlot(RelatedSlotIndex);
    WeaponManager::Instance()->CloseWeaponPanel();
}

}  // namespace game
