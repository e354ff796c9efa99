#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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

/// Ends the process soon after it is asked to stop, saving progress first. The window loop sees the request, saves
/// and closes as usual; but one that still waits on a display which has gone, a second later, is not waited for: the
/// progress is saved from here, between frames, and the process ends without its teardown.
class StopGuard {
public:
    static constexpr std::chrono::milliseconds Grace{1000};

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
    /// Held while the game runs: the guard saves only between frames.
    std::mutex& Running() { return running; }
    /// What saves the progress, or nothing once it is saved. Set while `Running` is held.
    void SaveWith(std::function<void()> save) { saving = std::move(save); }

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
        const std::lock_guard frame(running);
        if (saving) saving();
        std::_Exit(EXIT_SUCCESS);
    }

    sigset_t signals{};
    std::atomic<bool> requested = false;
    std::mutex running;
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
    Window window(options.Window);
    Engine engine(EngineOptionsFor(options));
    {
        const std::lock_guard running(guard.Running());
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
            const std::lock_guard running(guard.Running());
            engine.RunFrame(elapsed, true);
        }
        window.Present();
    }
    // Saved before the teardown, which the guard may cut short.
    const std::lock_guard running(guard.Running());
    guard.SaveWith({});
    engine.SaveForQuit();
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
