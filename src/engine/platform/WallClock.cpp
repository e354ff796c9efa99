/*
 * Gives the calendar time in ticks since 1601, from the system clock or, once Set was called, from
 * a fixed start plus the game's real time.
 */
#include <chrono>
#include <ctime>

#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Clock.h"

namespace engine {
namespace {

// The 134774 days between the two dates, times 86400 seconds.
constexpr std::int64_t SecondsFrom1601To1970 = 11'644'473'600;

struct SetClock {
    std::optional<std::int64_t> AtRealTimeZero;
};

std::int64_t RealTimeTicks() { return std::llround(Clock::Get().Real * WallClock::TicksPerSecond); }

std::tm LocalTime(std::int64_t ticks) {
    const std::time_t seconds = ticks / WallClock::TicksPerSecond - SecondsFrom1601To1970;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::int64_t WallClock::Now() {
    if (const auto start = ProcessState<SetClock>().AtRealTimeZero) return *start + RealTimeTicks();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto since1970 = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return since1970.count() + SecondsFrom1601To1970 * TicksPerSecond;
}

std::int64_t WallClock::LocalMidnight(std::int64_t ticks) {
    std::tm local = LocalTime(ticks);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Lets mktime work out whether summer time held at midnight, which can differ from the given
    // moment on the day the clocks change.
    local.tm_isdst = -1;
    return (std::mktime(&local) + SecondsFrom1601To1970) * TicksPerSecond;
}

// Stores the moment at which real time was zero. Set at 2 s, it is ticks - 20'000'000, so at 5 s
// Now gives ticks + 30'000'000.
void WallClock::Set(std::int64_t ticks) { ProcessState<SetClock>().AtRealTimeZero = ticks - RealTimeTicks(); }

}  // namespace engine
