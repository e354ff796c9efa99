#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"

namespace engine {

struct EngineOptions {
    /// Where progress is kept. Empty keeps it in memory only.
    std::filesystem::path DataFolder{};
    std::vector<std::filesystem::path> ResourceFolders{};
    std::uint64_t Seed = 1;
    DeviceInfo Device{};
    Audio::Output Sound = Audio::Output::Silent;
};

/// One run of the game: it owns every node and all process state. There is one at a time.
class Engine {
public:
    static constexpr float FrameTime = 1.0f / 60;

    /// Throws when the data folder is in use by another copy of the game.
    explicit Engine(const EngineOptions& options = {});
    /// Sends the quit notice, destroys everything and flushes the stores.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame that covers so many real seconds. Drawing needs `Graphics::Start`; without it, or when not asked
    /// for, everything else still runs.
    void RunFrame(float realDelta = FrameTime, bool draw = false);
    /// Sends the quit notice and flushes the stores, as the end of the run does, for a process that may end before.
    void SaveForQuit();

private:
    bool quitTold = false;
};

}  // namespace engine
