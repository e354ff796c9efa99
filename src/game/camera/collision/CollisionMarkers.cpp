/*
 * Decides whether an ignore marker counts under the active camera mode.
 */
#include "game/camera/collision/CollisionMarkers.h"

#include "game/camera/CameraManager.h"

using namespace engine;

namespace game {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    // While no mode is active, a marker that lists kinds does not count.
    const Ref<CameraMode> mode = CameraManager::Instance()->GetCurrentCameraMode();
    return mode && Contains(NeededCameraMods, mode->GetType());
}

}  // namespace game
