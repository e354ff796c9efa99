/*
 * Moves a reserve count between memory and the shop's stored values, and lets stamina stand in for
 * that count where the hero uses energy.
 */
#include "game/combat/weapons/JointAmmoContainer.h"

#include "game/combat/Targets.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItem.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;

namespace game {

void JointAmmoContainer::UpdateAmmo() {
    ammoCount = ShopManager::Instance()->GetBIValue(GameItemAmmo->ID, false);

    const auto players = PlayerManager::Instance();
    if (!players || !players->WeaponController) return;
    const auto gun = players->WeaponController->CurrentWeapon().As<RangedWeapon>();
    // The text belongs to the gun in hand, so it is refreshed only if that gun draws on this
    // container.
    if (gun && gun->AmmoContainer == this) players->WeaponController->UpdateAmmoText(gun);
}

void JointAmmoContainer::SaveAmmo() const { ShopManager::Instance()->SetBIValue(GameItemAmmo->ID, GetAmmoCount()); }

int EnergyAmmoContainer::GetAmmoCount() const {
    const auto hero = IsPlayer ? CurrentHero() : nullptr;
    // Stamina of 7.9 counts as 7. With no hero, or with IsPlayer unset, the plain count is used.
    return hero ? TruncateToInt(hero->stats.stamina.Current) : JointAmmoContainer::GetAmmoCount();
}

}  // namespace game
