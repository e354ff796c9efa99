#pragma once

#include "content/interface/hud/Shortcuts.h"
#include "content/interface/kit/Widgets.h"
#include "content/scenes/PlayScene.h"
#include "engine/platform/Devices.h"

namespace content {

/// A round button under the small map that opens a window of its own. Gives the window's card.
engine::Ref<engine::Node> AddHudWindow(const PlayScene& scene, const std::string& title, std::string_view icon,
                                       Shortcut place, engine::Key key);

/// A scrolling column that fills the area. Gives the node for its lines.
engine::Ref<engine::Node> AddLineList(engine::Ref<engine::Node> card, const Area& area);

}  // namespace content
