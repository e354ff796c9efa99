/*
 * Fills the slot buttons of the shop's dialogs and carries out the clicks on them. For each button
 * UpdatePanel asks the panel's virtual methods whether it can be used, what it pictures and
 * whether it is highlighted; a click comes back through ProceedSlot or BuySlot. Panels tell kinds
 * of button apart by casts, and a button of another kind ends up unavailable or without a picture.
 * currItem carries the item from the refresh to the click.
 */
#include "game/shop/screen/ShopDialogPanel.h"

#include "engine/ui/Graphic.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/frontend/UniversalYesNoPanel.h"
#include "game/frontend/ads/HelpfulAds.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerAbilityManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/shop/screen/DialogSlotHelper.h"

using namespace engine;

namespace game {

namespace {

// Null stands both for another kind of button and for a slot that the hero lacks, so callers need
// one test.
const WeaponSlot* WeaponSlotOf(const DialogSlotHelper& button) {
    const auto* helper = dynamic_cast<const DialogWeaponSlotHelper*>(&button);
    return helper ? helper->RelatedSlot() : nullptr;
}

DialogBuyGemsSlotHelper* AsFreeOffer(DialogSlotHelper& button) {
    auto* helper = dynamic_cast<DialogBuyGemsSlotHelper*>(&button);
    return helper && helper->ForFree ? helper : nullptr;
}

SpritePtr IconOf(Ref<GameItem> item) { return item ? item->ShopVariables.ItemIcon : nullptr; }

}  // namespace

void ShopDialogPanel::UpdatePanel(Ref<GameItem> item) {
    // Null keeps the former item, so a plain refresh redraws for it and a later click still has
    // it.
    if (item) currItem = item;
    for (const Ref<DialogSlotHelper>& button : DialogHelpers) {
        const bool available = CheckAvailable(*button, currItem);  // First: it decides whether the picture is a lock.
        button->UpdateSlot(available, GetImage(*button), CheckHighlighted(*button, currItem));
    }
}

void ShopDialogPanel::Deinit() { ShopManager::Instance()->CloseDialogPanel(); }

bool WeaponDialogPanel::CheckAvailable(DialogSlotHelper& slot, Ref<GameItem> item) {
    const WeaponSlot* related = WeaponSlotOf(slot);
    const auto weapon = item.As<GameItemWeapon>();
    if (!related || !weapon) return false;
    // Set before the types are compared, so a locked slot shows its lock even for a weapon that
    // would not fit. The return above leaves the flag as it was.
    slot.BuyFirst = !related->Available();
    const WeaponSlotTypes type = related->WeaponSlotType;
    return type == WeaponSlotTypes::Universal || type == WeaponController::GetTargetSlot(weapon->Weapon);
}

SpritePtr WeaponDialogPanel::GetImage(DialogSlotHelper& slot) {
    if (slot.BuyFirst) return ShopManager::Instance()->ShopIcons.LockedSlotSprite;
    const WeaponSlot* related = WeaponSlotOf(slot);
    return related && related->WeaponPrefab ? related->WeaponPrefab->image : nullptr;
}

void WeaponDialogPanel::ProceedSlot(DialogSlotHelper& slot) {
    StuffManager::Instance()->EquipWeapon(currItem.As<GameItemWeapon>(), slot.SlotIndex, false);
    Deinit();
}

void WeaponDialogPanel::BuySlot(DialogSlotHelper& slot) {
    // The dialog stays open here, unlike after ProceedSlot; the purchase refreshes it, so the new
    // slot can be picked next.
    if (const WeaponSlot* related = WeaponSlotOf(slot)) BuyWeaponSlot(related->BuyToUnlock);
}

void WeaponDialogPanel::BuyWeaponSlot(Ref<GameItem> unlockItem, std::function<void()> afterPurchase) {
    const auto shop = ShopManager::Instance();
    const ShopVariables& terms = unlockItem->ShopVariables;
    const std::string question = fmt::format("Do you realy want to buy {} for {} gems?", terms.Name, terms.price);
    // The offer appears even when this is false; the yes/no panel is told so through its last
    // argument.
    const bool canBuy = shop->ItemAvailableForBuy(unlockItem) && shop->EnoughMoneyToBuyItem(unlockItem);
    // Captured by value, so that the action stays valid if the answer comes after this method has
    // returned. The refresh precedes the caller's action, and an empty action is skipped because
    // calling an empty std::function throws.
    const auto buy = [shop, unlockItem, afterPurchase] {
        shop->Buy(unlockItem);
        shop->UpdateDialogPanel();
        if (afterPurchase) afterPurchase();
    };
    UniversalYesNoPanel::Instance()->DisplayOffer("Buy slot?", question, buy, {}, !canBuy);
}

SpritePtr SkinDialogPanel::GetImage(DialogSlotHelper& slot) {
    const auto* helper = dynamic_cast<DialogSkinSlotHelper*>(&slot);
    return helper ? IconOf(StuffManager::ItemInSkinSlot(helper->SlotType)) : nullptr;
}

bool SuperPowerDialogPanel::CheckAvailable(DialogSlotHelper& slot, Ref<GameItem> item) {
    const auto* helper = dynamic_cast<DialogSuperpowerSlotHelper*>(&slot);
    const auto ability = item.As<GameItemAbility>();
    // An active ability fits the active row only, and a passive one the passive row only.
    return helper && ability && helper->Active == ability->IsActive;
}

SpritePtr SuperPowerDialogPanel::GetImage(DialogSlotHelper& slot) {
    const auto* helper = dynamic_cast<DialogSuperpowerSlotHelper*>(&slot);
    if (!helper) return {};
    const auto& row =
        helper->Active ? PlayerAbilityManager::ActiveAbilities() : PlayerAbilityManager::PasiveAbilities();
    // SlotIndex counts within the button's own row, so both rows can use the same number.
    return IconOf(row.at(slot.SlotIndex));
}

void SuperPowerDialogPanel::ProceedSlot(DialogSlotHelper& slot) {
    StuffManager::Instance()->EquipAbility(currItem.As<GameItemAbility>(), slot.SlotIndex);
    ShopManager::Instance()->UpdateInfo();
    Deinit();
}

bool BuyGemsDialogPanel::CheckAvailable(DialogSlotHelper& slot, Ref<GameItem>) {
    const auto help = HelpfullAdsManager::Instance();
    return AsFreeOffer(slot) && help && help->IsReady();
}

SpritePtr BuyGemsDialogPanel::GetImage(DialogSlotHelper& slot) {
    // Besides choosing the picture this writes the button's price and amount, so each refresh
    // renews all three.
    DialogBuyGemsSlotHelper* offer = AsFreeOffer(slot);
    if (!offer) return {};
    const auto help = HelpfullAdsManager::Instance();
    // Without the manager, or without a money ad of this type, the amount reads "X0".
    const auto gems = help ? help->GetAdsByType(HelpfullAdsType::FreeGems).As<MoneyAds>() : nullptr;
    offer->PriceText->Content = "FREE!";
    offer->ValueText->Content = fmt::format("X{}", gems ? gems->AddedMoney : 0);
    return FreeGemsIcon;
}

void BuyGemsDialogPanel::ProceedSlot(DialogSlotHelper& slot) {
    if (!AsFreeOffer(slot)) return;
    HelpfullAdsManager::Instance()->OfferAssistance(HelpfullAdsType::FreeGems, {});
    // Passes false rather than asking CheckAvailable again, so the button stays disabled until the
    // next UpdatePanel.
    slot.UpdateSlot(false, GetImage(slot), CheckHighlighted(slot, currItem));
}

}  // namespace game
