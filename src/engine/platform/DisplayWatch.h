#pragma once

#include <functional>

struct SDL_Window;

namespace engine {

/// Keeps the loss of the X display behind a window from ending the process. Xlib meets it inside whichever call to
/// the display first fails, and would end the process there, unsaved. With a watch, that call returns instead, and
/// so does every later one, doing nothing, while `Lost` is called once from inside it. A window on any other kind of
/// display is not watched. One window at a time. Nothing can be closed on a display that has gone, as SDL would wait
/// for its answers forever; such a display is left open, and its watch ends without a trace.
class DisplayWatch {
public:
    DisplayWatch(SDL_Window* window, std::function<void()> lost);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool HasLost() const { return hasLost; }

private:
    /// From Xlib, which knows the watch only as its own data.
    static void Lose(const char* name, void* watch);

    std::function<void()> lost;
    void* display = nullptr;  ///< Watched, as Xlib's `Display`.
    bool hasLost = false;
};

}  // namespace engine
