/*
 * Pauses the game through the time scale, with zero itself as the sign of a pause, and names and
 * saves screenshots. The scale to return to is kept in process state.
 */
#include "game/frontend/GameplayUtils.h"

#include <ctime>

#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {
struct PauseMemory {
    float TimeScale = 1;
};

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    // The string is built after strftime has filled the buffer, and takes its length from the
    // returned count.
    return {text, std::strftime(text, sizeof(text), "%y%m%d-%I%M%S", localtime_r(&now, &local))};
}
}  // namespace

void GameplayUtils::PauseGame() {
    // Pausing twice must not store zero, or ResumeGame would leave the game stopped.
    if (Time::Scale() > 0) ProcessState<PauseMemory>().TimeScale = Time::Scale();
    Time::SetScale(0);
    SoundManager::Instance().SetGameSoundMuted(true);
}

void GameplayUtils::ResumeGame() {
    SoundManager::Instance().SetGameSoundMuted(false);
    Time::SetScale(ProcessState<PauseMemory>().TimeScale);
}

bool GameplayUtils::OnPause() { return Time::Scale() == 0; }

void GameplayUtils::PerformScreenshot(int sizeFactor) {
    // The default of 0 becomes 1. Factor 2 on a 1920 x 1080 screen names the file 3840x2160.
    const int factor = std::max(sizeFactor, 1);
    const glm::ivec2 size = glm::ivec2(Platform::ScreenSize()) * factor;
    const auto file = Platform::DataFolder() / fmt::format("screen-{}x{}-{}.png", size.x, size.y, LocalTimeStamp());
    Graphics::SaveScreenshot(file, factor);
    Log::Info("Screenshot saved to location: {}", file.string());
}

}  // namespace game
