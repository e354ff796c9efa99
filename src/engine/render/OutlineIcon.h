#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// An icon for what the icon font has none of, drawn from outlines on the grid that the font's icons are drawn on:
/// 24 units square, y down, with the shape kept a unit or two inside the edge as theirs are. Shapes add up, and a cut
/// takes its shape out of what was added, so that a wheel can show as a hole in a track.
class OutlineIcon {
public:
    static constexpr float Grid = 24;  ///< Units along each side.

    OutlineIcon& Polygon(std::vector<Vec2> corners, bool cut = false);
    /// With corners rounded to this radius.
    OutlineIcon& Box(Vec2 from, Vec2 to, float radius = 0, bool cut = false);
    OutlineIcon& Disc(Vec2 center, float radius, bool cut = false);

    /// In white, with the shape in the alpha and smooth edges, as `Font::Icon` gives the font's own.
    SpritePtr Draw(std::string name, int pixelSize = 128) const;
    /// The same picture, made now.
    Texture Paint(std::string name, int pixelSize) const;

private:
    struct Outline {
        std::vector<Vec2> Corners;  ///< Clockwise on the grid, or anticlockwise for a cut.
    };
    std::vector<Outline> outlines;
};

}  // namespace engine
