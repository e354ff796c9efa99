#pragma once

#include "game/combat/weapons/RangedWeapon.h"

namespace game {

/// A gun that the hero feeds with stamina and never reloads.
class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    float EnergyPerShot = 1;

    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override;
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
};

}  // namespace game
