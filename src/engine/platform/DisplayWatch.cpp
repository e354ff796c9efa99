#include "engine/platform/DisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

XIOErrorHandler earlierHandler = nullptr;

/// Xlib calls this first, for any display, and then, when it returns, the display's own exit handler, which would
/// otherwise end the process.
int PassOn(Display*) { return 0; }

}  // namespace

DisplayWatch::DisplayWatch(SDL_Window* window, std::function<void()> lost) : lost(std::move(lost)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    earlierHandler = XSetIOErrorHandler(PassOn);
    XSetIOErrorExitHandler(
        info.info.x11.display, [](Display* display, void* watch) { Lose(DisplayString(display), watch); }, this);
}

DisplayWatch::~DisplayWatch() {
    if (!display) return;
    // A display that has gone stays open, and each call to it still fails.
    if (hasLost) {
        XSetIOErrorExitHandler(
            static_cast<Display*>(display), [](Display*, void*) {}, nullptr);
    } else {
        XSetIOErrorHandler(earlierHandler);
    }
}

void DisplayWatch::Lose(const char* name, void* watch) {
    auto& self = *static_cast<DisplayWatch*>(watch);
    if (std::exchange(self.hasLost, true)) return;
    Log::Warning("The display {} has gone", name);
    if (self.lost) self.lost();
}

}  // namespace engine
