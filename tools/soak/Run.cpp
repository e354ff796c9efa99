/*
 * Runs an engine and the random player in lockstep for the planned time. Input fed after one frame
 * is taken up by the next. Once a simulated second the watch looks at the state, and a player who
 * stays away from the planned scene too long is sent back.
 */
#include "Run.h"

#include "RandomPlayer.h"
#include "content/Game.h"
#include "content/scenes/PlayScene.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace soak {

namespace {

using Variant = content::PlayScene::Variant;

constexpr int FramesPerSecond = 60;
/// Seconds that the player may spend in other scenes before it is put back.
constexpr int LongestOuting = 10;
/// Noon on 15 June 2026, as the date decides the daily bonus.
constexpr std::int64_t StartDate = (11'644'473'600 + 1'781'524'800) * WallClock::TicksPerSecond;

std::string SceneName(const Plan& plan) { return plan.Scene == "menu" ? "Menu" : "Game"; }

Variant Kind(const Plan& plan) { return plan.Scene == "arena" ? Variant::Arena : Variant::City; }

bool IsFollowed(const Plan& plan) {
    // City and arena share the scene name "Game", so the variant has to match as well.
    return Scenes::CurrentName() == SceneName(plan) && (plan.Scene == "menu" || content::ChosenVariant() == Kind(plan));
}

void Enter(const Plan& plan) {
    // Chosen before the load, for the scene to be built as the right variant.
    content::ChosenVariant() = Kind(plan);
    Scenes::Load(SceneName(plan));
}

}  // namespace

Watch Play(const Plan& plan) {
    Engine engine({.ResourceFolders = Resources::ShippedFolders(), .Seed = plan.Seed});
    WallClock::Set(StartDate);
    content::RegisterGame();
    game::BaseProfile::StoreValue(true, "PerformanceDetected");
    Enter(plan);

    RandomPlayer player(plan.Seed, plan.Scene == "city");
    Watch watch;
    for (int second = 0, away = 0; second < plan.Minutes * 60; ++second) {
        for (int frame = 0; frame < FramesPerSecond; ++frame) {
            engine.RunFrame();
            player.Act();
        }
        watch.Look(IsFollowed(plan));
        away = IsFollowed(plan) ? 0 : away + 1;
        // Loads again at the 11th second away in a row. The count isn't cleared here, so it loads
        // each second until the scene is back.
        if (away > LongestOuting) Enter(plan);
    }
    // Called while the engine is still alive; it is gone once this function returns.
    watch.Finish();
    return watch;
}

}  // namespace soak
