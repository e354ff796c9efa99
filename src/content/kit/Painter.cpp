/*
 * Shapes are painted as distances: the shape methods lead to PaintShape with a function that is
 * negative inside the shape, and PaintShape turns it into a coverage from 0 to 1 for the pixels
 * around it. PaintPixel then clips to the picture and lets the Brush blend its colour or erase.
 * Rectangles, discs, frames and rings share one distance for rounded rectangles, while glyphs take
 * their coverage from the font's atlas. Painting changes the picture at once, so later calls lie
 * over earlier ones and an eraser cuts only what is already there.
 */
#include "content/kit/Painter.h"

#include "engine/base/Text.h"

using namespace engine;

namespace content {
namespace {

Rect2 Around(Vec2 center, float radius) { return {center - radius, Vec2(2 * radius)}; }

// The smallest box around the points, grown by the margin on each side. There must be at least one
// point, which the callers check before they come here.
Rect2 Around(const std::vector<Vec2>& points, float margin) {
    Vec2 low = points.front();
    Vec2 high = low;
    for (const Vec2 point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low - margin, high - low + 2 * margin};
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    // A segment of no length would divide zero by zero, so it counts as its starting point.
    const float share = from == to ? 0 : Dot(point - from, to - from) / LengthSquared(to - from);
    return Distance(point, Lerp(from, to, share));
}

// Needs at least one point. With just one the loop does not run, and the distance is that to a
// dot.
float DistanceToPath(Vec2 point, const std::vector<Vec2>& path) {
    float nearest = Distance(point, path.front());
    for (std::size_t i = 1; i < path.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(point, path[i - 1], path[i]));
    return nearest;
}

float DistanceToRounded(Vec2 point, Rect2 area, float radius) {
    // Corners cannot be rounder than half the shorter side: an area of 100 by 40 with a radius of
    // 30 gets 20.
    radius = std::min({radius, area.Size.x / 2, area.Size.y / 2});
    const Vec2 beyond = glm::abs(point - area.Center()) - area.Size / 2.0f + radius;
    // The first term counts only outside the inner box, the second only within it. At the centre
    // of a 100 by 40 area with radius 0, `beyond` is (-50, -20), which gives 0 - 20 - 0 = -20.
    return Length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

/// Turns the distance to a shape into that to a border just inside it.
float ToBorder(float distance, float thickness) { return std::abs(distance + thickness / 2) - thickness / 2; }

// Counts the edges that cross the point's height to its right: an odd number means inside. Edges
// join neighbouring points, so the path must end with its first point again.
bool Encloses(const std::vector<Vec2>& closedPath, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 1; i < closedPath.size(); ++i) {
        const Vec2 a = closedPath[i - 1];
        const Vec2 b = closedPath[i];
        // The strict comparison on both ends counts a corner shared by two edges once. It also
        // leaves out level edges before InverseLerp could divide by their zero height.
        inside ^= (a.y > point.y) != (b.y > point.y) && point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y));
    }
    return inside;
}

}  // namespace

Brush Brush::Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
    // Scaled so that the dot product is 0 at `from` and 1 at `to`: from (0, 0) to (200, 0) the
    // slope is (0.005, 0), and a point at x = 50 gives 0.25. Equal ends give `fromColor`
    // everywhere.
    const Vec2 slope = from == to ? Vec2(0) : (to - from) / LengthSquared(to - from);
    return Brush([=](Vec2 point) { return Lerp(fromColor, toColor, Dot(point - from, slope)); });
}

Brush Brush::Radial(Vec2 center, float radius, Color inner, Color outer) {
    return Brush([=](Vec2 point) { return Lerp(inner, outer, InverseLerp(0, radius, Distance(point, center))); });
}

Brush Brush::Eraser() {
    // The white is never painted, since `Over` returns before it reads the colour.
    Brush eraser(colors::White);
    eraser.erases = true;
    return eraser;
}

Color Brush::Over(Color pixel, Vec2 point, float coverage) const {
    if (erases) return pixel.WithAlpha(pixel.A * (1 - coverage));
    const Color paint = shader ? shader(point) : color;
    const float laid = Clamp01(paint.A) * coverage;
    const float alpha = laid + pixel.A * (1 - laid);
    // The colour moves by the paint's share of the resulting alpha. Half-transparent paint over a
    // half-transparent pixel lays 0.5, gives alpha 0.75 and moves the colour by two thirds. Over a
    // clear pixel the share is 1, so the hidden colour does not show through; an alpha of 0 would
    // divide by zero.
    return alpha > 0 ? Lerp(pixel, paint, laid / alpha).WithAlpha(alpha) : pixel;
}

Painter::Painter(std::string name, int width, int height, Color background)
    : picture{std::move(name), width, height, std::vector(std::size_t(width) * height, background.Packed())} {}

// The picture needs Width times Height pixels, as PaintPixel checks positions against the sides
// alone.
Painter::Painter(Texture picture) : picture(std::move(picture)) {}

void Painter::PaintPixel(int x, int y, float coverage, const Brush& brush) {
    // Glyphs arrive here unclipped, so this check keeps them from writing outside the picture.
    if (coverage <= 0 || x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return;
    std::uint32_t& pixel = picture.Pixels[std::size_t(y) * picture.Width + x];
    pixel = brush.Over(Color::Unpack(pixel), Vec2(x, y) + 0.5f, coverage).Packed();
}

// The bounds must hold the whole shape, for pixels beyond them are not visited. They are widened
// by a pixel to keep the soft edge, and cut to the picture so that a shape outside it costs
// nothing.
template <class Distance>
Painter& Painter::PaintShape(Rect2 bounds, const Brush& brush, const Distance& distance) {
    // A pixel that the edge crosses is covered by the share of it that lies inside.
    const glm::ivec2 low = glm::clamp(glm::floor(bounds.Min - 1.0f), Vec2(0), Size());
    const glm::ivec2 high = glm::clamp(glm::ceil(bounds.Max() + 1.0f), Vec2(0), Size());
    for (int y = low.y; y < high.y; ++y) {
        // Measured at the pixel's middle: a distance of -0.5 or less covers it fully, 0 by half,
        // and 0.5 or more not at all.
        for (int x = low.x; x < high.x; ++x) PaintPixel(x, y, Clamp01(0.5f - distance(Vec2(x, y) + 0.5f)), brush);
    }
    return *this;
}

Painter& Painter::Repeating() {
    // Sets the flag alone. A shape that crosses an edge is still cut there and does not come in at
    // the opposite side.
    picture.Repeats = true;
    return *this;
}

Painter& Painter::Fill(const Brush& brush) {
    // An endless depth makes the coverage 1 everywhere, but a translucent brush still blends with
    // what is there.
    return PaintShape({{}, Size()}, brush, [](Vec2) { return -Infinity; });
}

Painter& Painter::Rectangle(Rect2 area, const Brush& brush) { return RoundedRectangle(area, 0, brush); }

Painter& Painter::RoundedRectangle(Rect2 area, float radius, const Brush& brush) {
    return PaintShape(area, brush, [&](Vec2 point) { return DistanceToRounded(point, area, radius); });
}

Painter& Painter::Frame(Rect2 area, float radius, float thickness, const Brush& brush) {
    return PaintShape(area, brush,
                      [&](Vec2 point) { return ToBorder(DistanceToRounded(point, area, radius), thickness); });
}

Painter& Painter::Disc(Vec2 center, float radius, const Brush& brush) {
    return RoundedRectangle(Around(center, radius), radius, brush);
}

Painter& Painter::Ring(Vec2 center, float radius, float thickness, const Brush& brush) {
    return Frame(Around(center, radius), radius, thickness, brush);
}

// The distance to the nearest point on the middle line of the stroke, which is what rounds the
// ends. Swapping the two angles gives the same arc.
Painter& Painter::Arc(Vec2 center, float radius, float thickness, float fromAngle, float toAngle, const Brush& brush) {
    const float middle = (fromAngle + toAngle) / 2;
    const float halfSweep = std::abs(toAngle - fromAngle) / 2;
    return PaintShape(Around(center, radius), brush, [&](Vec2 point) {
        // The picture's y grows downwards, so these arguments put 0 at the top and count
        // clockwise.
        const float bearing = std::atan2(point.x - center.x, center.y - point.y) * RadToDeg;
        // From 0 to 90 degrees, the middle is 45 and half the sweep 45. A point at 120 is 75 from
        // the middle, is held to 45, and so measures to the end at 90.
        const float nearest = (middle + Clamp(DeltaAngle(middle, bearing), -halfSweep, halfSweep)) * DegToRad;
        const Vec2 onArc = center + Vec2(std::sin(nearest), -std::cos(nearest)) * (radius - thickness / 2);
        return Distance(point, onArc) - thickness / 2;
    });
}

Painter& Painter::Line(Vec2 from, Vec2 to, float thickness, const Brush& brush) {
    return Polyline({from, to}, thickness, brush);
}

Painter& Painter::Polyline(const std::vector<Vec2>& points, float thickness, const Brush& brush) {
    if (points.empty()) return *this;
    return PaintShape(Around(points, thickness / 2), brush,
                      [&](Vec2 point) { return DistanceToPath(point, points) - thickness / 2; });
}

Painter& Painter::Polygon(const std::vector<Vec2>& points, const Brush& brush) {
    if (points.empty()) return *this;
    // Closed for both the distance and the inside test. Either winding works, and where the
    // outline overlaps itself an even number of crossings leaves a hole.
    std::vector<Vec2> closed = points;
    closed.push_back(points.front());
    return PaintShape(Around(points, 0), brush,
                      [&](Vec2 point) { return DistanceToPath(point, closed) * (Encloses(closed, point) ? -1 : 1); });
}

Painter& Painter::Text(std::string_view text, Vec2 center, int pixelSize, const Brush& brush, Typeface face) {
    const std::u32string characters = DecodeUtf8(text);
    // Glyph boxes count upwards from the baseline, which goes below the centre by half a capital.
    // If H reaches from 0 to 20 and the centre is at y = 50, the baseline is at 60 and H covers 40
    // to 60.
    Vec2 pen = center + Vec2(0, Font::GlyphOf(face, U'H', pixelSize).Box.Center().y);
    // Half of each advance moves the pen back by half the line's width, before the second loop
    // draws from there.
    for (const char32_t character : characters) pen.x -= Font::GlyphOf(face, character, pixelSize).Advance / 2;
    for (const char32_t character : characters) {
        const Glyph& glyph = Font::GlyphOf(face, character, pixelSize);
        PaintGlyph(glyph, pen + Vec2(glyph.Box.Min.x, -glyph.Box.Max().y), brush);
        pen.x += glyph.Advance;
    }
    return *this;
}

Painter& Painter::Icon(std::string_view name, Vec2 center, int pixelSize, const Brush& brush) {
    const Glyph& glyph = Font::GlyphOf(Typeface::Icons, Font::IconCharacter(name), pixelSize);
    PaintGlyph(glyph, center - glyph.Box.Size / 2.0f, brush);
    return *this;
}

// Copies atlas pixels one to one. Both corners are rounded to whole pixels, so the glyph is not
// resampled.
void Painter::PaintGlyph(const Glyph& glyph, Vec2 topLeft, const Brush& brush) {
    const glm::ivec2 source = glm::round(glyph.Uv.Min * Vec2(glyph.Atlas->Width, glyph.Atlas->Height));
    const glm::ivec2 target = glm::round(topLeft);
    const glm::ivec2 size = glyph.Box.Size;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            PaintPixel(target.x + x, target.y + y, glyph.Atlas->At(source.x + x, source.y + y).A, brush);
        }
    }
}

// Hands out a copy, so painting can go on without changing it.
TexturePtr Painter::Finish() const { return std::make_shared<Texture>(picture); }

TexturePtr PaintedTexture(std::string name, int width, int height, std::function<void(Painter&)> paint) {
    // Runs later, so it holds copies of the name and of `paint`; whatever `paint` itself captures
    // must live until then. The picture is returned by value, as the painter ends with the call.
    return LazyTexture(name, width, height, [=] {
        Painter painter(name, width, height);
        paint(painter);
        return painter.Picture();
    });
}

SpritePtr PaintedSprite(std::string name, int width, int height, std::function<void(Painter&)> paint, Vec4 border) {
    return MakeSprite(PaintedTexture(std::move(name), width, height, std::move(paint)), border);
}

}  // namespace content
