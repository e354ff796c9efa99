#pragma once

#include <string_view>

#include "content/kit/Palette.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "game/world/map/MarkForMiniMap.h"

namespace content {

/// The lines of the arena's safe zone on the map, which its legend explains.
namespace zone_colors {
inline constexpr engine::Color Current = palette::Blue;
inline constexpr engine::Color Next = palette::White;
inline constexpr engine::Color Way = palette::Yellow;
inline constexpr engine::Color Edge = palette::Navy;  ///< On either side, so that a line shows on any ground.
}  // namespace zone_colors

/// A glyph of `Font::Icon` on a disc with a white rim.
engine::SpritePtr MapIcon(std::string_view icon, engine::Color tint);
/// It points up.
engine::SpritePtr MapArrow(engine::Color tint);

/// Shows the node on the map and, if wanted, on the small map's rim while it is out of view.
engine::Ref<game::MarkForMiniMap> AddMapMark(engine::Ref<engine::Node> node, std::string_view icon, engine::Color tint,
                                             bool withArrow = false);

}  // namespace content
