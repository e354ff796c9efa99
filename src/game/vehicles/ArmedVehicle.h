#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace game {

class RangedWeapon;
class Weapon;
struct CastResult;

/// The pooled guns of a vehicle, which hang under it while the hero drives.
class GunMount : public engine::Component {
public:
    virtual void Init(engine::Ref<DrivableVehicle> armedVehicle, engine::Ref<Player> driver);
    /// Returns the weapons.
    virtual void DeInit();

protected:
    /// Takes a weapon from its pool and hangs it at the point. Its rays deal bullet damage.
    engine::Ref<RangedWeapon> Borrow(engine::Ref<RangedWeapon> prefab, engine::Ref<engine::Node> point,
                                     engine::Ref<HitEntity> owner);
    /// Empty once the driver has left.
    engine::Ref<HitEntity> Seat() const;
    /// What the weapon would hit under the crosshair, and in which direction it has to fire for that.
    CastResult Aim(engine::Ref<RangedWeapon> weapon, engine::Vec3& direction) const;
    static void ShowReload(engine::Ref<engine::ui::Image> indicator, engine::Ref<RangedWeapon> launcher);

    // Listeners for a weapon's attacks
    void OverallWeaponAttackEvent(engine::Ref<Weapon> weapon);
    /// The sound and the flash of a heavy launcher, which then reloads.
    void WeaponAttackEvent(engine::Ref<Weapon> weapon);

    engine::Ref<DrivableVehicle> vehicle;

private:
    std::vector<engine::Ref<RangedWeapon>> borrowed;
};

/// A vehicle that borrows a gun mount for as long as the hero drives it.
class ArmedVehicle : public DrivableVehicle {
public:
    engine::Ref<GunMount> GunControllerPrefab;

    engine::Ref<GunMount> GunController() const { return gunControll; }

    void Drive(engine::Ref<Player> driver) override;
    void GetOut() override;
    void DeInit() override;

private:
    void ReturnGuns();

    engine::Ref<GunMount> gunControll;
};

}  // namespace game
