/*
 * Compares the camera's height with the reported water surface each frame and switches fog and
 * backdrop when it crosses. `effectEnabled` lets both switches be called every frame while they
 * act just on a change.
 */
#include "game/camera/UnderwaterEffect.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "game/camera/CameraManager.h"
#include "game/core/quality/QualityManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float SubmergedDepth = 0.1f;  ///< Metres.

Camera& GameCamera() { return *CameraManager::Instance()->SceneCamera; }

}  // namespace

Ref<UnderwaterEffect> UnderwaterEffect::Instance() { return SceneInstance<UnderwaterEffect>::GetOrFind(); }

void UnderwaterEffect::OnCreate() {
    SceneInstance<UnderwaterEffect>::Set(this);
    noramalColor = Graphics::Air().FogColor;
}

void UnderwaterEffect::OnFrame() {
    // With the surface at 3, a camera at 2.5 is under water and one at 2.95 is not yet.
    if (GameCamera().GetNode()->Position().y + SubmergedDepth <= depth) return EnableEffect();
    DisableEffect();
    // Above water the height is forgotten, so it has to be reported again before the camera can
    // submerge; under water the last report holds.
    depth = NoWater;
}

void UnderwaterEffect::EnableEffect() {
    if (std::exchange(effectEnabled, true)) return;
    Atmosphere& air = Graphics::Air();
    air.FogEnd = FogStartDistance;
    air.FogStart = FogStartDistance / 4;
    air.FogColor = GameCamera().Background = FogColor;
    GameCamera().Clears = Camera::Backdrop::Solid;
}

void UnderwaterEffect::DisableEffect() {
    if (!std::exchange(effectEnabled, false)) return;
    // The colour comes from OnCreate, so a fog colour set later is not what returns here.
    Graphics::Air().FogColor = noramalColor;
    GameCamera().Clears = Camera::Backdrop::Sky;
    QualityManager::ChangeFog(false);
}

}  // namespace game
