/*
 * Switches the cape off on enabling and back on after a countdown in OnFrame.
 */
#include "game/player/model/CloakResetter.h"

#include "engine/animation/Cape.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace game {

void CloakResetter::OnEnable() {
    if (!cloak) cloak = GetNode()->Get<engine::Cape>();
    if (!cloak) return;
    cloak->SetEnabled(false);
    framesToWait = Frames;
    reseted = false;
}

void CloakResetter::OnFrame() {
    // Frames = 1 restores it on the first call, 3 on the third.
    if (!cloak || reseted || --framesToWait > 0) return;
    cloak->SetEnabled(true);
    reseted = true;
    if (DebugLog) engine::Log::Info("Cloak reseted");
}

}  // namespace game
