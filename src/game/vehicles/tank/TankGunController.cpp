/*
 * Aims and fires a tank's main gun while someone has the seat and the engine runs. Physics steps
 * swing the turret by torque and pitch the barrel directly, while frames show the reload and fire.
 * A shot comes back as an event that kicks the turret.
 */
#include "game/vehicles/tank/TankGunController.h"

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/input/Controls.h"
#include "game/input/panels/ControlPanels.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/tank/DrivableTank.h"

using namespace engine;

namespace game {

void TankGunController::Init(Ref<DrivableVehicle> armedVehicle, Ref<Player> driver) {
    GunMount::Init(armedVehicle, driver);
    tank = armedVehicle.As<DrivableTank>();
    tankWeapon = Borrow(LauncherPrefab, tank->MainGunOut, driver);
    tankWeapon->PerformAttackEvent.Subscribe(this, &TankGunController::WeaponAttackEvent);
    tankWeapon->PerformAttackEvent.Subscribe(this, &TankGunController::Recoil);

    // Torque keeps adding spin, so this cap is what sets the turret's top turning rate.
    tank->Tower->Get<RigidBody>()->SetMaxAngularSpeed(MaximumAngularVelocity);
    const auto hinge = tank->Tower->Get<HingeJoint>();
    if (UseLimitsForRotation) {
        hinge->SetLimits(-MaximumRotaitonLimit, MaximumRotaitonLimit);
    } else {
        hinge->ClearLimits();
    }
}

void TankGunController::DeInit() {
    // Negative pitch is up, so the barrel is left fully raised. This needs the tank, so it comes
    // before the reference is cleared.
    if (tank) tank->MainGun->SetLocalEuler({-MaxElevationLimit, 0, 0});
    tank = nullptr;
    GunMount::DeInit();
}

bool TankGunController::HasPower() const { return Seat() && tank->controller && tank->controller->EngineEnabled(); }

void TankGunController::OnFrame() {
    if (!HasPower() || Time::Delta() == 0) return;
    if (const auto panel = SceneInstance<TankControlPanel>::Get()) ShowReload(panel->ReloadIndicator, tankWeapon);
    if (Controls::GetButton("Fire")) tankWeapon->Attack(tankWeapon->WeaponOwner, tankWeapon->GetNode()->Forward());
}

void TankGunController::OnStep() {
    if (!HasPower()) return;
    Vec3 direction{};
    const Vec3 target = Aim(tankWeapon, direction).HitPosition;
    // The sideways part of the unit direction scales the torque: a level target 30 degrees to the
    // right gives 0.5, so 50 of the default 100.
    tank->Tower->Get<RigidBody>()->AddLocalTorque(axis::Up * Normalized(tank->Tower->PointToLocal(target)).x *
                                                  RotationTorque);

    const Ref<Node> barrel = tank->MainGun;
    barrel->SetRotation(
        Slerp(barrel->Rotation(), LookRotation(target - barrel->Position()), Time::Step * MainGunSlerpSpeed));
    // DeltaAngle makes the angle signed before clamping: 340 becomes -20 and stays, while 20 is
    // cut to 10. Zeroing the other two angles leaves sideways aim to the turret.
    barrel->SetLocalEuler({Clamp(DeltaAngle(0, barrel->LocalEuler().x), -MaxElevationLimit, MinElevationLimit), 0, 0});
}

void TankGunController::Recoil() {
    tank->Tower->Get<RigidBody>()->AddLocalForce(axis::Back * FirekickForce, Push::VelocityChange);
}

}  // namespace game
