/*
 * Lends a vehicle its pooled guns for the length of a drive. `Drive` borrows a mount and hangs it
 * under the vehicle, and `GetOut` and `DeInit` both hand it back through `ReturnGuns`. The mount
 * in turn borrows weapons through `Borrow` and remembers them, so that its own `DeInit` can return
 * them first.
 */
#include "game/vehicles/ArmedVehicle.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/core/PoolManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

void GunMount::Init(Ref<DrivableVehicle> armedVehicle, Ref<Player>) { vehicle = armedVehicle; }

void GunMount::DeInit() {
    // Emptying the list before the loop makes a second call do nothing.
    for (const auto& weapon : std::exchange(borrowed, {})) {
        if (!weapon) continue;
        weapon->ClearHolderEvents();
        weapon->DeInit();
        PoolManager::Instance()->ReturnToPool(weapon);
    }
    vehicle = nullptr;
}

Ref<RangedWeapon> GunMount::Borrow(Ref<RangedWeapon> prefab, Ref<Node> point, Ref<HitEntity> owner) {
    const auto weapon = BorrowAt(prefab->GetNode(), point)->Get<RangedWeapon>();
    weapon->Init();
    weapon->SetWeaponOwner(owner);
    weapon->InflictDamageEvent.Subscribe(this, [](Ref<Weapon> gun, Ref<HitEntity> shooter, Ref<HitEntity> victim,
                                                  Vec3 hitPos, Vec3 hitVector, float reduction) {
        // The damage is read from the gun at the moment of the hit, so a change made after
        // borrowing still counts.
        victim->OnHit(DamageType::Bullet, shooter, gun->Damage, hitPos, hitVector, reduction);
    });
    borrowed.push_back(weapon);
    return weapon;
}

Ref<HitEntity> GunMount::Seat() const { return vehicle ? vehicle->GetVehicleStatus()->GetVehicleDriver() : nullptr; }

CastResult GunMount::Aim(Ref<RangedWeapon> weapon, Vec3& direction) const {
    return TargetManager::Instance()->ShootFromCamera(Seat(), weapon->ScatterVector(), direction,
                                                      weapon->AttackDistance, weapon);
}

void GunMount::OverallWeaponAttackEvent(Ref<Weapon> weapon) { weapon->PlayAttackSound(GetNode()->Get<AudioSource>()); }

void GunMount::WeaponAttackEvent(Ref<Weapon> weapon) {
    const auto launcher = weapon.As<RangedWeapon>();
    const Ref<Node> node = launcher->GetNode();
    if (launcher->SoundAttack)
        PointSoundManager::Instance()->PlayCustomClipAtPoint(node->Position(), launcher->SoundAttack);
    if (const auto manager = WeaponManager::Instance()) manager->StartShootSFX(node, launcher->ShotSfx);
    launcher->RechargeCall();
}

void GunMount::ShowReload(Ref<ui::Image> indicator, Ref<RangedWeapon> launcher) {
    // A launcher that is not recharging shows a full indicator. During a recharge a status of 0.4
    // fills 40 percent of it.
    if (indicator) indicator->FillAmount = launcher->IsRecharging ? Clamp01(launcher->GetRechargeStatus()) : 1;
}

void ArmedVehicle::Drive(Ref<Player> driver) {
    DrivableVehicle::Drive(driver);
    // The base class leaves `controller` empty when there is no template for it, and then no guns
    // are lent. The check of `gunControll` keeps a repeated call from borrowing a second mount.
    if (!controller || !GunControllerPrefab || gunControll) return;
    gunControll = BorrowAt(GunControllerPrefab->GetNode(), GetNode())->Get<GunMount>();
    gunControll->Init(this, driver);
}

void ArmedVehicle::GetOut() {
    DrivableVehicle::GetOut();
    ReturnGuns();
}

void ArmedVehicle::DeInit() {
    DrivableVehicle::DeInit();
    ReturnGuns();
}

void ArmedVehicle::ReturnGuns() {
    // Clears the field first, so that a `GetOut` followed by a `DeInit` returns the mount once.
    const auto mount = std::exchange(gunControll, nullptr);
    if (!mount) return;
    mount->DeInit();
    PoolManager::Instance()->ReturnToPool(mount);
}

}  // namespace game
