// The shapes of `MeshBuilder`, each expressed as a loft or a face.

#include "content/kit/MeshBuilder.h"

using namespace engine;

namespace content {
namespace {

/// Counter-clockwise from the right end of a flat bottom side.
std::vector<Vec2> OvalOutline(Vec2 radii, int sides) {
    std::vector<Vec2> outline;
    for (int side = 0; side < sides; ++side) {
        // The half step puts a flat side at the bottom: of eight points, the first is at 22.5
        // degrees and the last at 337.5. The radius reaches the corners, so the flat sides lie
        // nearer, at 0.92 of it.
        const float angle = (float(side) + 0.5f) / float(sides) * 2 * Pi;
        outline.push_back(Vec2(std::sin(angle), -std::cos(angle)) * radii);
    }
    return outline;
}

// Starts at the bottom right and runs the same way round as `OvalOutline`.
std::vector<Vec2> RectangleOutline(Vec2 size) {
    const Vec2 half = size / 2.0f;
    return {{half.x, -half.y}, half, {-half.x, half.y}, -half};
}

/// The outline in the rotation's x and y.
Ring Turned(const std::vector<Vec2>& outline, Vec3 center, Quat rotation) {
    Ring ring;
    for (const Vec2 point : outline) ring.Points.push_back(center + rotation * Vec3(point, 0));
    return ring;
}

}  // namespace

Ring Ring::Of(const std::vector<Vec2>& outline, Vec3 center, Along along) {
    Ring ring;
    for (const Vec2 point : outline) {
        // The three mappings do not all keep the outline's sense of rotation as seen along the
        // axis. That does no harm in a loft, which finds out for itself which way its rings run.
        ring.Points.push_back(center + (along == Along::X   ? Vec3(0, point.y, point.x)
                                        : along == Along::Y ? Vec3(point.x, 0, point.y)
                                                            : Vec3(point, 0)));
    }
    return ring;
}

Ring Ring::Oval(Vec3 center, Vec2 radii, int sides, Along along) {
    return Of(OvalOutline(radii, sides), center, along);
}

Ring Ring::Chamfered(Vec3 center, Vec2 size, float chamfer, Along along) {
    const Vec2 outer = size / 2.0f;
    // Clamped, so that too large a chamfer ends in a diamond and the corners do not cross. A
    // chamfer of 0 gives four pairs of equal points, which keeps the count at eight.
    const Vec2 inner = glm::max(outer - chamfer, 0.0f);
    return Of({{inner.x, -outer.y},
               {outer.x, -inner.y},
               {outer.x, inner.y},
               {inner.x, outer.y},
               {-inner.x, outer.y},
               {-outer.x, inner.y},
               {-outer.x, -inner.y},
               {-inner.x, -outer.y}},
              center, along);
}

Ring Ring::Painted(Color color) const { return {Points, color, Bone, SecondBone, SecondShare}; }

// Replaces both bones: without a second one given, an earlier second is cleared.
Ring Ring::On(std::string bone, std::string secondBone, float secondShare) const {
    return {Points, Tint, std::move(bone), std::move(secondBone), secondShare};
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size) {
    return TaperedBox(center - Vec3(0, size.y / 2, 0), {size.x, size.z}, {size.x, size.z}, size.y);
}

MeshBuilder& MeshBuilder::BevelBox(Vec3 center, Vec3 size, float bevel) {
    if (style.Rough) return Box(center, size);
    // No more than half the smallest side, or the two shoulders would pass each other.
    bevel = std::min({bevel, size.x / 2, size.y / 2, size.z / 2});
    const Vec2 plan(size.x, size.z);
    const Vec3 toTop(0, size.y / 2, 0);
    const Vec3 toShoulder(0, size.y / 2 - bevel, 0);
    // For a size of (1, 0.4, 2) and a bevel of 0.05, the end rings measure 0.9 by 1.9 at 0.2 from
    // the centre, and the shoulders 1 by 2 at 0.15. The ends have no chamfer but still eight
    // points, as the loft needs equal counts.
    return Loft({Ring::Chamfered(center - toTop, plan - 2 * bevel, 0),
                 Ring::Chamfered(center - toShoulder, plan, bevel), Ring::Chamfered(center + toShoulder, plan, bevel),
                 Ring::Chamfered(center + toTop, plan - 2 * bevel, 0)});
}

MeshBuilder& MeshBuilder::TaperedBox(Vec3 base, Vec2 baseSize, Vec2 topSize, float height, Vec2 topShift) {
    // A top size of zero puts its four points in one place; `AddPolygon` then drops the cap and
    // turns the sides into triangles.
    return Loft({Ring::Of(RectangleOutline(baseSize), base),
                 Ring::Of(RectangleOutline(topSize), base + Vec3(topShift.x, height, topShift.y))});
}

MeshBuilder& MeshBuilder::Beam(Vec3 from, Vec3 to, Vec2 section) {
    const Quat facing = LookRotation(to - from);
    return Loft({Turned(RectangleOutline(section), from, facing), Turned(RectangleOutline(section), to, facing)});
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int sides) {
    return Cone(from, to, radius, radius, sides);
}

MeshBuilder& MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
    // `Lathe` normalizes the axis, so the length has to come in through the profile.
    return Lathe(from, to - from, {{fromRadius, 0}, {toRadius, Distance(from, to)}}, sides);
}

MeshBuilder& MeshBuilder::Tube(const std::vector<Vec3>& path, float radius, int sides) {
    std::vector<Ring> rings;
    Quat facing;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The sum of the directions in and out, so that a ring halves the bend: between a stretch
        // along x and one along z it faces (1, 0, 1). At either end the absent neighbour is the
        // point itself, which leaves the one real stretch to decide.
        const Vec3 heading = Normalized(path[i] - path[i > 0 ? i - 1 : i]) +
                             Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        // Each ring is the last one turned as little as can be, so that the pipe does not twist.
        facing = i == 0 ? LookRotation(heading) : FromToRotation(facing * axis::Forward, heading) * facing;
        rings.push_back(Turned(OvalOutline(Vec2(radius), sides), path[i], facing));
    }
    return Loft(rings);
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int sides) {
    return Ellipsoid(center, Vec3(radius), sides);
}

MeshBuilder& MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, int sides) {
    // Keeps the bands about as tall as the sides are wide: 10 sides give 6 bands.
    const int bands = std::max(2, (sides + 2) / 2);
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        const float angle = float(band) / float(bands) * Pi;
        // The sine of a rounded pi is not quite zero, and would leave a tiny hole at the top,
        // since the ends are open.
        const float girth = band == bands ? 0 : std::sin(angle);
        rings.push_back(
            Ring::Oval(center - Vec3(0, std::cos(angle) * radii.y, 0), Vec2(radii.x, radii.z) * girth, sides));
    }
    return Loft(rings, Ends::Open);
}

MeshBuilder& MeshBuilder::Torus(Vec3 center, Vec3 axis, float radius, float tubeRadius, int sides, int tubeSides) {
    std::vector<Vec2> profile = OvalOutline(Vec2(tubeRadius), tubeSides);
    for (Vec2& point : profile) point.x += radius;
    // Ends the profile where it began, which closes the tube, so there is nothing to cap.
    profile.push_back(profile.front());
    return Lathe(center, axis, profile, sides, Ends::Open);
}

MeshBuilder& MeshBuilder::Lathe(Vec3 base, Vec3 axis, const std::vector<Vec2>& profile, int sides, Ends ends) {
    const Quat facing = LookRotation(axis);
    std::vector<Ring> rings;
    for (const Vec2 point : profile) {
        rings.push_back(Turned(OvalOutline(Vec2(point.x), sides), base + Normalized(axis) * point.y, facing));
    }
    return Loft(rings, ends);
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec2>& outline, Along along, float from, float to) {
    Vec3 direction{};
    // Relies on `Along` listing X, Y and Z in the order of a vector's components.
    direction[static_cast<int>(along)] = 1;
    return Loft({Ring::Of(outline, direction * from, along), Ring::Of(outline, direction * to, along)});
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) { return Face({{a}, {b}, {c}}); }

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return Face({{a}, {b}, {c}, {d}}); }

MeshBuilder& MeshBuilder::Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, Rect2 uv) {
    return Face({{topLeft, uv.Min},
                 {topRight, Vec2(uv.Max().x, uv.Min.y)},
                 {bottomRight, uv.Max()},
                 {bottomLeft, Vec2(uv.Min.x, uv.Max().y)}});
}

MeshBuilder& MeshBuilder::Panel(Vec3 center, Vec3 normal, Vec2 size, std::optional<Rect2> uv) {
    // Looks at the panel from the front, so that right and up are the viewer's. For a panel that
    // lies flat, up would run along the line of sight and fix no rotation, so forward takes its
    // place.
    const Quat facing = LookRotation(-normal, Flat(normal) == Vec3(0) ? axis::Forward : axis::Up);
    const Vec3 right = facing * axis::Right * (size.x / 2);
    const Vec3 up = facing * axis::Up * (size.y / 2);
    return Quad(center - right + up, center + right + up, center + right - up, center - right - up,
                uv.value_or(Rect2{style.Uv}));
}

}  // namespace content
