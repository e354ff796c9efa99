#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"

namespace game {

/// The profile keys of quest progress, which a new run deletes.
enum class QwestProfileList { QwestStatus, QwestArrow };
ENGINE_ENUM_MEMBERS(QwestProfileList, QwestStatus, QwestArrow)

/// The stored side of quests.
class QwestProfile {
public:
    /// Holds the names of the completed quests.
    using StatusTable = engine::OrderedMap<std::string, bool>;

    static StatusTable QwestStatus();
    static void SetQwestStatus(const StatusTable& table);
    /// Whether the quest arrow may show.
    static bool QwestArrow();
    static void SetQwestArrow(bool on);
};

}  // namespace game
