#pragma once

#include <string>

namespace game {

struct LevelInfo {
    int StarsCount = 0;
    bool IsAvailable = false;
};

/// The stored record of each level.
class LevelsProfile {
public:
    static LevelInfo GetLevelInfo(int level);
    static void SetLevelInfo(int level, LevelInfo info);
    /// The key of one field of a level's record.
    static std::string GetLevelId(int level, const std::string& field);
};

}  // namespace game
