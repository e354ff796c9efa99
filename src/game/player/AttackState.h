#pragma once

#include "game/combat/weapons/WeaponKinds.h"

namespace game {

enum class RangedAttackState { None = -1, Idle, Shoot, Recharge, ShootInFriendly };

/// The blow that a melee weapon would strike next. Animation graphs pick their clips by these numbers.
enum class MeleeAttackState {
    None = -2,
    Idle,
    PunchLeft1,
    PunchLeft2,
    PunchLeft3,
    PunchRight1,
    PunchRight2,
    PunchRight3,
    PunchRight4,
    StabRight1 = 20,
    StabRight2,
    StabRight3,
    DoubleArmHit1 = 30,
    DoubleArmHit2,
    DoubleArmHit3,
    BattleAxeHit1 = 40,
    BattleAxeHit2,
    LowKickLeft1 = 100,
    LowKickRight1,
    HighKickLeft1,
    HighKickRight1,
    HighKickRight2,
    HighKick360Right1,
    GroundSmash = 125,
    PunchLeft1Fast = 130,
    PunchLeft2Fast,
    PunchLeft3Fast,
    PunchRight1Fast,
    PunchRight2Fast,
    PunchRight3Fast,
    PunchRight4Fast,
    PunchLeft1Strong = 140,
    PunchLeft2Strong,
    PunchLeft3Strong,
    PunchRight1Strong,
    PunchRight2Strong,
    PunchRight3Strong,
    PunchRight4Strong,
};

/// What a character's weapon can do in this step.
struct AttackState {
    game::MeleeAttackState MeleeAttackState = game::MeleeAttackState::None;
    game::RangedAttackState RangedAttackState = game::RangedAttackState::None;
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::None;
    game::MeleeWeaponType MeleeWeaponType = game::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

}  // namespace game
