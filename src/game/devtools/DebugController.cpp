/*
 * Holds two independent frame counters, one drawn over the screen and one written into a text.
 * Both add up frames and real time, and work out a new rate once enough time has gathered, so the
 * number shown is an average that stands until the next.
 */
#include "game/devtools/DebugController.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"
#include "game/input/Controls.h"

using namespace engine;

namespace game {
namespace {
constexpr float FontSize = 45;  ///< Pixels.
}  // namespace

void DebugController::OnStart() { DebugMode = Platform::Device().DevelopmentBuild; }

void DebugController::OnFrame() {
    ++frames;
    gathered += Time::RealDelta();
    // Divides by the time really gathered, so an overrun does not distort the rate: 51 frames in
    // 1.02 seconds give 50. Until the first second has passed the rate is 0.
    if (gathered > 1) fps = static_cast<float>(std::exchange(frames, 0)) / std::exchange(gathered, 0);
}

std::string DebugController::Text() const {
    if (!AdvancedMode) return std::to_string(RoundToInt(fps));
    const DeviceInfo& device = Platform::Device();
    return fmt::format("{:.0f} fps \n XInput: {:.2f} \n YInput: {:.2f} \nScreen: {:.0f}x{:.0f} DPI: {:.0f}", fps,
                       Controls::GetAxis("Horizontal"), Controls::GetAxis("Vertical"), device.ScreenSize.x,
                       device.ScreenSize.y, device.Dpi);
}

void DebugController::OnOverlay() {
    if (DebugMode) Overlay::Label({}, Text(), colors::Green, FontSize);
}

void FPSCounter::OnFrame() {
    ++frames;
    gathered += Time::RealDelta();
    if (gathered <= fpsMeasurePeriod) return;
    // Carries the overrun into the next period: after 0.51 seconds, 0.01 is kept. The rate uses
    // the nominal period, so 31 frames give 62.
    gathered = std::fmod(gathered, fpsMeasurePeriod);
    currentFps = TruncateToInt(static_cast<float>(std::exchange(frames, 0)) / fpsMeasurePeriod);
    // Without a text on the node, `CurrentFps` is still kept up to date.
    if (const auto text = GetNode()->Get<ui::Text>()) text->Content = fmt::format("{} FPS", currentFps);
}

}  // namespace game
