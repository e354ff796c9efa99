/*
 * Gathers records of damage and attack delay, stocks a bought gun with rounds, and names kinds of
 * ammunition. The records are shared by the weapon items and are complete only once each has had
 * its `Init`. Rounds reach the player through the shop: `OnBuy` looks up the container for the
 * gun's ammunition type and gives the item that it refers to.
 */
#include "game/shop/items/GameItemWeapon.h"

#include "engine/base/ProcessState.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"

using namespace engine;

namespace game {

namespace {

struct WeaponRecords {
    float MaxDamage = 0;
    float MinAttackDelay = 0;
};

}  // namespace

float GameItemWeapon::MaxDamage() { return ProcessState<WeaponRecords>().MaxDamage; }

float GameItemWeapon::MinAttackDelay() { return ProcessState<WeaponRecords>().MinAttackDelay; }

void GameItemWeapon::Init() {
    if (!Weapon) return;
    auto& [maxDamage, minAttackDelay] = ProcessState<WeaponRecords>();
    // The cap applies to the record, not to the weapon: damage of 450 leaves 300 here.
    maxDamage = std::min(std::max(maxDamage, Weapon->Damage), DamageLimit);
    // Here 0 means that no delay is recorded yet; without that test no positive delay could ever
    // fall below it. Delays of 0.5, 0.2 and 0.8 leave 0.2.
    if (minAttackDelay == 0 || Weapon->AttackDelay < minAttackDelay) minAttackDelay = Weapon->AttackDelay;
}

void GameItemWeapon::OnBuy() {
    const auto gun = Weapon.As<RangedWeapon>();
    // Guns paid with stamina, or never short of rounds, have nothing to stock.
    if (!gun || !gun->IsFiniteAmmo || gun->StaminaCost > 0 || gun->Energy || gun->AmmoType == AmmoTypes::None) return;
    const auto rounds = ConsumablesManager::Instance()->GetContainer(gun->AmmoType);
    if (rounds && rounds->GameItemAmmo) ShopManager::Instance()->Give(rounds->GameItemAmmo);
}

bool GameItemWeapon::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, Weapon);
}

std::string GameItemAmmo::NameOf(AmmoTypes type) {
    if (const auto catalogue = ItemsManager::Instance()) {
        for (const auto& [id, item] : catalogue->Items) {
            const auto ammo = item.As<GameItemAmmo>();
            // The first match with a name wins; a nameless one is passed over.
            if (ammo && ammo->AmmoType == type && !item->ShopVariables.Name.empty()) return item->ShopVariables.Name;
        }
    }
    return EnumName(type);
}

void GameItemAmmo::Init() { ConsumablesManager::Instance()->CreateContainer(Ref(this)); }

bool GameItemAmmo::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, AmmoType);
}

}  // namespace game
