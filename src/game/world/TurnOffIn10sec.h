#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Switches its node off a while after each time that it appears.
class TurnOffIn10sec : public engine::Component {
public:
    float timeDelay = 5;  ///< Seconds.

    void OnEnable() override { timer = timeDelay; }
    void OnFrame() override;

private:
    float timer = 0;
};

}  // namespace game
