#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace soak {

/// Looks for what must never happen, however the game is played.
class Watch {
public:
    /// Reads the process's peak memory in megabytes; empty where that says nothing, as under the address sanitizer,
    /// which holds on to freed memory.
    std::function<int()> PeakMegabytes = DefaultMemoryGauge();

    /// Call it once in each simulated second. Objects are counted only in the scene under test, as scenes differ in
    /// size.
    void Look(bool inScene);
    /// Judges the run as a whole, prints how its time was spent, and takes the hash of the state that the run ends in.
    void Finish();

    const std::set<std::string>& Faults() const { return faults; }
    /// Of the state at `Finish`; the same for two runs that went the same way.
    std::uint64_t Hash() const { return hash; }

private:
    static std::function<int()> DefaultMemoryGauge();

    void Report(const std::string& fault);
    void CheckPoses();
    void CheckHero();
    void CheckClock();
    void CheckCover();
    void CheckGrowth(const std::vector<int>& samples, const char* what);

    std::set<std::string> faults;
    std::map<std::string, int> secondsSpent;
    std::vector<int> objects;
    std::vector<int> megabytes;
    int seconds = 0;
    int secondsStuck = 0;
    int secondsCovered = 0;
    std::uint64_t hash = 0;
};

}  // namespace soak
