#pragma once

#include "game/combat/weapons/RangedWeapon.h"

namespace game {

/// A gun whose barrel has to spin up before it fires.
class MinigunRangedWeapon : public RangedWeapon {
public:
    engine::Ref<engine::Node> RotatedObject;
    engine::Ref<engine::Node> RotationAxisY;  ///< Its up is the spin axis; empty for the barrel's own x.
    float RotateToShooting = 10;              ///< Degrees per step needed to fire.
    float CrankingCounter = 1;                ///< Spin gained or lost per second.

    void OnStep() override;
    void DeInit() override { currentRotateSpeed = 0; }
    RangedAttackState GetRangedAttackState() override;

private:
    float currentRotateSpeed = 0;
};

}  // namespace game
