#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "content/Game.h"
#include "content/city/CityLayout.h"
#include "content/people/People.h"
#include "content/scenes/PlayScene.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/consent/SharedPreferencesManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/shop/bonuses/DailyBonusesManager.h"

using namespace engine;
using namespace game;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int BusiestCap = 10;
constexpr int HighLevel = 8;
constexpr int Fighters = 10;
constexpr int WarmUpFrames = 300;
constexpr int FramesOfStreet = 3600;  // A simulated minute.
constexpr int FramesDrawn = 120;
constexpr int LongestLoadFrames = 3000;
constexpr int Reloads = 20;

/// Of the calling thread alone: on a software driver, what it does before the driver's threads can fill pixels.
double ThreadCpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1000.0 + time.tv_nsec / 1e6;
}

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

/// Of all the process's threads together, the driver's drawing threads with them.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](timeval time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Runs frames until the city is up, and gives the wall milliseconds that took.
double LoadCity(Engine& engine) {
    content::ChosenVariant() = content::PlayScene::Variant::City;
    const Ref<PlayerManager> before = PlayerManager::Instance();
    const auto start = Clock::now();
    Scenes::Load("Game");
    const auto loaded = [&] { return !before && Scenes::CurrentName() == "Game" && PlayerManager::Instance(); };
    for (int frame = 0; frame < LongestLoadFrames && !loaded(); ++frame) engine.RunFrame();
    const double took = Milliseconds(Clock::now() - start);
    Scenes::Find<DailyBonusesManager>(Inactive::Include)->HideBonusesPanel();
    return took;
}

/// Both traffic caps at their top, the hero at a downtown crossing, and two gangs shooting it out across it. The
/// stored graphics level is the one the street is played at: the lowest holds the traffic down whatever is stored.
void StageTheBusiestStreet(Engine& engine, int level = HighLevel) {
    content::RegisterGame();
    BaseProfile::StoreValue(true, "PerformanceDetected");
    BaseProfile::StoreValue(BusiestCap, "MaxCountPedestrians");
    BaseProfile::StoreValue(BusiestCap, "MaxCountVehicles");
    BaseProfile::StoreValue(level, "QualityLevel");
    LoadCity(engine);
    const Vec3 middle = content::city::Crossing(4, 4);
    const auto hero = PlayerManager::Instance()->Player;
    hero->Immortal = true;
    hero->TeleportTo(middle + Vec3(0, 0.3f, -12), {});
    for (int frame = 0; frame < WarmUpFrames / 2; ++frame) engine.RunFrame();
    for (int pair = 0; pair < Fighters / 2; ++pair) {
        const Vec3 place = middle + Vec3(pair * 2.0f - 4, 0, 0);
        const auto place1 = [&](Faction faction, Vec3 at) {
            const Ref<Node> prefab = content::NpcTemplate(content::PeopleOf(faction)[1]);
            return PoolManager::Instance()->GetFromPool(prefab, at, {})->Get<BaseStatusNPC>();
        };
        const auto first = place1(Faction::Gang, place + axis::Forward * 6.0f);
        const auto second = place1(Faction::Rednecks, place + axis::Back * 6.0f);
        first->Immortal = second->Immortal = true;
        first->OnStatusAlarm(second);
        second->OnStatusAlarm(first);
    }
    for (int frame = 0; frame < WarmUpFrames / 2; ++frame) engine.RunFrame();
    Scenes::Find<DailyBonusesManager>(Inactive::Include)->HideBonusesPanel();
    engine.RunFrame();
}

/// Copies the city's buildings, seen and solid, so many times beside the map, out at sea.
void AddCitiesBeside(int copies) {
    constexpr Vec3 Beside[] = {{1.5f, 0, 0}, {0, 0, 1.5f}, {1.5f, 0, 1.5f}};
    const Ref<Node> city = Scenes::FindNode("City");
    for (int copy = 0; copy < copies; ++copy) {
        for (const char* part : {"Scenery", "Building", "Roof"}) {
            const Ref<Node> original = city->Find(part);
            Spawn(original, original->Position() + Beside[copy] * content::city::MapSide, original->Rotation(), city);
        }
    }
}

/// Frame times of a simulated minute, with the real-time factor, the 99th percentile and the processor time per frame,
/// in the city as it is and with four times its buildings.
void BusiestStreet(benchmark::State& state) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    StageTheBusiestStreet(engine);
    AddCitiesBeside(int(state.range(0)));
    for (int frame = 0; frame < WarmUpFrames; ++frame) engine.RunFrame();
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        const auto start = Clock::now();
        const double cpuBefore = ProcessCpuMilliseconds();
        for (int frame = 0; frame < FramesOfStreet; ++frame) {
            const auto before = Clock::now();
            engine.RunFrame();
            frames.push_back(Milliseconds(Clock::now() - before));
        }
        state.counters["realtime_x"] = FramesOfStreet * Engine::FrameTime * 1000 / Milliseconds(Clock::now() - start);
        // The wall clock follows the machine's load; the work done, which the two cities are compared by, much less.
        state.counters["cpu_ms_per_frame"] = (ProcessCpuMilliseconds() - cpuBefore) / FramesOfStreet;
    }
    std::ranges::sort(frames);
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["objects"] = double(Scenes::ObjectCount());
}
BENCHMARK(BusiestStreet)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Draws the staged scene for the benchmark's frames after a few to settle, and reports the frame rate, its 99th
/// percentile, what all threads worked for each frame and what the last frame sent; then keeps a screenshot.
void MeasureDrawnFrames(benchmark::State& state, Engine& engine, const std::string& screenshot) {
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame(Engine::FrameTime, true);
    std::vector<double> frames;
    const double cpuBefore = ProcessCpuMilliseconds();
    const double mainBefore = ThreadCpuMilliseconds();
    for (auto _ : state) {
        const auto before = Clock::now();
        engine.RunFrame(Engine::FrameTime, true);
        frames.push_back(Milliseconds(Clock::now() - before));
    }
    // On a loaded machine the frame rate follows the load; the work of all threads together much less so.
    state.counters["all_threads_cpu_ms"] = (ProcessCpuMilliseconds() - cpuBefore) / double(frames.size());
    state.counters["main_thread_cpu_ms"] = (ThreadCpuMilliseconds() - mainBefore) / double(frames.size());
    std::ranges::sort(frames);
    state.counters["fps"] = 1000 / frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["draws"] = Graphics::LastFrameStats().DrawCalls;
    state.counters["triangles"] = Graphics::LastFrameStats().Triangles;
    Graphics::SaveScreenshot(screenshot);
    engine.RunFrame(Engine::FrameTime, true);
}

/// Drawn frames of the same street at 1280 x 720, at a quality level.
void DrawnStreet(benchmark::State& state) {
    static const Window window({.Title = "bench", .Offscreen = true});
    if (!Graphics::IsStarted()) Graphics::Start();
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    // As the settings menu chooses it: the level with its view distance.
    QualityManager::ChangeQuality(int(state.range(0)), false);
    StageTheBusiestStreet(engine, int(state.range(0)));
    MeasureDrawnFrames(state, engine, fmt::format("bench-street-{}.png", state.range(0)));
}
BENCHMARK(DrawnStreet)
    ->Arg(Graphics::LowestQuality)
    ->Arg(Graphics::LowestQuality + 2)
    ->Iterations(FramesDrawn)
    ->Unit(benchmark::kMillisecond);

/// Drawn frames at 1280 x 720, at a quality level, from where a helicopter's camera hangs over downtown: this high over
/// the street and looking a little down.
void DrawnFromHigh(benchmark::State& state) {
    constexpr float Height = 170;  // Metres.
    constexpr float Pitch = 12;    // Degrees below the horizon.
    static const Window window({.Title = "bench", .Offscreen = true});
    if (!Graphics::IsStarted()) Graphics::Start();
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    QualityManager::ChangeQuality(int(state.range(0)), false);
    StageTheBusiestStreet(engine, int(state.range(0)));
    // Over the game's camera, which it then covers and so leaves undrawn.
    const Ref<Camera> sceneCamera = CameraManager::Instance()->SceneCamera;
    const auto camera = Node::Create("HighCamera")->Add<Camera>();
    camera->IsMain = true;
    camera->FieldOfView = sceneCamera->FieldOfView;
    camera->NearClip = sceneCamera->NearClip;
    camera->FarClip = sceneCamera->FarClip;
    camera->Layers = sceneCamera->Layers;
    camera->Order = sceneCamera->Order + 1;
    camera->GetNode()->SetPose(content::city::Crossing(4, 2) + Vec3(0, Height, 0), FromEuler(Pitch, 0, 0));
    MeasureDrawnFrames(state, engine, fmt::format("bench-high-{}.png", state.range(0)));
}
BENCHMARK(DrawnFromHigh)->Arg(Graphics::LowestQuality)->Iterations(FramesDrawn)->Unit(benchmark::kMillisecond);

/// From a new engine to the menu on a returning player's profile, with the scenes' own waits run as fast as frames go.
void StartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Engine engine({.ResourceFolders = Resources::ShippedFolders()});
        content::RegisterGame();
        PrivacyPolicyPrefs::SetBool(PrivacyPolicyPrefs::AcceptedKey, true);
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
        BaseProfile::StoreValue(true, "NotFirstStarting");
        Scenes::Load(content::FirstScene);
        int frames = 0;
        for (; frames < LongestLoadFrames && Scenes::CurrentName() != "Menu"; ++frames) engine.RunFrame();
        engine.RunFrame();  // The one that starts the menu's components.
        state.counters["wall_ms"] = Milliseconds(Clock::now() - start);
        state.counters["frames"] = frames;
    }
}
BENCHMARK(StartToMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

/// Loading the city again and again: the time of each load, and the memory that stays.
void CityReloads(benchmark::State& state) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders()});
    content::RegisterGame();
    BaseProfile::StoreValue(true, "PerformanceDetected");
    state.counters["first_load_ms"] = LoadCity(engine);
    const int afterFirst = Platform::PeakMegabytes();
    double slowest = 0;
    for (auto _ : state) {
        for (int load = 0; load < Reloads; ++load) {
            slowest = std::max(slowest, LoadCity(engine));
            for (int frame = 0; frame < 60; ++frame) engine.RunFrame();
            if (load == 0 || load == Reloads / 2 - 1 || load == Reloads - 1)
                state.counters[fmt::format("resident_MB_after_{}", load + 1)] = Platform::ResidentMegabytes();
        }
    }
    state.counters["slowest_reload_ms"] = slowest;
    state.counters["peak_MB_after_first"] = afterFirst;
    state.counters["peak_MB_after_20"] = Platform::PeakMegabytes();
}
BENCHMARK(CityReloads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
