#pragma once

#include "engine/base/Enum.h"

namespace game {

enum class WeaponArchetype { Ranged, Grenade, Melee };

/// Decides which slot a weapon goes into.
enum class WeaponTypes { None = -1, Melee, Pistol, Rifle, Heavy, Shotgun, SMG };
ENGINE_ENUM_MEMBERS(WeaponTypes, None, Melee, Pistol, Rifle, Heavy, Shotgun, SMG)

enum class WeaponSlotTypes { None = -1, Melee, Additional, Main, Heavy, Universal };
ENGINE_ENUM_MEMBERS(WeaponSlotTypes, None, Melee, Additional, Main, Heavy, Universal)

enum class AmmoTypes {
    None = -1,
    mm9,
    Magnum357,
    NATO556mm,
    mm762,
    cal12,
    Rocket,
    HomingRocket,
    Grenade,
    Battery,
    HVBattery
};
ENGINE_ENUM_MEMBERS(AmmoTypes, None, mm9, Magnum357, NATO556mm, mm762, cal12, Rocket, HomingRocket, Grenade, Battery,
                    HVBattery)

/// The catalogue of weapons. `SuperKick` and `Ability` stand for powers when a kill is credited.
enum class WeaponNameList {
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists,
    Baton,
    Bat,
    SmallKnife,
    Crowbar,
    GolfClub,
    Knife,
    Axe,
    Glock,
    Magnum,
    DesertEagle,
    Ak74,
    M4A1,
    PKM,
    Shotgun,
    ShortShotgun,
    SPAS,
    Uzi,
    Launcher,
    Blaster,
    Lasergun,
    Railgun,
    FLASH,
    RPG,
    Minigun,
    PlasmaBlades,
    Teslagun,
    LightningFist,
    HandFlamethrower,
    LaserGlasses,
};
ENGINE_ENUM_MEMBERS(WeaponNameList, SuperKick, Ability, Any, None, Fists, Baton, Bat, SmallKnife, Crowbar, GolfClub,
                    Knife, Axe, Glock, Magnum, DesertEagle, Ak74, M4A1, PKM, Shotgun, ShortShotgun, SPAS, Uzi, Launcher,
                    Blaster, Lasergun, Railgun, FLASH, RPG, Minigun, PlasmaBlades, Teslagun, LightningFist,
                    HandFlamethrower, LaserGlasses)

/// Which of the shared muzzle emitters a shot uses.
enum class ShotSFXType { None = -1, Gun, Laser, AlternativeLaser, Nothing };

/// How a gun is held; the animators' "RangedWeaponType".
enum class RangedWeaponType {
    None = -1,
    Pistol,
    Revolver,
    Shotgun,
    SemiRiffle,
    AssaultRifle,
    Launcher,
    Lasergun,
    RocketLauncher,
    Minigun,
    FireEyes,
    Hand
};

/// How a hand weapon is held; the animators' "MeleeWeaponType".
enum class MeleeWeaponType { Hand, Knife, DoubleHand, BattleAxe };

}  // namespace game
