/*
 * Keeps the crosshair and turns it into shots. A repeating search casts through the crosshair's
 * home position for an auto-aim target, and OnFrame glides the image toward what was found. A shot
 * from the camera takes two casts: one through the crosshair to find the aim point, and one from
 * the weapon toward that point to find what is really struck. The second cast is shared with the
 * shots that bring their own direction, so friends, the dead and vehicles are sorted out in one
 * place.
 */
#include "game/player/TargetManager.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/BaseProfile.h"
#include "game/core/Layers.h"
#include "game/player/HeroCamera.h"
#include "game/player/HitEntity.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/ArmedVehicle.h"
#include "game/vehicles/VehicleStatus.h"

using namespace engine;

namespace game {

namespace {
constexpr float VehiclePierceRange = 4;  // Metres.
constexpr char AutoAimKey[] = "AutoAim";

/// At the wheel of a car, or on a bike, there is nothing to shoot with: a crosshair there would promise shots that
/// never come. Only vehicles with guns of their own aim through it.
bool RidesUnarmed() {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle) return false;
    // With no vehicle or one of another kind the cast gives an empty reference, which counts as
    // unarmed.
    const auto armed = interactions->LastDrivableVehicle.As<ArmedVehicle>();
    return !armed || !armed->GunController();
}

/// Lets a shot at a vehicle reach whoever sits behind the point that it struck.
void PierceVehicle(CastResult& result) {
    // Continues the shot from the point of impact along its own direction and looks only at
    // characters. TargetObject and RayLength keep describing the vehicle.
    const auto hit =
        Physics::Raycast({result.HitPosition, result.HitVector}, VehiclePierceRange, LayerMask{layers::Character});
    if (!hit) return;
    if (const auto passenger = hit->GetNode()->Get<HitEntity>()) {
        result.HitPosition = hit->Point;
        result.HitEntity = passenger;
    }
}
}  // namespace

Ref<TargetManager> TargetManager::Instance() { return SceneInstance<TargetManager>::Get(); }

void TargetManager::OnCreate() { SceneInstance<TargetManager>::Set(this); }

void TargetManager::OnStart() {
    // Must come before HomePosition, which reads the camera when no start marker is set.
    if (!Camera) Camera = hero_camera::View()->Get<engine::Camera>();
    if (!CrosshairImage) Log::Warning("Crosshair Image is not set!");
    crosshairImagePosition = ropeAimPosition = HomePosition();
    // Without the image or its start marker, auto-aim stays off: no search is scheduled and the
    // saved setting is not read.
    if (!CrosshairImage || !CrosshairStart) {
        UseAutoAim = false;
        return;
    }
    CallEvery(0, aimingUpdateRate, [this] { FindAutoAimTarget(); });
    LoadAutoAim();
}

void TargetManager::LoadAutoAim() {
    UseAutoAim = BaseProfile::ResolveValue(AutoAimKey, true);
    if (AutoAimToggle) AutoAimToggle->SetOnQuietly(UseAutoAim);
}

void TargetManager::SaveAutoAim() const { BaseProfile::StoreValue(UseAutoAim, AutoAimKey); }

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    if (AutoAimToggle) AutoAimToggle->SetOnQuietly(UseAutoAim);
    // OnFrame moves the image only while auto-aim is on, so on switching off it would stay where
    // the last target had drawn it.
    if (CrosshairImage) CrosshairImage->GetNode()->SetPosition(HomePosition());
    SaveAutoAim();
}

Vec3 TargetManager::HomePosition() const {
    // Without a marker this is the middle of the view: (960, 540, 0) at 1920 by 1080 pixels.
    return CrosshairStart ? CrosshairStart->GetNode()->Position() : Vec3(Camera->PixelSize() / 2.0f, 0);
}

Vec3 TargetManager::CurrCrosshairPosition() const {
    return CrosshairImage ? CrosshairImage->GetNode()->Position() : HomePosition();
}

// Goes through the home position, not the moving image, so a crosshair drawn to one target does
// not steer the next search.
Ray TargetManager::GetCameraScreenPointToRay() const { return Camera->ScreenPointToRay(HomePosition()); }

Vec3 TargetManager::AimPoint() const {
    const Ray aim = Camera->ScreenPointToRay(CurrCrosshairPosition());
    const auto hit = Physics::Raycast(aim, Camera->FarClip, ShootingLayerMask);
    // With nothing in the way, the point at the far clip distance stands in, so callers always get
    // a point to aim at.
    return hit ? hit->Point : aim.PointAt(Camera->FarClip);
}

Vec3 TargetManager::TargetLocalOffset() const {
    // The offset is kept in the target's own axes and turned with it here, so it stays on the same
    // part of a body that rotates.
    return AutoAimTarget ? AutoAimTarget->DirectionToWorld(autoAimOffset) : Vec3();
}

void TargetManager::FindAutoAimTarget() {
    // Cleared first, so each early return below leaves no target. The search runs whether or not
    // UseAutoAim is set; the setting is applied where the crosshair is moved and coloured.
    AutoAimTarget = nullptr;
    if (!Enabled()) return;
    const auto hit = Physics::Raycast(GetCameraScreenPointToRay(), Camera->FarClip, AimingLayerMask);
    // A fighter's wider aiming volume carries no entity of its own: it stands for the body that it belongs to.
    Ref<HitEntity> entity = hit ? EntityOn(hit->Shape) : nullptr;
    if (hit && !entity && hit->Body()) entity = hit->Body()->GetNode()->Get<HitEntity>();
    if (!entity || entity->Dead || entity->Faction == Faction::Player) return;
    AutoAimTarget = entity->GetNode();
    autoAimOffset = entity->NpcShootVectorOffset;
}

void TargetManager::OnFrame() {
    if (!CrosshairImage) return;
    // Covers a share of the remaining gap each frame: a speed of 10 and a frame of 0.02 seconds
    // give a fifth. The goal is the one that UpdateCrosshair left in the previous frame.
    ropeAimPosition = Lerp(ropeAimPosition, crosshairImagePosition, autoAimPositioningSpeed * Time::Delta());
    if (UseAutoAim) CrosshairImage->GetNode()->SetPosition(ropeAimPosition);
    CrosshairImage->SetEnabled(!HideCrosshair && !RidesUnarmed());
    if (!HideCrosshair) UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    crosshairImagePosition = HomePosition();
    if (AutoAimTarget && MoveCrosshair) {
        const Vec3 onScreen = Camera->WorldToScreen(AutoAimTarget->Position() + TargetLocalOffset());
        // A point behind the camera also projects onto the screen, at a misleading place, so the
        // crosshair then stays at home.
        if (onScreen.z > 0) crosshairImagePosition = {onScreen.x, onScreen.y, 0};
    }
    CrosshairImage->Tint = AutoAimTarget && ColorCrosshair && UseAutoAim ? colors::Red : CrosshairColor;
}

CastResult TargetManager::ShootFromCamera(Ref<HitEntity> owner, Vec3 scatterVector,
                                          Ref<RangedWeapon> customWeapon) const {
    Vec3 direction;
    // Without a custom weapon the distance is 0, which CastWithRay takes as the camera's far clip
    // distance.
    return ShootFromCamera(owner, scatterVector, direction, customWeapon ? customWeapon->AttackDistance : 0,
                           customWeapon);
}

CastResult TargetManager::ShootFromCamera(Ref<HitEntity> owner, Vec3 scatterVector, Vec3& shotDirVector,
                                          float maxShotDistance, Ref<RangedWeapon> customWeapon,
                                          bool humanoidShoot) const {
    const auto weapon =
        customWeapon ? customWeapon : PlayerManager::Instance()->WeaponController->CurrentWeapon().As<RangedWeapon>();
    const Ref<Node> shooter = owner->GetNode();
    const Ref<Node> muzzle = weapon ? weapon->Muzzle : nullptr;

    const Vec3 aimPoint = AimPoint();

    Vec3 origin = muzzle ? muzzle->Position() : shooter->PointToWorld(HumanoidWeaponHoldPosition);
    // Keeps the sideways place of the origin but takes the hold height and no depth: a muzzle at
    // local (0.3, 1.2, 0.8) with a hold height of 1.4 gives (0.3, 1.4, 0). The cast then also
    // strikes what lies between the body and the muzzle.
    if (humanoidShoot)
        origin = shooter->PointToWorld({shooter->PointToLocal(origin).x, HumanoidWeaponHoldPosition.y, 0});

    Vec3 direction = Normalized(aimPoint - origin);
    // A negative product means that the aim point lies behind the muzzle, more than 90 degrees
    // off, as when something close is under the crosshair. The shot then follows the camera
    // instead of flying backwards.
    if (muzzle && !weapon->IgnoreMuzzleDirection && Dot(direction, muzzle->Forward()) < 0) {
        direction = Camera->GetNode()->Forward();
    }
    // Scatter is added to a unit vector, so 0.1 to the side turns the shot by about 5.7 degrees at
    // any range.
    shotDirVector = Normalized(direction + scatterVector);
    return CastWithRay(owner, {origin, shotDirVector}, maxShotDistance);
}

CastResult TargetManager::ShootAt(Ref<HitEntity> owner, Vec3 direction, float maxShootDistance) const {
    return ShootFromAt(owner, owner->GetNode()->Position() + HumanoidWeaponHoldPosition, direction, maxShootDistance);
}

CastResult TargetManager::ShootFromAt(Ref<HitEntity> owner, Vec3 fromPos, Vec3 direction,
                                      float maxShootDistance) const {
    return CastWithRay(owner, {fromPos, direction}, maxShootDistance);
}

CastResult TargetManager::CastWithRay(Ref<HitEntity> owner, Ray ray, float maxDistance) const {
    if (maxDistance <= 0) maxDistance = Camera->FarClip;
    // Filled in as a miss first: the end of the ray and its full length. A hit then overwrites
    // what it knows better.
    CastResult result{
        .HitPosition = ray.PointAt(maxDistance), .HitVector = Normalized(ray.Direction), .RayLength = maxDistance};
    const auto hit = Physics::Raycast(ray, maxDistance, ShootingLayerMask);
    if (!hit) return result;

    result.TargetObject = hit->GetNode();
    result.TargetType = TargetType::Default;
    result.HitPosition = hit->Point;
    result.RayLength = hit->Distance;
    const auto victim = result.TargetObject->Get<HitEntity>();
    // Scenery, or the shooter's own entity, is reported as a plain hit without a HitEntity.
    if (!victim || victim == owner) return result;

    result.HitEntity = victim;
    // The dead and friends are named in the result but keep the Default type, so callers can tell
    // them from enemies.
    if (victim->Dead || (owner && IsFriendOf(*owner, *victim))) return result;
    result.TargetType = TargetType::Enemy;
    if (victim.Is<VehicleStatus>()) PierceVehicle(result);
    return result;
}

}  // namespace game
