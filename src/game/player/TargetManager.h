#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace game {

class HitEntity;
class RangedWeapon;

enum class TargetType { Enemy, Default, UseObject, None };

/// What a shot hit.
struct CastResult {
    engine::Ref<engine::Node> TargetObject;
    engine::Vec3 HitPosition{};                            ///< The end of the ray when it hit nothing.
    game::TargetType TargetType = game::TargetType::None;  ///< `Enemy` for a living entity that is no friend.
    engine::Ref<game::HitEntity> HitEntity;
    engine::Vec3 HitVector{};
    float RayLength = 0;
};

/// Turns shots into ray casts, and runs the crosshair with its auto-aim.
class TargetManager : public engine::Component {
public:
    engine::LayerMask AimingLayerMask;
    engine::LayerMask ShootingLayerMask;
    engine::Ref<engine::Camera> Camera;  ///< The scene's camera when empty.
    engine::Ref<engine::ui::Image> CrosshairImage;
    engine::Color CrosshairColor = engine::colors::White;
    engine::Ref<engine::ui::Rect> CrosshairStart;  ///< The crosshair's home.
    engine::Ref<engine::ui::Toggle> AutoAimToggle;
    float autoAimPositioningSpeed = 1;                 ///< Per second: the share of the way that the crosshair glides.
    float aimingUpdateRate = 0.5f;                     ///< Seconds between searches for a target.
    engine::Vec3 HumanoidWeaponHoldPosition{0, 1, 0};  ///< Metres from a shooter's feet.

    bool UseAutoAim = false;
    bool HideCrosshair = false;
    bool MoveCrosshair = true;   ///< The crosshair glides onto the target,
    bool ColorCrosshair = true;  ///< and turns red on it.
    engine::Ref<engine::Node> AutoAimTarget;

    /// Empty when the scene has none.
    static engine::Ref<TargetManager> Instance();

    // For every shot a distance of 0 or less means as far as the camera sees.

    /// From the weapon's muzzle, by default the hero's, toward what lies under the crosshair.
    CastResult ShootFromCamera(engine::Ref<HitEntity> owner, engine::Vec3 scatterVector,
                               engine::Ref<RangedWeapon> customWeapon = {}) const;
    /// A humanoid shot starts inside the shooter, level with the muzzle, so that it cannot begin beyond a near target.
    CastResult ShootFromCamera(engine::Ref<HitEntity> owner, engine::Vec3 scatterVector, engine::Vec3& shotDirVector,
                               float maxShotDistance, engine::Ref<RangedWeapon> customWeapon = {},
                               bool humanoidShoot = false) const;
    CastResult ShootAt(engine::Ref<HitEntity> owner, engine::Vec3 direction, float maxShootDistance) const;
    CastResult ShootFromAt(engine::Ref<HitEntity> owner, engine::Vec3 fromPos, engine::Vec3 direction,
                           float maxShootDistance) const;
    CastResult CastWithRay(engine::Ref<HitEntity> owner, engine::Ray ray, float maxDistance) const;

    /// Through the crosshair's home.
    engine::Ray GetCameraScreenPointToRay() const;
    /// What a shot through the crosshair goes for: the first thing under it, or its ray's far end.
    engine::Vec3 AimPoint() const;
    /// These two are screen points.
    engine::Vec3 CurrCrosshairPosition() const;
    engine::Vec3 RopeAimPosition() const { return ropeAimPosition; }
    /// From the auto-aim target's position to the point to aim at.
    engine::Vec3 TargetLocalOffset() const;

    void LoadAutoAim();
    void SaveAutoAim() const;
    /// The settings toggle's action.
    void ChangeAutoAim();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vec3 HomePosition() const;
    void FindAutoAimTarget();
    void UpdateCrosshair();

    engine::Vec3 crosshairImagePosition{};  ///< Where the crosshair is heading.
    engine::Vec3 ropeAimPosition{};         ///< How far it has come.
    engine::Vec3 autoAimOffset{};
};

}  // namespace game
