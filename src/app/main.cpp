#include <chrono>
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

EngineOptions EngineOptionsFor(const app::Options& options) {
    return {.DataFolder = options.Profile,
            .ResourceFolders = Resources::ShippedFolders(),
            .Seed = std::random_device()(),
            .Device = {.MemoryMegabytes = Platform::InstalledMegabytes(),
                       .DevelopmentBuild = CAPESIDE_DEVELOPMENT,
                       .InteractiveDesktop = true},
            .Sound = Audio::Output::Device};
}

void Play(const app::Options& options) {
    Window window(options.Window);
    Engine engine(EngineOptionsFor(options));
    Graphics::Start();
    content::RegisterGame();
    Scenes::Load(options.Scene.empty() ? content::FirstScene : options.Scene);

    FramePacer pacer;
    while (!Platform::QuitRequested()) {
        const float elapsed = pacer.WaitForNextFrame();
        window.PumpEvents();
        engine.RunFrame(elapsed, true);
        window.Present();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    try {
        Play(std::get<app::Options>(parsed));
    } catch (const std::exception& error) {
        fmt::print(stderr, "capeside: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
