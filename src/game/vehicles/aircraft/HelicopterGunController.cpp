/*
 * Arms a flying helicopter with a minigun and a launcher, each with its own fire button. Init
 * borrows both weapons and subscribes to their attack events; OnStep then aims and fires them
 * while the driver is seated, the controls are ready and the helicopter is off the ground. The
 * launcher's own attack event moves it on to the next rocket point.
 */
#include "game/vehicles/aircraft/HelicopterGunController.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/input/Controls.h"
#include "game/input/panels/ControlPanels.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"

using namespace engine;

namespace game {

void HelicopterGunController::Init(Ref<DrivableVehicle> armedVehicle, Ref<Player> driver) {
    GunMount::Init(armedVehicle, driver);
    // Must be set before the weapons are borrowed, as both mounting points are read from it.
    currentHelicopter = armedVehicle.As<DrivableHelicopter>();
    minigunInstance = Borrow(MinigunPrefab, currentHelicopter->MinigunPoint, driver);
    minigunInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::OverallWeaponAttackEvent);
    launcherInstance = Borrow(LauncherPrefab, LauncherPoint(), driver);
    launcherInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::OverallWeaponAttackEvent);
    launcherInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::LauncherAttackEvent);
    for (const auto& gun : {minigunInstance, launcherInstance}) gun->SetScatterCalculateFromMuzzle(true);
}

void HelicopterGunController::OnStep() {
    if (!Seat() || !vehicle->controller || !vehicle->controller->IsInitialized || currentHelicopter->IsGrounded())
        return;
    if (const auto panel = SceneInstance<HelicopterControlPanel>::Get())
        ShowReload(panel->ReloadIndicator, launcherInstance);
    if (Controls::GetButton("Fire")) ShootFromWeapon(minigunInstance);
    // The seat is asked for again because the minigun may have fired since the first check, and
    // the shot below needs a driver.
    if (!Controls::GetButton("Fire2") || !Seat()) return;
    launcherInstance->GetNode()->SetPosition(LauncherPoint()->Position());
    ShootFromWeapon(launcherInstance);
}

void HelicopterGunController::ShootFromWeapon(Ref<RangedWeapon> weapon) const {
    Vec3 direction{};
    Aim(weapon, direction);
    // Mirrored, so that a shot never goes backward.
    Vec3 local = vehicle->GetNode()->DirectionToLocal(direction);
    // Only the lengthwise part flips: a local aim of (0.6, 0, -0.8) becomes (0.6, 0, 0.8), still
    // to the right.
    local.z = std::abs(local.z);
    weapon->Attack(Seat(), vehicle->GetNode()->DirectionToWorld(local));
}

Ref<Node> HelicopterGunController::LauncherPoint() const {
    const auto& points = currentHelicopter->RocketsPoints;
    // With three points, shots 0 to 3 leave from points 0, 1, 2 and 0; without any, rockets share
    // the minigun's point.
    return points.empty() ? currentHelicopter->MinigunPoint : points[rocketsFired % points.size()];
}

}  // namespace game
