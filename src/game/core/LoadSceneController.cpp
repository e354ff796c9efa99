/*
 * Changes scene after an optional delay. With a loader, the new scene loads in the background
 * while the overlay draws a bar and a spinner from the fields that the routine and a repeating
 * call update; without one, the load is direct.
 */
#include "game/core/LoadSceneController.h"

#include "engine/base/Enum.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Overlay.h"

using namespace engine;

namespace game {

namespace {
// Seconds.
constexpr float ScreenLeadTime = 0.5f;
constexpr float SpinnerPeriod = 0.1f;
constexpr float DirectLoadPause = 0.5f;

constexpr float SpinnerStep = -5;  // Degrees.
// Shares of the screen, from its top left.
constexpr Rect2 BarArea{{0.1f, 0.8f}, {0.8f, 0.05f}};
}  // namespace

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    // A second request during a load is dropped, even for another scene.
    if (std::exchange(loading, true)) return;
    CallEvery(ScreenLeadTime, SpinnerPeriod, [this] { angle += SpinnerStep; });
    StartRoutine(Load(scene));
}

// The name is taken by value because the routine goes on after the caller's string may be gone.
Routine AsyncSceneLoader::Load(std::string scene) {
    co_await Seconds(ScreenLeadTime);
    const auto load = Scenes::LoadInBackground(scene);
    while (!load->Done) {
        progress = load->Fraction;
        co_await NextFrame();
    }
    loading = false;
    // Stops the spinner's repeating call, which would otherwise run on.
    CancelAllCalls();
}

void AsyncSceneLoader::OnOverlay() {
    if (!loading) return;
    const Vec2 screen = Platform::ScreenSize();
    Overlay::Picture({BarArea.Min * screen, BarArea.Size * screen}, Back);
    // Only the width follows the progress: on a screen 1000 wide, 0.5 draws 400 of the bar's 800.
    Overlay::Picture({BarArea.Min * screen, BarArea.Size * screen * Vec2(progress, 1)}, Bar);
    const float size = std::floor(screen.x / 10);
    Overlay::Picture({glm::floor(Vec2((screen.x - size) / 2, screen.y / 6)), Vec2(size)}, Spinner, colors::White,
                     angle);
}

void LoadSceneController::Load() {
    CallAfter(Delay, [this] { DelayLoad(); });
}

void LoadSceneController::DelayLoad() {
    if (Loader) return Loader->LoadScene(EnumName(SceneToLoad));
    Platform::Block(DirectLoadPause);
    if (MenuState != Constants::MenuState::None) MApplication::Instance().MenuState = MenuState;
    Scenes::Load(EnumName(SceneToLoad));
}

}  // namespace game
