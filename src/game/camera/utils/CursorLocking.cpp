/*
 * Keeps a wanted cursor state, LockCursor, apart from the state last read back, isLocked. The
 * static calls act on the platform at once and store the wish in the scene's registered instance,
 * and OnFrame applies that wish again every frame.
 */
#include "game/camera/utils/CursorLocking.h"

#include "engine/scene/Scenes.h"
#include "game/camera/utils/Compatibility.h"

using namespace engine;

namespace game {

bool CursorLocking::IsLocked() {
    const Ref<CursorLocking> instance = SceneInstance<CursorLocking>::Get();
    return instance && instance->isLocked;
}

void CursorLocking::Lock() { Apply(true); }
void CursorLocking::Unlock() { Apply(false); }

void CursorLocking::Apply(bool locked) {
    Compatibility::LockCursor(locked);
    Compatibility::SetCursorVisible(!locked);
    // Without storing the wish, the next OnFrame would put the previous state back.
    if (const Ref<CursorLocking> instance = SceneInstance<CursorLocking>::Get()) instance->LockCursor = locked;
}

void CursorLocking::OnCreate() { SceneInstance<CursorLocking>::Set(this); }

void CursorLocking::OnFrame() {
    Apply(LockCursor);
    // Read before the keys are handled, so a key press shows in IsLocked only from the next frame.
    // If both keys go down together, unlocking runs last and wins.
    isLocked = Compatibility::IsCursorLocked();
    if (Devices::WentDown(LockKey)) Lock();
    if (Devices::WentDown(UnlockKey)) Unlock();
    if (!Compatibility::IsCursorLocked()) Compatibility::SetCursorVisible(true);
}

void CursorLocking::OnDestroy() {
    Devices::SetCursor(CursorMode::Free);
    Compatibility::SetCursorVisible(true);
}

}  // namespace game
