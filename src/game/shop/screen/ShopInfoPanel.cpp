/*
 * Writes the selected item's figures into the shop's info panels. Each special kind first runs the
 * base ShowInfo for the name, description and requirements, then casts the item to its own type;
 * if that fails it stops, and its particular fields keep what they showed before. Figures are read
 * at the moment of the call, so a count or a time moves on the screen only with another ShowInfo.
 */
#include "game/shop/screen/ShopInfoPanel.h"

#include "engine/base/Text.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/shop/screen/ShopInfoPanelManager.h"

using namespace engine;

namespace game {

namespace {

// Reaching the level exactly is enough: with 5 required, 5 satisfies and 4 does not.
void ShowRequirement(ui::Text& text, int required, int reached) {
    const auto panels = ShopInfoPanelManager::Instance();
    text.Content = std::to_string(required);
    text.Tint = required > reached ? panels->ReqNotSatisfiedColor : panels->ReqSatisfiedColor;
}

void ShowBar(ui::Slider& bar, float value, float max) {
    // The range goes first, so that the value is set against this item's maximum and not the last
    // one's.
    bar.SetRange(0, max);
    bar.SetValueQuietly(value);
}

/// "1:05" for 65 seconds; nothing left reads as "0:00".
std::string Clock(int seconds) {
    // Division and remainder would both carry a minus sign into the text. Minutes are not folded
    // into hours: 3600 reads as "60:00".
    seconds = std::max(seconds, 0);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void ShowFigure(const Ref<ui::Text>& text, std::string figure) {
    if (text) text->Content = std::move(figure);
}

std::string AmountText(int amount) { return fmt::format("Current amount: {}", amount); }

/// A weapon takes a delay that is not set as one second.
float AttacksPerSecond(float delay) { return delay > 0 ? 1 / delay : 1; }

}  // namespace

void ShopInfoPanel::ShowInfo(Ref<GameItem> item) {
    const ShopVariables& terms = item->ShopVariables;
    ItemName->Content = terms.Name;
    Description->Content = terms.Description;
    ShowRequirement(*LvlRequirement, terms.playerLvl, PlayerInfoManager::Level());
    ShowRequirement(*VipRequirement, terms.VipLvl, PlayerInfoManager::VipLevel());
}

void ShopInfoPanelAmmo::ShowInfo(Ref<GameItem> item) {
    ShopInfoPanel::ShowInfo(item);
    const auto ammo = ItemAs<GameItemAmmo>(item, "info panel", "ammunition");
    if (!ammo) return;
    const auto container = ConsumablesManager::Instance()->GetContainer(ammo->AmmoType);
    AmmoTypeText->Content = "AmmoType: " + GameItemAmmo::NameOf(ammo->AmmoType);
    // A missing container counts as none owned.
    CurrAmmoAmountText->Content = AmountText(container ? container->AmmoCount() : 0);
}

void ShopInfoPanelConsumable::ShowInfo(Ref<GameItem> item) {
    ShopInfoPanel::ShowInfo(item);
    const auto consumable = ItemAs<GameItemConsumable>(item, "info panel", "consumable");
    if (!consumable) return;
    const auto container = ConsumablesManager::Instance()->GetContainer(consumable->ConsumablesType);
    const auto& names = ShopInfoPanelManager::Instance()->ConsumableTypeNames;
    ConsumableTypeText->Content = ShopInfoPanelManager::NameOf(names, consumable->ConsumablesType);
    CurrConsumableAmountText->Content = AmountText(container ? container->ConsumablesCount() : 0);
}

void ShopInfoPanelPowerUp::ShowInfo(Ref<GameItem> item) {
    ShopInfoPanel::ShowInfo(item);
    const auto powerUp = ItemAs<GameItemPowerUp>(item, "info panel", "power-up");
    if (!powerUp) return;
    const int owned = ShopManager::Instance()->GetBIValue(item->ID, item->ShopVariables.gemPrice);
    // A full bar is all the bought time: with 3 owned at 60 seconds each the range is 180, and 90
    // seconds left fill half.
    ShowBar(*RemainingTimeSlider, float(powerUp->RemainingDuration), float(owned) * float(powerUp->Duration));
    // Measured against one whole cooldown, so the bar empties as the wait runs out.
    ShowBar(*RemainingCooldownSlider, float(powerUp->RemainingCooldawn), float(powerUp->Cooldawn));
    // With none bought, "0:00 of 0:00" told nothing; say how long one buy lasts instead.
    const int stock = owned * powerUp->Duration;
    // With 2 owned at 90 seconds each and 65 seconds left this reads "1:05 of 3:00"; with none
    // owned, "1:30 a buy".
    ShowFigure(RemainingTimeText, owned > 0 ? Clock(powerUp->RemainingDuration) + " of " + Clock(stock)
                                            : Clock(powerUp->Duration) + " a buy");
    ShowFigure(RemainingCooldownText,
               powerUp->RemainingCooldawn > 0 ? Clock(powerUp->RemainingCooldawn) + " to wait" : "Ready");
}

void ShopInfoPanelWeapons::ShowInfo(Ref<GameItem> item) {
    ShopInfoPanel::ShowInfo(item);
    const auto weaponItem = ItemAs<GameItemWeapon>(item, "info panel", "weapon");
    if (!weaponItem) return;
    const Weapon& weapon = *weaponItem->Weapon;
    ShowBar(*DamageSlider, weapon.Damage, GameItemWeapon::MaxDamage());
    // Speed is the inverse of delay, so the shortest delay gives the top of the bar: if that is
    // 0.1, a weapon with a delay of 0.5 shows 2 out of 10.
    ShowBar(*AttackSpeedSlider, AttacksPerSecond(weapon.AttackDelay),
            AttacksPerSecond(GameItemWeapon::MinAttackDelay()));
    // Held as a fraction: 0.25 stands for 25 percent.
    DefenceIgnorenceText->Content = "Defence Ignorence: " + FloatText(weapon.DefenceIgnorence * 100) + "%";
    const auto panels = ShopInfoPanelManager::Instance();
    DamageTypeText->Content =
        "DamageType: " + ShopInfoPanelManager::NameOf(panels->DamageTypeNames, weapon.WeaponDamageType);

    // A weapon without ammunition only hides the row; the lines below still run, so the entry is
    // replaced as well.
    AmmoTypeContainer->SetActive(weapon.AmmoType != AmmoTypes::None);
    AmmoTypeText->Content = GameItemAmmo::NameOf(weapon.AmmoType);
    // Looked up anew for each weapon and kept for JumpToAmmoBuying, so that the jump follows the
    // weapon on display.
    ammoEntry =
        ShopManager::Instance()->GetShopItemByType<GameItemAmmo>(ItemsTypes::PatronContainer, {weapon.AmmoType});
    // With no such item in the shop the image is turned off, which keeps the last weapon's picture
    // from showing.
    AmmoTypeImage->SetEnabled(bool(ammoEntry));
    if (ammoEntry) AmmoTypeImage->Picture = ammoEntry.Item->ShopVariables.ItemIcon;
}

}  // namespace game
