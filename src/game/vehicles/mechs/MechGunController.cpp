/*
 * Mounts two lasers and a launcher on a mech and fires them on the player's buttons. Init borrows
 * the weapons and subscribes to their attack events; OnFrame then renews their owner, shows the
 * launcher's reload and reads the buttons. Both kinds of weapon get their direction from Aim, but
 * the lasers must also pass the sector test, while the launcher chooses between a straight and a
 * homing shot.
 */
#include "game/vehicles/mechs/MechGunController.h"

#include <array>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/input/Controls.h"
#include "game/input/panels/ControlPanels.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/mechs/DrivableMech.h"

using namespace engine;

namespace game {

namespace {
constexpr float LeastAlignment = 0.2f;  // With the mech's -z.
}  // namespace

void MechGunController::Init(Ref<DrivableVehicle> armedVehicle, Ref<Player> driver) {
    GunMount::Init(armedVehicle, driver);
    // This mount needs a DrivableMech with its three weapon points set.
    const auto mech = armedVehicle.As<DrivableMech>();
    rangeWeaponProjectile = Borrow(LauncherPrefab, mech->LauncherPoint1->Parent(), Seat());
    rangeWeaponProjectile->Muzzle = mech->LauncherPoint1;
    rangeWeaponProjectile->PerformAttackEvent.Subscribe(this, &MechGunController::WeaponAttackEvent);

    rangedWeapon1 = Borrow(RangedWeaponPrefab, mech->LasergunPoint1, Seat());
    rangedWeapon2 = Borrow(RangedWeaponPrefab, mech->LasergunPoint2, Seat());
    // The two fire together, and sound once.
    rangedWeapon1->PerformAttackEvent.Subscribe(this, &MechGunController::OverallWeaponAttackEvent);
    for (const auto& laser : {rangedWeapon1, rangedWeapon2}) laser->SetScatterCalculateFromMuzzle(true);
}

void MechGunController::OnFrame() {
    // A delta of 0 means that time stands still, and then no button fires.
    if (!Seat() || Time::Delta() == 0) return;
    // The seat is only made after the guns.
    for (const auto& weapon : {rangedWeapon1, rangedWeapon2, rangeWeaponProjectile}) weapon->SetWeaponOwner(Seat());
    if (const auto panel = SceneInstance<MechControlPanel>::Get())
        ShowReload(panel->ReloadIndicator, rangeWeaponProjectile);
    if (Controls::GetButton("Fire2")) ShootFromRangeWeaponProjectile();
    if (Controls::GetButton("Fire")) ShootFromRangedWeapons();
}

void MechGunController::ShootFromRangeWeaponProjectile() const {
    const auto launcher = rangeWeaponProjectile.As<RangeWeaponProjectile>();
    Vec3 direction{};
    const CastResult cast = Aim(launcher, direction);
    // A plain projectile flies along the aimed direction. A homing one follows the entity that the
    // aim hit, or without one makes for the point it reached.
    if (!launcher->Projectile->Get<HomingProjectile>()) {
        launcher->Attack(Seat(), direction);
    } else if (cast.HitEntity) {
        launcher->HomingAttack(Seat(), cast.HitEntity);
    } else {
        launcher->HomingAttack(Seat(), cast.HitPosition);
    }
}

void MechGunController::ShootFromRangedWeapons() const {
    // Both aim before either fires, so that the second does not aim at what the first has just hit.
    const std::array lasers{rangedWeapon1, rangedWeapon2};
    std::array<Vec3, 2> directions{};
    for (std::size_t index = 0; index < lasers.size(); ++index) Aim(lasers[index], directions[index]);
    for (std::size_t index = 0; index < lasers.size(); ++index) {
        // The first shot may have blown up something that took the mech with it.
        if (!Seat()) return;
        // Each laser is tested with its own direction, so at the edge of the sector one may fire
        // without the other.
        if (DirectionPermittedForShooting(directions[index])) lasers[index]->Attack(Seat(), directions[index]);
    }
}

bool MechGunController::DirectionPermittedForShooting(Vec3 shootingDirection) const {
    if (!LimitedShotDirections) return true;
    const Vec3 forward = vehicle->GetNode()->Forward();
    const Vec3 direction = Normalized(shootingDirection);
    // The arcsine below cannot tell front from back, as 10 and 170 degrees have the same sine.
    // This test first drops the half on the mech's +z side.
    if (Dot(forward, direction) > -LeastAlignment) return false;
    // For level directions the y of the cross product is the sine of the angle away from -z. At 25
    // permitted degrees, 20 degrees off gives 0.34 and passes, while 30 gives 0.5 and fails. The
    // clamp keeps rounding from pushing the sine past 1, where the arcsine is not a number.
    return std::abs(std::asin(Clamp(Cross(direction, forward).y, -1, 1))) * RadToDeg <=
           float(PermittedAngleForShooting);
}

}  // namespace game
