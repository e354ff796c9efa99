#pragma once

#include <cstdint>

namespace game {

/// Tests on stamps of `engine::WallClock`. Cooldowns are in seconds.
class TimeManager {
public:
    static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    /// Whole seconds; negative once it is over.
    static int RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    /// Whether a local midnight has passed since.
    static bool AnotherDay(std::int64_t cdStartTime);
};

}  // namespace game
