#pragma once

#include <string_view>

#include "content/interface/kit/Widgets.h"

namespace content {

struct PlayScene;

/// The buttons under the map that open screens, in the order in which they stand, three to a row. A scene has only
/// some of them, and those close up, so no gap marks what it lacks; but one that hides for a while keeps its place,
/// lest the next slide under the finger that meant it.
enum class Shortcut { Upgrades, Quests, Achievements, Shop, FreeMoney, FreeExperience };

/// A round button in its place under the map, named after the shortcut, as "ShopButton".
engine::Ref<engine::ui::Button> AddShortcut(const PlayScene& scene, Shortcut which, std::string_view icon,
                                            engine::Color tint = theme::Plain);

}  // namespace content
