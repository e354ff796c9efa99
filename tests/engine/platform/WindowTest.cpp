#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "support/EngineTest.h"

extern char** environ;

using namespace engine;

namespace {

/// An X server of the test's own, where one is installed: a virtual one, on a display number far above those that
/// people use.
class OwnDisplay {
public:
    static constexpr int FirstNumber = 500;
    static constexpr int Tries = 20;
    static constexpr int ReadyWithin = 10'000;  ///< Milliseconds.

    OwnDisplay() {
        for (int attempt = 0; attempt < Tries && server < 0; ++attempt) {
            Start(FirstNumber + (getpid() + attempt * 37) % 400);
        }
    }
    ~OwnDisplay() { Kill(); }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    explicit operator bool() const { return server >= 0; }
    const std::string& Name() const { return name; }

    /// As for a display that is killed outright, its clients find their connections closed; but the server tidies up.
    void Kill() {
        if (server < 0) return;
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = -1;
    }

private:
    /// The server writes its number to the pipe once it takes clients, and ends at once if the number is taken.
    void Start(int number) {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string display = ":" + std::to_string(number);
        const std::string readyFd = std::to_string(ready[1]);
        const char* arguments[] = {"Xvfb", display.c_str(), "-displayfd", readyFd.c_str(), "-screen",
                                   "0",    "640x480x24",    "-nolisten",  "tcp",           nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        const bool spawned =
            posix_spawnp(&child, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        // The server writes the number and the line's end apart, and ends at once if the pipe is closed between.
        std::string said;
        pollfd answer{.fd = ready[0], .events = POLLIN};
        for (char next = 0; spawned && said.size() < 16 && next != '\n';) {
            if (poll(&answer, 1, ReadyWithin) != 1 || read(ready[0], &next, 1) != 1) break;
            said += next;
        }
        const bool answered = !said.empty() && said.back() == '\n';
        close(ready[0]);
        if (answered && std::atoi(said.c_str()) == number) {
            server = child;
            name = display;
        } else if (spawned) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    pid_t server = -1;
    std::string name;
};

class WindowOnADisplay : public EngineTest {};

/// Opens a window on a display of its own, kills the display under it and checks what the window makes of that.
void LoseTheDisplayUnderAWindow() {
    ASSERT_EQ(Window::SurfacePixels(), Vec2(0)) << "A window is already open in this process";
    OwnDisplay display;
    ASSERT_TRUE(display) << "No X server could be started";
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    int told = 0;
    std::optional<Window> window(
        std::in_place, WindowOptions{.Title = "loss", .Width = 320, .Height = 240, .OnDisplayLost = [&] { ++told; }});
    const auto frame = [&] {
        window->PumpEvents();
        window->Present();
    };
    frame();
    EXPECT_FALSE(Platform::QuitRequested());

    display.Kill();
    for (int tries = 0; tries < 200 && told == 0; ++tries) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Platform::QuitRequested());
    frame();
    window.reset();
    EXPECT_EQ(told, 1);
}

// In a process of its own, started afresh, where no other test has opened a window; it ends without the teardown, as
// the game does once its display is gone.
TEST_F(WindowOnADisplay, ItsLossIsToldOnceAndEndsNothingButAsksTheGameToQuit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoseTheDisplayUnderAWindow();
            std::_Exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
