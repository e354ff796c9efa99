/*
 * Stores a level's record as two separate profile values, and reads a value that was never stored
 * as closed or as zero stars.
 */
#include "game/frontend/menu/LevelsProfile.h"

#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

namespace {
// These texts are part of the stored keys: change one, and values already saved under it are no
// longer found.
constexpr char AvailableField[] = "LevelInfo.isAvaiable";
constexpr char StarsField[] = "LevelInfo.StarsCount";
}  // namespace

// Level 3 with `StarsField` gives "LevelInfo_3_LevelInfo.StarsCount".
std::string LevelsProfile::GetLevelId(int level, const std::string& field) {
    return fmt::format("LevelInfo_{}_{}", level, field);
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    return {.StarsCount = BaseProfile::ResolveValue(GetLevelId(level, StarsField), 0),
            .IsAvailable = BaseProfile::ResolveValue(GetLevelId(level, AvailableField), false)};
}

void LevelsProfile::SetLevelInfo(int level, LevelInfo info) {
    BaseProfile::StoreValue(info.IsAvailable, GetLevelId(level, AvailableField));
    BaseProfile::StoreValue(info.StarsCount, GetLevelId(level, StarsField));
}

}  // namespace game
