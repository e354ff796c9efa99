/*
 * Passes log lines to a printer on standard error and remembers them, up to a limit, until they
 * are taken; all writers share one journal and one lock. What libraries print there can be muted
 * for a scope by pointing the error descriptor elsewhere and back.
 */
#include "engine/base/Log.h"

#include <fcntl.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr int MaxKeptPerLevel = 1000;

struct Journal {
    std::mutex Lock;
    spdlog::logger Printer{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<Log::Entry> Entries;
    std::array<int, 3> KeptPerLevel{};

    Journal() { Printer.set_pattern("%T %^%l%$: %v"); }
};

Journal& TheJournal() {
    static Journal journal;
    return journal;
}

spdlog::level::level_enum PrinterLevel(Log::Level level) {
    // In the order of `Log::Level`, whose values index it.
    constexpr std::array Levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return Levels[static_cast<std::size_t>(level)];
}

}  // namespace

void Log::Write(Level level, std::string text) {
    Journal& journal = TheJournal();
    // The printer's sink does no locking of its own, so printing happens under this lock too.
    const std::scoped_lock lock(journal.Lock);
    journal.Printer.log(PrinterLevel(level), std::string_view(text));
    int& kept = journal.KeptPerLevel[static_cast<std::size_t>(level)];
    // A full level still prints, and leaves room for the others: 1000 infos do not keep an error
    // out.
    if (kept < MaxKeptPerLevel) {
        ++kept;
        journal.Entries.push_back({level, std::move(text)});
    }
}

void Log::SetPrintLevel(Level level) { TheJournal().Printer.set_level(PrinterLevel(level)); }

std::vector<Log::Entry> Log::TakeEntries() {
    Journal& journal = TheJournal();
    const std::scoped_lock lock(journal.Lock);
    journal.KeptPerLevel = {};
    return std::exchange(journal.Entries, {});
}

QuietConsole::QuietConsole() : kept(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Only redirected when the real descriptor was saved, as it could not be restored otherwise.
    if (kept >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
}

QuietConsole::~QuietConsole() {
    if (kept < 0) return;
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
}

void LogCurrentException(std::string_view context) {
    try {
        // Rethrows to learn the type; with no exception being handled this would end the program.
        throw;
    } catch (const std::exception& error) {
        Log::Error("{} (in {})", error.what(), context);
    } catch (...) {
        Log::Error("Unknown failure (in {})", context);
    }
}

}  // namespace engine
