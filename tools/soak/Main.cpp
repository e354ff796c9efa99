#include <CLI/CLI.hpp>
#include <chrono>

#include "RandomPlayer.h"
#include "Shopper.h"
#include "Watch.h"
#include "content/Game.h"
#include "content/scenes/PlayScene.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace {

using Variant = content::PlayScene::Variant;

constexpr int FramesPerSecond = 60;
/// Seconds that the player may spend in other scenes before it is put back.
constexpr int LongestOuting = 10;
/// Noon on 15 June 2026, as the date decides the daily bonus.
constexpr std::int64_t StartDate = (11'644'473'600 + 1'781'524'800) * WallClock::TicksPerSecond;

struct Plan {
    std::string Scene = "city";
    int Minutes = 1;
    std::uint64_t Seed = 1;

    std::string SceneName() const { return Scene == "menu" ? "Menu" : "Game"; }
    Variant Kind() const { return Scene == "arena" ? Variant::Arena : Variant::City; }
    bool IsFollowed() const {
        return Scenes::CurrentName() == SceneName() && (Scene == "menu" || content::ChosenVariant() == Kind());
    }
};

void Enter(const Plan& plan) {
    content::ChosenVariant() = plan.Kind();
    Scenes::Load(plan.SceneName());
}

soak::Watch Play(const Plan& plan) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders(), .Seed = plan.Seed});
    WallClock::Set(StartDate);
    content::RegisterGame();
    game::BaseProfile::StoreValue(true, "PerformanceDetected");
    Enter(plan);

    soak::RandomPlayer player(plan.Seed, plan.Scene == "city");
    soak::Watch watch;
    for (int second = 0, away = 0; second < plan.Minutes * 60; ++second) {
        for (int frame = 0; frame < FramesPerSecond; ++frame) {
            engine.RunFrame();
            player.Act();
        }
        watch.Look(plan.IsFollowed());
        away = plan.IsFollowed() ? 0 : away + 1;
        if (away > LongestOuting) Enter(plan);
    }
    watch.Finish();
    return watch;
}

}  // namespace

int main(int argc, char** argv) {
    Plan plan;
    CLI::App commandLine("Plays Capeside at random, without a window, and reports what goes wrong.", "capeside-soak");
    std::filesystem::path profile;
    commandLine.add_option("--scene", plan.Scene, "\"shop\" buys and saves in the city until the process is killed")
        ->check(CLI::IsMember({"city", "arena", "menu", "shop"}));
    commandLine.add_option("--profile", profile, "The folder of the profile that \"shop\" uses");
    commandLine.add_option("--minutes", plan.Minutes, "Simulated minutes")->check(CLI::Range(1, 6000));
    commandLine.add_option("--seed", plan.Seed);
    CLI11_PARSE(commandLine, argc, argv);

    Log::SetPrintLevel(Log::Level::Error);
    if (plan.Scene == "shop") return soak::ShopUntilKilled(profile, plan.Seed);
    const auto start = std::chrono::steady_clock::now();
    const soak::Watch watch = Play(plan);
    const std::chrono::duration<float> wall = std::chrono::steady_clock::now() - start;
    fmt::print("simulated {} s, wall {:.1f} s, errors {}, peak {} MB, hash {:016x}\n", plan.Minutes * 60, wall.count(),
               watch.Faults().size(), Platform::PeakMegabytes(), watch.Hash());
    return watch.Faults().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
