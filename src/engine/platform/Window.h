#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

struct WindowOptions {
    std::string Title;
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    bool Offscreen = false;  ///< Only a graphics context, which needs no display.
    /// Called once the display has gone, from inside the call that found that out. That call returns, and the window
    /// asks no more of the display; the game is asked to quit, as when the window is closed.
    std::function<void()> OnDisplayLost;
};

/// The desktop window with its OpenGL ES 3 context. It must outlive the `Engine` that draws into it.
class Window {
public:
    /// Throws an `Error` with one clear line when there is no display or no such context.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Hands pending input to `DeviceFeed`, and size, focus and closing to `Platform`; applies the cursor mode.
    void PumpEvents();
    void Present();

    /// The pixels of the open window's surface, or zero without one. A test that stages another screen keeps the
    /// window it opened, which then holds only part of the frame.
    static Vec2 SurfacePixels();

private:
    struct Native;

    std::unique_ptr<Native> native;
};

}  // namespace engine
