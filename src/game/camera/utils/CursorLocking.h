#pragma once

#include "engine/platform/Devices.h"
#include "engine/scene/Component.h"

namespace game {

/// Keeps the desktop's cursor locked, for the camera modes that read the mouse itself.
class CursorLocking : public engine::Component {
public:
    bool LockCursor = false;
    engine::Key LockKey = engine::Key::MouseRight;
    engine::Key UnlockKey = engine::Key::Escape;

    /// As of this component's last frame; false without one.
    static bool IsLocked();
    static void Lock();
    /// The cursor shows again but stays within the window.
    static void Unlock();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static void Apply(bool locked);

    bool isLocked = false;
};

}  // namespace game
