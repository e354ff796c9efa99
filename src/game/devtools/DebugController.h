#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

/// Shows the frame rate in a development build.
class DebugController : public engine::Component {
public:
    bool DebugMode = false;     ///< Set at the start of a development build.
    bool AdvancedMode = false;  ///< Adds the move axes and the screen.

    std::string Text() const;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlay() override;

private:
    int frames = 0;
    float gathered = 0;  ///< Real seconds.
    float fps = 0;
};

/// Writes the frame rate into the text on its node.
class FPSCounter : public engine::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;  ///< Real seconds.

    int CurrentFps() const { return currentFps; }

    void OnFrame() override;

private:
    int frames = 0;
    float gathered = 0;
    int currentFps = 0;
};

}  // namespace game
