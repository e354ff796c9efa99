#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Math.h"

namespace engine {

/// The machine that the game runs on. Tests set these to play other machines.
struct DeviceInfo {
    Vec2 ScreenSize{1280, 720};  ///< Pixels.
    float Dpi = 96;              ///< Of the window's display; 0 when unknown.
    int MemoryMegabytes = 4096;
    std::string Model = "Desktop";
    int PlatformVersion = 0;
    bool DevelopmentBuild = false;
    bool KeepsScreenAwake = false;
    bool InteractiveDesktop = false;  ///< A person is at the window: links really open and `Block` really waits.
};

class Platform {
public:
    static DeviceInfo& Device();
    static Vec2 ScreenSize() { return Device().ScreenSize; }

    static int InstalledMegabytes();
    /// The memory that the process holds now, and the most that it has held.
    static int ResidentMegabytes();
    static int PeakMegabytes();
    static std::filesystem::path ProgramFolder();
    /// Where this player's files are kept.
    static const std::filesystem::path& DataFolder();

    /// Hands a web address or a file to the system's opener, never through a shell. An empty link opens nothing.
    static void OpenLink(const std::string& link);
    static const std::vector<std::string>& OpenedLinks();

    /// Ends the game after this frame.
    static void Quit();
    static bool QuitRequested();
    /// Minimises the window.
    static void MoveToBackground();
    /// Holds up the whole game for so many real seconds.
    static void Block(float seconds);

    /// For the window: whether `MoveToBackground` was called since it last asked.
    static bool TakeBackgroundRequest();
    /// For the window: a change reaches `OnAppPause` in the next frame.
    static void SetPaused(bool paused);
    static bool IsPaused();
    /// For the `Engine`.
    static void SetDataFolder(std::filesystem::path folder);
};

/// The calendar clock, in ticks of 100 ns since the start of 1601, universal time.
class WallClock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    static std::int64_t Now();
    /// The start of the local day that the moment lies in.
    static std::int64_t LocalMidnight(std::int64_t ticks);

    /// From now on the clock runs from this moment by the game's real time, not by the system's.
    static void Set(std::int64_t ticks);
};

/// Texts, pictures and baked data that ship with the game, by a path such as "Config/CarConfig".
class Resources {
public:
    /// The file with this path plus ".json" or ".txt" in the resource folders.
    static std::optional<std::string> Text(const std::string& path);
    /// The file with exactly this path.
    static std::optional<std::vector<std::uint8_t>> Bytes(const std::string& path);
    static std::optional<std::filesystem::path> Locate(const std::string& path);

    /// Pictures are made by code, so they are registered. An unknown path gives none.
    static TexturePtr Picture(const std::string& path);
    static void RegisterPicture(std::string path, TexturePtr picture);
    static void AddFolder(std::filesystem::path folder);
    /// The authored and the baked resources that lie beside the running program.
    static std::vector<std::filesystem::path> ShippedFolders();
};

/// Whole files. Reading gives nothing when it fails; writing replaces the file in one go, or throws.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
