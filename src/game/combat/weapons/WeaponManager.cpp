/*
 * Plays the shared effects of a shot: one flash light that is moved to the firing muzzle, and
 * emitters chosen by shot type. A shot lights the lamp and starts a countdown, which the step
 * after animation runs down while keeping the lamp on the muzzle. Since there is a single lamp, a
 * new shot takes it over from the last one.
 */
#include "game/combat/weapons/WeaponManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/effects/HitEffects.h"
#include "game/frontend/UIGame.h"

using namespace engine;

namespace game {

Ref<WeaponManager> WeaponManager::Instance() { return SceneInstance<WeaponManager>::Get(); }

void WeaponManager::OnCreate() {
    SceneInstance<WeaponManager>::Set(this);
    StopShootSFX();
}

void WeaponManager::OnAfterAnimation() {
    if (!isFlashing) return;
    // Follows the muzzle after animation has moved it. FlashLight needs no test, as a flash starts
    // only when it is set.
    if (flashingMuzzle) FlashLight->GetNode()->SetPosition(flashingMuzzle->Position());
    // With a duration of 0.05 and frames of 0.02, the rest is 0.03, 0.01, then -0.01, so the third
    // frame puts the light out.
    flashTimeout -= Time::Delta();
    if (flashTimeout < 0) StopShootSFX();
}

void WeaponManager::StartShootSFX(Ref<Node> parent, ShotSFXType type) {
    if (DoFlash && FlashLight) {
        flashingMuzzle = parent;
        FlashLight->GetNode()->SetPosition(parent->Position());
        FlashLight->Intensity = 1;
        isFlashing = true;
        // Each shot restarts the full time, so rapid fire keeps the light on.
        flashTimeout = FlashDuration;
    }
    if (const auto emitter = GetShotSFX(type)) emitter->Emit(parent->Position(), parent->Forward());
}

void WeaponManager::StopShootSFX() {
    if (FlashLight) FlashLight->Intensity = 0;
    isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    // Also forgets the muzzle, which StopShootSFX leaves recorded.
    flashingMuzzle = nullptr;
}

void WeaponManager::StartTraceSfx(Ref<Node> parent, Vec3 shootDirection) const {
    if (const auto tracer = TraceSFX::Instance()) tracer->Emit(parent->Position(), shootDirection);
}

Ref<GunSFX> WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::Laser: return LaserShotSfx;
        case ShotSFXType::AlternativeLaser: return AlternativeLaserShotSfx;
        case ShotSFXType::Nothing: return EmptySFX;
        // Covers Gun and None alike.
        default: return GunShotSfx;
    }
}

void WeaponManager::CloseWeaponPanel() const {
    chooseWeaponPanel->SetActive(false);
    UIGame::Instance()->Resume();
}

}  // namespace game
