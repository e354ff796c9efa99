#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace content {

/// What a shape is filled with. A colour converts to one.
class Brush {
public:
    using Shader = std::function<engine::Color(engine::Vec2 point)>;

    Brush(engine::Color color) : color(color) {}
    explicit Brush(Shader shader) : shader(std::move(shader)) {}

    static Brush Linear(engine::Vec2 from, engine::Color fromColor, engine::Vec2 to, engine::Color toColor);
    static Brush Radial(engine::Vec2 center, float radius, engine::Color inner, engine::Color outer);
    /// Cuts the shape out of what is there.
    static Brush Eraser();

    /// The pixel at this point after painting over so much of it.
    engine::Color Over(engine::Color pixel, engine::Vec2 point, float coverage) const;

private:
    engine::Color color;
    Shader shader;
    bool erases = false;
};

/// Paints smooth-edged shapes into a picture. Lengths are pixels from its top left; angles are degrees, clockwise from
/// the top.
class Painter {
public:
    using Vec2 = engine::Vec2;

    Painter(std::string name, int width, int height, engine::Color background = engine::colors::Clear);
    /// Goes on with a picture that has pixels.
    explicit Painter(engine::Texture picture);

    Vec2 Size() const { return Vec2(picture.Width, picture.Height); }
    Vec2 Center() const { return Size() / 2.0f; }

    Painter& Repeating();

    Painter& Fill(const Brush& brush);
    Painter& Rectangle(engine::Rect2 area, const Brush& brush);
    Painter& RoundedRectangle(engine::Rect2 area, float radius, const Brush& brush);
    /// The border of a rounded rectangle, inside its area.
    Painter& Frame(engine::Rect2 area, float radius, float thickness, const Brush& brush);
    Painter& Disc(Vec2 center, float radius, const Brush& brush);
    /// Inside its radius.
    Painter& Ring(Vec2 center, float radius, float thickness, const Brush& brush);
    /// A part of that ring, with round ends.
    Painter& Arc(Vec2 center, float radius, float thickness, float fromAngle, float toAngle, const Brush& brush);
    /// With round ends.
    Painter& Line(Vec2 from, Vec2 to, float thickness, const Brush& brush);
    Painter& Polyline(const std::vector<Vec2>& points, float thickness, const Brush& brush);
    Painter& Polygon(const std::vector<Vec2>& points, const Brush& brush);

    /// One line, with the middle of its capitals at the centre.
    Painter& Text(std::string_view text, Vec2 center, int pixelSize, const Brush& brush,
                  engine::Typeface face = engine::Typeface::Bold);
    /// By its name, as for `Font::Icon`.
    Painter& Icon(std::string_view name, Vec2 center, int pixelSize, const Brush& brush);

    const engine::Texture& Picture() const { return picture; }
    engine::TexturePtr Finish() const;

private:
    void PaintPixel(int x, int y, float coverage, const Brush& brush);
    /// `distance` tells how far a point is outside the shape, and is negative within it.
    template <class Distance>
    Painter& PaintShape(engine::Rect2 bounds, const Brush& brush, const Distance& distance);
    void PaintGlyph(const engine::Glyph& glyph, Vec2 topLeft, const Brush& brush);

    engine::Texture picture;
};

/// A picture that is painted when it is first drawn, so that loading and headless runs never pay for it.
engine::TexturePtr PaintedTexture(std::string name, int width, int height, std::function<void(Painter&)> paint);
engine::SpritePtr PaintedSprite(std::string name, int width, int height, std::function<void(Painter&)> paint,
                                engine::Vec4 border = {});

}  // namespace content
