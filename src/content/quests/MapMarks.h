#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "game/world/map/MarkForMiniMap.h"

namespace content {

/// A glyph of `Font::Icon` on a disc with a white rim.
engine::SpritePtr MapIcon(std::string_view icon, engine::Color tint);
/// It points up.
engine::SpritePtr MapArrow(engine::Color tint);

/// Shows the node on the map and, if wanted, on the small map's rim while it is out of view.
engine::Ref<game::MarkForMiniMap> AddMapMark(engine::Ref<engine::Node> node, std::string_view icon, engine::Color tint,
                                             bool withArrow = false);

}  // namespace content
