/*
 * Free functions that turn the hero's requests into calls on the camera manager and effect manager
 * singletons, keeping no state of their own. The camera functions use the camera manager's
 * instance unchecked, so it has to exist before they are called, while the shake functions do
 * nothing without an effect manager.
 */
#include "game/player/HeroCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/effects/EffectManager.h"

using namespace engine;

namespace game::hero_camera {

Ref<Node> View() { return CameraManager::Instance()->SceneCamera->GetNode(); }

void Follow(Ref<Node> target) { CameraManager::Instance()->SetCameraTarget(target); }

void SetSubMode(const std::string& name) {
    if (const auto mode = CameraManager::Instance()->GetCurrentCameraMode()) mode->SetCameraConfigMode(name);
}

void ResetMode() { CameraManager::Instance()->ResetCameraMode(); }

void Restart() {
    // The reset has to come first, because the two calls after it act on whichever mode is current
    // by then.
    ResetMode();
    SetSubMode("Default");
    if (const auto mode = CameraManager::Instance()->GetCurrentCameraMode()) mode->Reset();
}

void UseDeadMode() { CameraManager::Instance()->SetMode(CameraModeType::Dead); }

void UseFlyMode(bool fastBlend) { CameraManager::Instance()->SetMode(CameraModeType::Fly, fastBlend); }

void StartSprintShake() {
    if (!EffectManager::Instance()) return;
    const auto shake = EffectManager::Instance()->Create<SprintShake>();
    shake->Loop = true;
    shake->Play();
}

void StopSprintShake() {
    if (const auto effects = EffectManager::Instance()) effects->Create<SprintShake>()->Stop();
}

void PlayFallShake(float impactSpeed) {
    if (!EffectManager::Instance()) return;
    const auto dip = EffectManager::Instance()->Create<Fall>();
    dip->ImpactVelocity = impactSpeed;
    dip->Play();
}

}  // namespace game::hero_camera
