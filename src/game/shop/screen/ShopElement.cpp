/*
 * Puts items on the shop's buttons and hands clicks to ShopManager, which changes the category or
 * selects the cell. An element needs its GameItem before SetUP, which reads it unchecked.
 */
#include "game/shop/screen/ShopElement.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"

using namespace engine;

namespace game {

void ShopElement::SetUP() { Icon->Picture = GameItem->ShopVariables.ItemIcon; }

void ShopCategory::OnClick() { ShopManager::Instance()->ChangeCategory(this); }

void ShopCategory::SetUP() {
    ShopElement::SetUP();
    Container->SetActive(false);
}

void ShopItem::OnClick() { ShopManager::Instance()->SelectItem(this); }

void ShopItem::CheckSale() {
    const auto sales = SalesManager::Instance();
    // No sales manager and no sale sprite both leave the picture empty, which hides the badge.
    SaleImage->Picture = sales ? sales->GetSaleSprite(GameItem->ID) : nullptr;
    SaleImage->GetNode()->SetActive(bool(SaleImage->Picture));
}

void ShopItem::OnEnable() {
    // A cell can be enabled before it has its item.
    if (!GameItem) return;
    if (SaleImage) CheckSale();
    ShowOwnership();
}

void ShopItem::ShowOwnership() {
    if (!GameItem) return;
    if (EquippedIcon) EquippedIcon->SetActive(StuffManager::AlredyEquiped(GameItem));
    // These two work as a pair: if either is missing, neither is switched.
    if (!HaveIcon || !HaventIcon) return;
    const bool owned = ShopManager::Instance()->BoughtAlredy(GameItem);
    HaveIcon->SetActive(owned);
    HaventIcon->SetActive(!owned);
}

}  // namespace game
