/*
 * Keeps what the game knows about its machine in one shared PlatformState and reads live figures
 * from Linux. Quit and MoveToBackground only set flags, which are polled and acted on later.
 * OpenLink and Block have an outward effect only when the device is marked as an interactive
 * desktop, so a staged machine neither starts a browser nor waits.
 */
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {
namespace {

struct PlatformState {
    DeviceInfo Device;
    std::filesystem::path DataFolder;
    std::vector<std::string> OpenedLinks;
    bool QuitRequested = false;
    bool BackgroundRequested = false;
    bool Paused = false;
};

PlatformState& State() { return ProcessState<PlatformState>(); }

void RunOpener(std::string link) {
    // The opener would take a leading dash for an option.
    if (link.starts_with('-')) link.insert(0, "./");
    // posix_spawnp wants writable argument strings, so the name and the link are locals that
    // outlive the call.
    std::string opener = "xdg-open";
    char* const arguments[] = {opener.data(), link.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        Log::Warning("Cannot open {}: {} is not installed", link, opener);
        return;
    }
    // An ended opener stays in the process table until it is waited for. A thread of its own does
    // that, so the game does not stall.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

DeviceInfo& Platform::Device() { return State().Device; }
const std::filesystem::path& Platform::DataFolder() { return State().DataFolder; }
void Platform::SetDataFolder(std::filesystem::path folder) { State().DataFolder = std::move(folder); }

// The product is taken before the shift: 2097152 pages of 4096 bytes are 8 GiB, which the shift
// turns into 8192.
int Platform::InstalledMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

int Platform::ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return static_cast<int>(resident * sysconf(_SC_PAGESIZE) >> 20);
}

int Platform::PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in kilobytes, so a shift by 10 reaches megabytes.
    return static_cast<int>(usage.ru_maxrss >> 10);
}

std::filesystem::path Platform::ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void Platform::OpenLink(const std::string& link) {
    if (link.empty()) return;
    // Recorded before the device is asked, so links that are not really opened can be read back
    // too.
    State().OpenedLinks.push_back(link);
    if (Device().InteractiveDesktop) RunOpener(link);
}

const std::vector<std::string>& Platform::OpenedLinks() { return State().OpenedLinks; }

void Platform::Quit() { State().QuitRequested = true; }
bool Platform::QuitRequested() { return State().QuitRequested; }
void Platform::MoveToBackground() { State().BackgroundRequested = true; }
bool Platform::TakeBackgroundRequest() { return std::exchange(State().BackgroundRequested, false); }
void Platform::SetPaused(bool paused) { State().Paused = paused; }
bool Platform::IsPaused() { return State().Paused; }

void Platform::Block(float seconds) {
    if (Device().InteractiveDesktop) std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

}  // namespace engine
