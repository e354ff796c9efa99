#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Restarts a cape whenever its wearer appears, so that it does not whip across from where it was last seen.
class CloakResetter : public engine::Component {
public:
    engine::Ref<engine::Cape> cloak;  ///< The one on its own node when empty.
    int Frames = 1;                   ///< How long the cape stays off.
    bool DebugLog = false;

    void OnEnable() override;
    void OnFrame() override;

private:
    int framesToWait = 0;
    bool reseted = false;
};

}  // namespace game
