/*
 * Measures cooldowns and day changes against the current wall clock, keeping no state of its own.
 */
#include "game/core/TimeManager.h"

#include "engine/platform/Platform.h"

using namespace engine;

namespace game {

namespace {
// Wide, as a stored stamp may be anything.
__int128 TicksLeft(std::int64_t start, std::int64_t seconds) {
    // In 64 bits the product or the sum could overflow.
    return __int128{start} + __int128{seconds} * WallClock::TicksPerSecond - WallClock::Now();
}
}  // namespace

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown) {
    return TicksLeft(cdStartTime, cooldown) > 0;
}

int TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown) {
    using Limits = std::numeric_limits<int>;
    // Division drops the fraction towards zero: 6.5 s left gives 6, and in the last second this is
    // 0 while `OnCoolDown` still holds.
    const __int128 seconds = TicksLeft(cdStartTime, cooldown) / WallClock::TicksPerSecond;
    return static_cast<int>(std::clamp<__int128>(seconds, Limits::min(), Limits::max()));
}

bool TimeManager::AnotherDay(std::int64_t cdStartTime) {
    // A stamp from 23:59 counts as another day at 00:01; one from exactly midnight today does not.
    return cdStartTime < WallClock::LocalMidnight(WallClock::Now());
}

}  // namespace game
