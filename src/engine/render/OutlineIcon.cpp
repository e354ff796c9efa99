/*
 * Gathers closed outlines and turns them into a white picture with the shape in its alpha. `Box`
 * and `Disc` only work out corners; `Polygon` stores them and settles their direction, which is
 * how `Paint` later tells a shape from a cut. `Paint` runs sample lines through each row of
 * pixels, counts the outlines crossed from left to right and adds up the lengths that lie inside.
 * `Draw` defers that work to a lazy texture.
 */
#include "engine/render/OutlineIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// White even where nothing is drawn, so that blending between neighbouring pixels changes the
// alpha and doesn't pull in a dark rim.
constexpr std::uint32_t ClearWhite = 0x00ffffff;
constexpr int RowSamples = 4;        ///< Lines across each row of pixels along which the outlines are measured.
constexpr int SegmentsPerTurn = 48;  ///< For a disc, and four times a rounded corner.

/// Twice the area, positive where the corners run clockwise with y down.
float TwiceArea(const std::vector<Vec2>& corners) {
    float sum = 0;
    // `j` trails `i` and starts at the last corner, which brings in the closing edge. The square
    // (0, 0), (1, 0), (1, 1), (0, 1) gives 2.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        sum += corners[j].x * corners[i].y - corners[i].x * corners[j].y;
    return sum;
}

/// Points on an arc, clockwise with y down from `from` radians, where 0 points along +x.
void AddArc(std::vector<Vec2>& corners, Vec2 center, float radius, float from, int segments) {
    const float step = 2 * std::numbers::pi_v<float> / SegmentsPerTurn;
    // Both ends are included, so `segments` steps give one point more: a quarter turn of 12 steps
    // adds 13 points.
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + float(i) * step;
        corners.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
}

// A place where an outline crosses a sample line, in pixels. Winding is 1 where a shape is entered
// from the left or a cut is left, and -1 for the reverse.
struct Crossing {
    float X;
    int Winding;
};

}  // namespace

OutlineIcon& OutlineIcon::Polygon(std::vector<Vec2> corners, bool cut) {
    if (corners.size() < 3) return *this;
    // Callers may list corners in either direction. A shape is turned clockwise and a cut
    // anticlockwise, so their windings cancel where they overlap.
    if ((TwiceArea(corners) < 0) != cut) std::ranges::reverse(corners);
    outlines.push_back({std::move(corners)});
    return *this;
}

OutlineIcon& OutlineIcon::Box(Vec2 from, Vec2 to, float radius, bool cut) {
    const Vec2 low = glm::min(from, to);
    const Vec2 high = glm::max(from, to);
    // At most half the shorter side, so that the arcs can't overlap: a box of 10 x 4 with radius 5
    // is rounded by 2.
    radius = std::clamp(radius, 0.0f, std::min(high.x - low.x, high.y - low.y) / 2);
    if (radius <= 0) return Polygon({low, {high.x, low.y}, high, {low.x, high.y}}, cut);
    constexpr float Quarter = std::numbers::pi_v<float> / 2;
    constexpr int Segments = SegmentsPerTurn / 4;
    std::vector<Vec2> corners;
    // The arcs run from the top right corner clockwise to the top left. The straight sides come
    // from joining the end of one arc to the start of the next.
    AddArc(corners, {high.x - radius, low.y + radius}, radius, -Quarter, Segments);
    AddArc(corners, high - radius, radius, 0, Segments);
    AddArc(corners, {low.x + radius, high.y - radius}, radius, Quarter, Segments);
    AddArc(corners, low + radius, radius, 2 * Quarter, Segments);
    return Polygon(std::move(corners), cut);
}

OutlineIcon& OutlineIcon::Disc(Vec2 center, float radius, bool cut) {
    std::vector<Vec2> corners;
    // One segment short of a full turn gives 48 points; another would repeat the first.
    AddArc(corners, center, radius, 0, SegmentsPerTurn - 1);
    return Polygon(std::move(corners), cut);
}

Texture OutlineIcon::Paint(std::string name, int pixelSize) const {
    Texture picture{std::move(name), pixelSize, pixelSize, std::vector(std::size_t(pixelSize) * pixelSize, ClearWhite)};
    const float scale = float(pixelSize) / Grid;
    std::vector<float> coverage(static_cast<std::size_t>(pixelSize));
    std::vector<Crossing> crossings;
    for (int row = 0; row < pixelSize; ++row) {
        std::ranges::fill(coverage, 0.0f);
        for (int sample = 0; sample < RowSamples; ++sample) {
            // The lines lie at 0.125, 0.375, 0.625 and 0.875 of the row, divided by the scale to
            // bring them back to grid units.
            const float y = (float(row) + (float(sample) + 0.5f) / RowSamples) / scale;
            crossings.clear();
            for (const Outline& outline : outlines) {
                const auto& corners = outline.Corners;
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const Vec2 a = corners[j];
                    const Vec2 b = corners[i];
                    // A corner right on the line counts with those above it, so two edges that
                    // meet there aren't both counted when the outline passes through. Level edges
                    // are skipped too, which keeps the division below from being by zero.
                    if ((a.y <= y) == (b.y <= y)) continue;
                    // Going round clockwise, the edges that run up are the left sides of a shape.
                    crossings.push_back({(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) * scale, b.y > a.y ? -1 : 1});
                }
            }
            std::ranges::sort(crossings, {}, &Crossing::X);
            // Filled wherever more shapes than cuts lie over the line.
            int winding = 0;
            float start = 0;
            for (const Crossing& crossing : crossings) {
                const bool was = winding > 0;
                winding += crossing.Winding;
                // A span opens when the count rises above 0 and closes when it falls back. Two
                // overlapping shapes count 1, 2, 1, 0 and give one span, not two that would add up
                // to double coverage.
                if (!was && winding > 0) start = crossing.X;
                if (!was || winding > 0) continue;
                const float end = std::min(crossing.X, float(pixelSize));
                // Each pixel gains the width of the span within it: a span from 2.25 to 4.5 adds
                // 0.75, 1 and 0.5 to pixels 2, 3 and 4. The bounds cut off what lies outside the
                // picture.
                for (int x = std::max(0, int(std::floor(start))); x < end; ++x)
                    coverage[x] += std::min(end, float(x + 1)) - std::max(start, float(x));
            }
        }
        for (int x = 0; x < pixelSize; ++x) {
            // The mean of the four lines: a pixel filled on two of them has 0.5, which becomes
            // alpha 128.
            const auto alpha = std::uint32_t(std::lround(std::clamp(coverage[x] / RowSamples, 0.0f, 1.0f) * 255));
            picture.Pixels[std::size_t(row) * pixelSize + x] = ClearWhite | alpha << 24;
        }
    }
    return picture;
}

SpritePtr OutlineIcon::Draw(std::string name, int pixelSize) const {
    // The lambda holds a copy of the icon, so the painting neither needs this object to live on
    // nor sees shapes added after this call.
    return MakeSprite(LazyTexture(name, pixelSize, pixelSize,
                                  [icon = *this, name, pixelSize] { return icon.Paint(name, pixelSize); }));
}

}  // namespace engine
