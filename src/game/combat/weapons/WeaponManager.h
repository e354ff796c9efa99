#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace game {

class GunSFX;

/// The shot visuals that all weapons of a scene share, and the weapon-choice panel.
class WeaponManager : public engine::Component {
public:
    engine::Ref<engine::Light> FlashLight;
    engine::Ref<GunSFX> GunShotSfx;
    engine::Ref<GunSFX> LaserShotSfx;
    engine::Ref<GunSFX> AlternativeLaserShotSfx;
    engine::Ref<GunSFX> EmptySFX;
    bool DoFlash = true;
    float FlashDuration = 0.1f;  ///< Seconds.
    engine::Ref<engine::Node> chooseWeaponPanel;

    /// Empty when the scene has none.
    static engine::Ref<WeaponManager> Instance();

    void OnCreate() override;
    void OnAfterAnimation() override;

    /// The flash and the particles of one shot from this muzzle.
    void StartShootSFX(engine::Ref<engine::Node> parent, ShotSFXType type);
    void StopShootSFX();
    /// Ahead of a change of hero.
    void ResetShootSFX();
    void StartTraceSfx(engine::Ref<engine::Node> parent, engine::Vec3 shootDirection) const;
    engine::Ref<GunSFX> GetShotSFX(ShotSFXType type) const;
    void CloseWeaponPanel() const;

private:
    /// The light follows the muzzle without hanging under it, so that it cannot be pooled or destroyed along with a
    /// gun.
    engine::Ref<engine::Node> flashingMuzzle;
    float flashTimeout = 0;
    bool isFlashing = false;
};

}  // namespace game
