/*
 * Presents the hero's stamina as a cartridge, so that counting, firing and spending ammunition all
 * work on that one value.
 */
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"

#include "game/player/AttackState.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    if (!player) return ammoInCartridgeCount;
    // Only whole shots count: 25 stamina at 10 a shot gives 2. A cost of zero or less gives 0 and
    // avoids the division.
    return EnergyPerShot > 0 ? TruncateToInt(player->stats.stamina.Current / EnergyPerShot) : 0;
}

std::string EnergyAmmoRangedWeapon::AmmoCountText() const { return std::to_string(AmmoInCartridgeCount()); }

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    return Hindrance().value_or(IsCartridgeEmpty() ? RangedAttackState::Idle : RangedAttackState::Shoot);
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    if (amount >= 0 || !WeaponOwner) {
        ammoInCartridgeCount += amount;
    } else if (player) {
        // The cost is that of one shot, whatever the size of amount.
        player->stats.stamina.SetAmount(-EnergyPerShot);
    }
    AmmoChangedEvent.Raise(this);
}

}  // namespace game
