/*
 * Keeps quest progress and the arrow switch in the profile under the enumerators' own names, so
 * renaming an enumerator loses touch with values already stored. The fallbacks are an empty table
 * and a shown arrow.
 */
#include "game/world/quests/QwestProfile.h"

#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

QwestProfile::StatusTable QwestProfile::QwestStatus() {
    return BaseProfile::ResolveValue(EnumName(QwestProfileList::QwestStatus), StatusTable{});
}

void QwestProfile::SetQwestStatus(const StatusTable& table) {
    BaseProfile::StoreValue(table, EnumName(QwestProfileList::QwestStatus));
}

bool QwestProfile::QwestArrow() { return BaseProfile::ResolveValue(EnumName(QwestProfileList::QwestArrow), true); }

void QwestProfile::SetQwestArrow(bool on) { BaseProfile::StoreValue(on, EnumName(QwestProfileList::QwestArrow)); }

}  // namespace game
