/*
 * Words the warning that `ItemAs` gives on a mismatch, and reports an empty reference without
 * reading it.
 */
#include "game/shop/items/GameItem.h"

#include "engine/base/Log.h"

using namespace engine;

namespace game {

void WarnOfItemKind(Ref<GameItem> item, std::string_view asker, std::string_view kindName) {
    Log::Warning("The {} cannot take {} as {}", asker, item ? item->ShopVariables.Name : "an empty item", kindName);
}

}  // namespace game
