#pragma once

#include "game/combat/weapons/WeaponKinds.h"
#include "game/vehicles/VehicleList.h"

/// The ids of all items. They are stored in profiles, so none may ever change.
namespace content::items {

constexpr int WeaponId(game::WeaponNameList weapon) { return 100 + static_cast<int>(weapon); }
constexpr int AmmoId(game::AmmoTypes ammo) { return 200 + static_cast<int>(ammo); }
constexpr int VehicleId(game::VehicleList model) { return 300 + static_cast<int>(model); }

enum Id : int {
    WeaponsCategory = 1,
    AmmoCategory,
    PowersCategory,
    ClothesCategory,
    AccessoriesCategory,
    VehiclesCategory,
    SuppliesCategory,
    PowerUpsCategory,
    BonusesCategory,

    // Superpowers
    WallClimb = 400,
    Rope,
    SuperSprint,
    SuperLanding,
    SuperBoots,
    Flight,
    FlightRope,
    FlightBlastProof,
    FlightCrashProof,
    LandingBlast,
    PowerFists,
    StormFists,
    SuperKick,
    ElectroCharging,
    LightningBolt,
    MeteorSwarm,
    SonicStrike,
    GroundPunch,
    ForceField,
    FlameBreath,

    // Clothes
    BomberJacket = 500,
    HarbourHoodie,
    SummerShirt,
    CargoTrousers,
    TrackTrousers,
    WorkBoots,
    RunningShoes,
    DrivingGloves,
    MidnightSuit = 550,
    SolarSuit,
    GlacierSuit,

    // Accessories
    Cap = 600,
    TopHat,
    Crown,
    HarbourBeanie,
    Sunglasses,
    DivingMask,
    PowerBracelet,
    LightVest = 650,
    HeavyVest,

    // Supplies and power-ups
    SmallHealthPack = 700,
    MediumHealthPack,
    LargeHealthPack,
    StarterPack = 720,
    RobotForm = 750,

    // Bonuses
    MoneyPouch = 800,
    MoneyCase,
    MoneyVault,
    Vip1 = 820,
    Vip2,
    Vip3,
    SlotKey = 840,  ///< Plus the index of the weapon slot that it unlocks.
};

}  // namespace content::items
