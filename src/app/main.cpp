#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "app/Options.h"
#include "content/Game.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace {

/// Keeps frames to the engine's rate and measures how long each took.
class FramePacer {
public:
    float WaitForNextFrame() {
        const Clock::time_point due = last + FrameTime;
        std::this_thread::sleep_until(due);
        // A frame that is about on time counts as exactly so, which keeps motion even.
        const Clock::time_point now = Clock::now();
        const Clock::time_point start = now - due < Tolerance ? due : now;
        return std::chrono::duration<float>(start - std::exchange(last, start)).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    static constexpr auto FrameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Engine::FrameTime));
    static constexpr std::chrono::milliseconds Tolerance{2};

    Clock::time_point last = Clock::now();
};

/// Ends the process soon after it is asked to stop, saving progress first. A stopping signal, or the loss of the
/// display, has the window loop save and end the process at once: on such a stop nothing that the teardown does is
/// needed. A loop that is stuck a second later is not waited for: the progress is saved from here, between frames, and
/// the process ends; where not even the frame ends within another second, it ends unsaved rather than half saved.
class StopGuard {
public:
    static constexpr std::chrono::milliseconds Grace{1000};

    /// Held by the game's thread while it runs the game, which nothing else saves meanwhile.
    class Busy {
    public:
        explicit Busy(StopGuard& guard) : guard(guard), lock(guard.running) { guard.busy = true; }
        ~Busy() { guard.busy = false; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        StopGuard& guard;
        std::lock_guard<std::timed_mutex> lock;
    };

    /// Before any other thread starts, which all then leave the stopping signals to the guard's own.
    StopGuard() {
        sigemptyset(&signals);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        watcher = std::thread([this] { Watch(); });
    }

    ~StopGuard() {
        {
            const std::lock_guard lock(doneLock);
            done = true;
        }
        doneChanged.notify_all();
        watcher.join();
    }

    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;

    bool Requested() const { return requested; }
    /// What saves the progress, or nothing once it is saved. Set while `Busy`.
    void SaveWith(std::function<void()> save) { saving = std::move(save); }

    /// From the game's thread, inside a call that cannot go on, as one that found the display gone. Between frames
    /// the progress is saved and the process ends here; within one, the call returns, and the loop stops after the
    /// frame as it does on a signal.
    void StopFromGame() {
        requested = true;
        if (!busy) SaveAndEnd(running.try_lock_for(Grace));
    }

    /// Without the teardown, which keeps nothing.
    [[noreturn]] static void End() {
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }

private:
    void Watch() {
        constexpr timespec Poll{0, 100'000'000};
        while (sigtimedwait(&signals, nullptr, &Poll) < 0) {
            const std::lock_guard lock(doneLock);
            if (done) return;
        }
        requested = true;
        std::unique_lock lock(doneLock);
        if (doneChanged.wait_for(lock, Grace, [this] { return done; })) return;
        lock.unlock();
        SaveAndEnd(running.try_lock_for(Grace));
    }

    /// Saves only when no frame is under way, which `locked` says.
    [[noreturn]] void SaveAndEnd(bool locked) {
        if (locked && saving) saving();
        End();
    }

    sigset_t signals{};
    std::atomic<bool> requested = false;
    std::timed_mutex running;
    std::atomic<bool> busy = false;
    std::function<void()> saving;
    std::mutex doneLock;
    std::condition_variable doneChanged;
    bool done = false;
    std::thread watcher;
};

EngineOptions EngineOptionsFor(const app::Options& options) {
    return {.DataFolder = options.Profile,
            .ResourceFolders = Resources::ShippedFolders(),
            .Seed = std::random_device()(),
            .Device = {.MemoryMegabytes = Platform::InstalledMegabytes(),
                       .DevelopmentBuild = CAPESIDE_DEVELOPMENT,
                       .InteractiveDesktop = true},
            .Sound = Audio::Output::Device};
}

void Play(const app::Options& options, StopGuard& guard) {
    WindowOptions windowOptions = options.Window;
    windowOptions.OnDisplayLost = [&guard] { guard.StopFromGame(); };
    Window window(windowOptions);
    Engine engine(EngineOptionsFor(options));
    {
        const StopGuard::Busy busy(guard);
        Graphics::Start();
        content::RegisterGame();
        Scenes::Load(options.Scene.empty() ? content::FirstScene : options.Scene);
        guard.SaveWith([&engine] { engine.SaveForQuit(); });
    }

    FramePacer pacer;
    while (!Platform::QuitRequested() && !guard.Requested()) {
        const float elapsed = pacer.WaitForNextFrame();
        window.PumpEvents();
        {
            const StopGuard::Busy busy(guard);
            engine.RunFrame(elapsed, true);
        }
        window.Present();
    }
    {
        // Saved before the teardown, which the guard may cut short.
        const StopGuard::Busy busy(guard);
        guard.SaveWith({});
        engine.SaveForQuit();
    }
    if (guard.Requested()) StopGuard::End();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    StopGuard guard;
    try {
        Play(std::get<app::Options>(parsed), guard);
    } catch (const std::exception& error) {
        fmt::print(stderr, "capeside: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
