/*
 * Opens the SDL window with its OpenGL ES context and carries input and wishes between SDL and the
 * engine. The constructor sets hints, starts SDL, creates window and context and then the display
 * watch, in that order. PumpEvents first measures the window, then turns SDL events into
 * DeviceFeed and Platform calls, and last applies the cursor, screen saver and minimising wishes.
 * Once the watch reports the display lost, pumping, presenting and the native teardown leave SDL
 * alone.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/Devices.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Keys outside the runs that KeyOf handles. Several scancodes may share one key, such as both
// Shift keys. Zero is listed here because SDL places it after nine.
constexpr std::pair<SDL_Scancode, Key> NamedKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LCTRL, Key::Control},
    {SDL_SCANCODE_RCTRL, Key::Control},
    {SDL_SCANCODE_LALT, Key::Alt},
    {SDL_SCANCODE_RALT, Key::Alt},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_KP_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Plus},
    {SDL_SCANCODE_KP_PLUS, Key::Plus},
};

std::optional<Key> KeyOf(SDL_Scancode code) {
    // Maps by distance from the start of a run, which needs both enums to list the run in the same
    // order: SDL_SCANCODE_C lies 2 past A and gives the key 2 past Key::A.
    const auto inRun = [&](SDL_Scancode first, Key firstKey) { return Key(int(firstKey) + code - first); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return inRun(SDL_SCANCODE_A, Key::A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return inRun(SDL_SCANCODE_1, Key::Digit1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F4) return inRun(SDL_SCANCODE_F1, Key::F1);
    for (const auto& [named, key] : NamedKeys) {
        if (named == code) return key;
    }
    return std::nullopt;
}

std::optional<Key> KeyOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::MouseLeft;
        case SDL_BUTTON_RIGHT: return Key::MouseRight;
        case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
        default: return std::nullopt;
    }
}

/// Without a display SDL quietly falls back on a driver that shows nothing.
bool FellBackToNoDisplay() {
    // The name is null until SDL has started, so this is asked only after SDL_Init succeeded.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

/// The asked size, shrunk to what the display has room for and keeping its shape, so that no part of the picture
/// lies off the screen of a small display.
std::pair<int, int> FittedSize(const WindowOptions& options) {
    SDL_Rect room{};
    // A size that cannot be measured, or that the display does not limit, is left as asked.
    if (options.Offscreen || options.Fullscreen || SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 ||
        room.h <= 0) {
        return {options.Width, options.Height};
    }
    // The smallest ratio counts, and 1.0 keeps the window from growing: 1600x1200 in a room of
    // 1280x600 gives min(1, 0.8, 0.5), so 800x600.
    const double shrink = std::min({1.0, double(room.w) / options.Width, double(room.h) / options.Height});
    return {int(options.Width * shrink), int(options.Height * shrink)};
}

}  // namespace

struct Window::Native {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    // SDL's finger ids, each with the small number that the engine knows the finger by.
    OrderedMap<SDL_FingerID, int> Fingers;
    CursorMode AppliedMode = CursorMode::Free;
    glm::ivec2 LockedAt{-1, -1};  ///< Points in the window where the cursor was locked.
    float PixelsPerPoint = 1;
    bool ShowsOnDisplay = false;
    /// Outlives the display, which `SDL_Quit` closes.
    std::optional<DisplayWatch> Watch;

    ~Native() {
        // The watch is still empty when the Window constructor throws early. This destructor runs
        // then too, so what was created up to that point is released, the context before its
        // window.
        if (Watch && Watch->HasLost()) return;
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
        SDL_Quit();
    }

    void ReportScreen() {
        int width = 0, height = 0, points = 0;
        SDL_GL_GetDrawableSize(Handle, &width, &height);
        SDL_GetWindowSize(Handle, &points, nullptr);
        // Keeps the last good size when there is nothing to measure, and keeps zero out of the
        // division below.
        if (width <= 0 || height <= 0 || points <= 0) return;
        Platform::Device().ScreenSize = Vec2(width, height);
        PixelsPerPoint = float(width) / float(points);
        // Without a display the machine that a test stages keeps its own density.
        if (!ShowsOnDisplay) return;
        float dotsPerInch = 0;
        const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Handle), &dotsPerInch, nullptr, nullptr) == 0;
        Platform::Device().Dpi = known ? dotsPerInch : 0;
    }

    void MoveCursor(int x, int y) const {
        // SDL counts points from the top, the engine pixels from the bottom. At 2 pixels per point
        // and a height of 1440, the point (100, 50) becomes (200, 1340).
        DeviceFeed::MoveCursorTo({float(x) * PixelsPerPoint, Platform::ScreenSize().y - float(y) * PixelsPerPoint});
    }

    void HandleFinger(const SDL_TouchFingerEvent& event) {
        // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on 1280x720
        // becomes (320, 540).
        const Vec2 position = Vec2(event.x, 1 - event.y) * Platform::ScreenSize();
        if (event.type == SDL_FINGERDOWN) {
            // Takes the lowest number not in use: with 0 and 1 down, lifting 0 gives the next
            // finger 0 again.
            int id = 0;
            while (std::ranges::any_of(Fingers, [&](const auto& finger) { return finger.second == id; })) ++id;
            DeviceFeed::FingerDown(Fingers[event.fingerId] = id, position);
        } else if (const int* id = Fingers.Find(event.fingerId)) {
            DeviceFeed::FingerMove(*id, position);
            if (event.type != SDL_FINGERUP) return;
            DeviceFeed::FingerUp(*id);
            Fingers.Remove(event.fingerId);
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        const bool gained = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Resizing needs no case here, because ReportScreen measures the window at every pump.
        if (!gained && event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
        // Touches do not carry over a change of focus; later events of a finger that is still down
        // find no entry.
        Fingers.clear();
        DeviceFeed::SetFocus(gained);
        Platform::SetPaused(!gained);
    }

    void Dispatch(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Platform::Quit();
            case SDL_WINDOWEVENT: return HandleWindow(event.window);
            case SDL_TEXTINPUT: return DeviceFeed::TypeText(event.text.text);
            case SDL_MOUSEWHEEL: return DeviceFeed::TurnWheel(event.wheel.preciseY);
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return HandleFinger(event.tfinger);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (const auto key = KeyOf(event.key.keysym.scancode)) DeviceFeed::SetKey(*key, event.key.state);
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The cursor goes first, so that the press or release counts at the place where it
                // happened.
                MoveCursor(event.button.x, event.button.y);
                if (const auto key = KeyOfButton(event.button.button)) DeviceFeed::SetKey(*key, event.button.state);
                return;
            case SDL_MOUSEMOTION:
                MoveCursor(event.motion.x, event.motion.y);
                return DeviceFeed::MoveMouseBy(Vec2(event.motion.xrel, -event.motion.yrel));
        }
    }

    void ApplyWishes() {
        // The exchange stores the new mode and yields the old one, so SDL is called only when the
        // mode changes.
        if (const CursorMode mode = Devices::Cursor(); std::exchange(AppliedMode, mode) != mode) {
            // Has to be read before relative mode takes hold of the cursor. A position of -1 means
            // that there is none to return to.
            if (mode == CursorMode::Locked) SDL_GetMouseState(&LockedAt.x, &LockedAt.y);
            SDL_SetRelativeMouseMode(SDL_bool(mode == CursorMode::Locked));
            SDL_SetWindowMouseGrab(Handle, SDL_bool(mode == CursorMode::Confined));
            // A cursor that was locked for a drag comes back where the drag began.
            if (mode != CursorMode::Locked && LockedAt.x >= 0) {
                SDL_WarpMouseInWindow(Handle, LockedAt.x, LockedAt.y);
                MoveCursor(LockedAt.x, LockedAt.y);
                LockedAt = {-1, -1};
            }
        }
        SDL_ShowCursor(Devices::CursorVisible());
        Platform::Device().KeepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        if (Platform::TakeBackgroundRequest()) SDL_MinimizeWindow(Handle);
    }
};

namespace {
// Lets the static SurfacePixels find the window without an object; null while none is open, which
// gives a size of zero.
SDL_Window* openWindow = nullptr;
}  // namespace

Vec2 Window::SurfacePixels() {
    int width = 0, height = 0;
    if (openWindow) SDL_GL_GetDrawableSize(openWindow, &width, &height);
    return {width, height};
}

Window::Window(const WindowOptions& options) : native(std::make_unique<Native>()) {
    // Hints must stand before SDL_Init, which chooses the driver. The override priority wins even
    // over an SDL_VIDEODRIVER set in the environment.
    if (options.Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL would catch an interrupt signal and turn it into a quit event.
    if (options.Offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without this SDL would also report each touch as a mouse event, and one tap would count
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const bool started = [] {
        // Each kind of display that is tried and missing may print lines of its own.
        const QuietConsole quiet;
        return SDL_Init(SDL_INIT_VIDEO) == 0;
    }();
    if (!started || (!options.Offscreen && FellBackToNoDisplay())) {
        throw Error("there is no display to open a window on");
    }
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const auto [width, height] = FittedSize(options);
    // With depth as exact as the drawing's own, frames are drawn straight into the window; without, into a picture
    // of their own that is then copied across.
    for (const int depthBits : {32, 0}) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        native->Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, flags);
        if (native->Handle) native->Context = SDL_GL_CreateContext(native->Handle);
        if (native->Context) break;
        // The depth format is fixed when a window is created, so the next attempt needs a new one.
        // The exchange leaves null, which keeps the destructor from destroying the window twice.
        if (native->Handle) SDL_DestroyWindow(std::exchange(native->Handle, nullptr));
    }
    native->ShowsOnDisplay = !options.Offscreen;
    if (!native->Context) throw Error(fmt::format("OpenGL ES 3.0 is not available: {}", SDL_GetError()));
    // Swapping buffers then waits for the display's refresh.
    SDL_GL_SetSwapInterval(1);
    openWindow = native->Handle;
    // Filled in last, so a finished Window has a watch and PumpEvents and Present can use it
    // unchecked. The callback keeps its own copy of OnDisplayLost, as the options may be gone by
    // the time it runs.
    native->Watch.emplace(native->Handle, [lost = options.OnDisplayLost] {
        Platform::Quit();
        if (lost) lost();
    });
}

Window::~Window() {
    // Runs before the native window is destroyed, so SurfacePixels does not ask a dead handle. If
    // another window has opened since, its entry stays.
    if (openWindow == native->Handle) openWindow = nullptr;
}

void Window::PumpEvents() {
    if (native->Watch->HasLost()) return;
    // Comes before the events, whose positions are converted with the size and scale measured
    // here.
    native->ReportScreen();
    for (SDL_Event event; SDL_PollEvent(&event);) native->Dispatch(event);
    native->ApplyWishes();
}

void Window::Present() {
    if (!native->Watch->HasLost()) SDL_GL_SwapWindow(native->Handle);
}

}  // namespace engine
