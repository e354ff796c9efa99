/*
 * Drives the game from start to shutdown. The constructor sets up devices, the random stream,
 * resources, stores and audio, and the destructor takes the run down again. In between, each frame
 * starts the clock and input, catches up on physics steps, then runs frame hooks, animation,
 * layout, overlay and audio in a fixed order. Destruction and scene loads wait for the end of the
 * frame, after drawing.
 */
#include "engine/Engine.h"

#include "engine/animation/Animator.h"
#include "engine/base/ProcessState.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Pointer.h"

namespace engine {
namespace {

using detail::Hook;

struct PauseNotice {
    bool Told = false;
};

void OpenStores(const std::filesystem::path& folder) {
    Platform::SetDataFolder(folder);
    if (folder.empty()) return;
    Preferences::Main().Open(folder / "profile.db");
    Preferences::Shared().Open(folder / "shared.db");
}

void FlushStores() {
    Preferences::Main().Flush();
    Preferences::Shared().Flush();
}

void TellOfPause() {
    const bool paused = Platform::IsPaused();
    // The exchange records the new state and yields the old one, so only a change gets through:
    // false to true broadcasts once, and later paused frames return here. Resuming broadcasts and
    // flushes too.
    if (std::exchange(ProcessState<PauseNotice>().Told, paused) == paused) return;
    Lifecycle::Broadcast([&](Component& component) { component.OnAppPause(paused); });
    FlushStores();
}

void RunPhysicsSteps() {
    Clock& clock = Clock::Get();
    // A frame may run several steps or none, depending on the clock; smoothing still happens once
    // per frame.
    while (clock.StepIsDue()) {
        ++clock.Steps;
        clock.InStep = true;
        Lifecycle::Get().RunPhase(Hook::Step);
        Physics::Simulate();
        Scheduler::Get().Run(Scheduler::Phase::AfterStep);
        clock.InStep = false;
    }
    Physics::SmoothForDrawing();
}

void RunOverlay() {
    Overlay::BeginFrame();
    Lifecycle::Get().RunPhase(Hook::Overlay);
    Overlay::EndFrame();
}

void Draw() {
    Graphics::DrawFrame([] {
        ui::Interface::Draw();
        Overlay::Draw();
    });
}

void EndFrame() {
    Scheduler::Get().Run(Scheduler::Phase::EndOfFrame);
    Lifecycle::Get().DestroyDue();
    Scenes::ApplyLoads();
    // Comes last, so it follows both the due destructions and the scene loads.
    Lifecycle::Get().FreeDestroyed();
}

}  // namespace

Engine::Engine(const EngineOptions& options) {
    try {
        Platform::Device() = options.Device;
        Random() = RandomStream(options.Seed);
        for (const auto& folder : options.ResourceFolders) Resources::AddFolder(folder);
        OpenStores(options.DataFolder);
        Audio::Start(options.Sound);
        Scenes::Unloaded().Subscribe([](const std::string&) {
            Graphics::Air() = {};
            Graphics::ClearDebugLines();
            Physics::Renew();
        });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the state set up so far is reset
        // here.
        ResetProcessState();
        throw;
    }
}

Engine::~Engine() {
    // Components hear of the quit while their nodes still exist, unless `SaveForQuit` already told
    // them.
    if (!quitTold) Lifecycle::Broadcast(&Component::OnAppQuit);
    SceneTree::Get().DestroyEverything();
    Lifecycle::Get().FreeDestroyed();
    // Flushing after the destruction also keeps what components write while being destroyed.
    FlushStores();
    ResetProcessState();
}

void Engine::SaveForQuit() {
    Lifecycle::Broadcast(&Component::OnAppQuit);
    quitTold = true;
    FlushStores();
}

void Engine::RunFrame(float realDelta, bool draw) {
    Clock::Get().BeginFrame(realDelta);
    DeviceFeed::BeginFrame();
    TellOfPause();
    RunPhysicsSteps();
    ui::Interface::DispatchInput();
    Lifecycle::Get().RunPhase(Hook::Frame);
    Scheduler::Get().Run(Scheduler::Phase::AfterFrame);
    Animator::AdvanceAll();
    Lifecycle::Get().RunPhase(Hook::AfterAnimation);
    ui::Interface::UpdateLayout();
    RunOverlay();
    Audio::Advance(realDelta);
    if (draw && Graphics::IsStarted()) Guarded("drawing", Draw);
    EndFrame();
}

}  // namespace engine
