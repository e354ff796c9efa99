/*
 * Turns the command line into a plan and runs it. The shop run takes over the process and comes
 * back only on a fault; the other scenes are played to the end of their minutes and summed up in
 * one line. The exit status tells whether faults were seen.
 */
#include <CLI/CLI.hpp>
#include <chrono>

#include "Run.h"
#include "Shopper.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

int main(int argc, char** argv) {
    soak::Plan plan;
    CLI::App commandLine("Plays Capeside at random, without a window, and reports what goes wrong.", "capeside-soak");
    std::filesystem::path profile;
    commandLine.add_option("--scene", plan.Scene, "\"shop\" buys and saves in the city until the process is killed")
        ->check(CLI::IsMember({"city", "arena", "menu", "shop"}));
    commandLine.add_option("--profile", profile, "The folder of the profile that \"shop\" uses");
    commandLine.add_option("--minutes", plan.Minutes, "Simulated minutes")->check(CLI::Range(1, 6000));
    commandLine.add_option("--seed", plan.Seed);
    // On a bad option or a call for help this macro returns from `main` by itself.
    CLI11_PARSE(commandLine, argc, argv);

    Log::SetPrintLevel(Log::Level::Error);
    // Ends here, so `--minutes` has no effect on the shop.
    if (plan.Scene == "shop") return soak::ShopUntilKilled(profile, plan.Seed);
    const auto start = std::chrono::steady_clock::now();
    const soak::Watch watch = soak::Play(plan);
    const std::chrono::duration<float> wall = std::chrono::steady_clock::now() - start;
    fmt::print("simulated {} s, wall {:.1f} s, errors {}, peak {} MB, hash {:016x}\n", plan.Minutes * 60, wall.count(),
               watch.Faults().size(), Platform::PeakMegabytes(), watch.Hash());
    return watch.Faults().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
