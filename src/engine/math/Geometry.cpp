/*
 * Implements overlap, union and transformation of boxes and rectangles, ray hits on planes, and
 * culling against a frustum. The frustum tests build on the planes' signed distances, which are
 * positive on the inner side.
 */
#include "engine/math/Geometry.h"

namespace engine {

bool Bounds::Overlaps(const Bounds& other) const {
    // Boxes that merely touch overlap, whereas `Rect2::Overlaps` wants a shared area.
    return glm::all(glm::lessThanEqual(Min, other.Max)) && glm::all(glm::lessThanEqual(other.Min, Max));
}

void Bounds::Include(Vec3 point) { Include(Bounds{point, point}); }

void Bounds::Include(const Bounds& other) {
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Inverted bounds enclose nothing and stay as they are, as a negative half size would make no
    // sense below.
    if (Min.x > Max.x) return *this;
    const Vec3 center(matrix * Vec4(Center(), 1));
    const Vec3 half = HalfSize();
    // Absolute axes add up to the farthest corner along each world axis, so the result encloses
    // the turned box: half sizes of 1 turned by 45 degrees reach about 1.41.
    const Vec3 reach(glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z);
    return {center - reach, center + reach};
}

bool Rect2::Overlaps(const Rect2& other) const {
    const Vec2 shared = Intersection(other).Size;
    return shared.x > 0 && shared.y > 0;
}

Rect2 Rect2::Intersection(const Rect2& other) const {
    const Vec2 low = glm::max(Min, other.Min);
    const Vec2 size = glm::min(Max(), other.Max()) - low;
    // A gap on either axis empties both, so that two negative sizes cannot pass for an area.
    return {low, size.x > 0 && size.y > 0 ? size : Vec2(0)};
}

Plane Plane::Through(Vec3 point, Vec3 normal) { return {Normalized(normal), -Dot(Normalized(normal), point)}; }

std::optional<float> Plane::Intersect(const Ray& ray) const {
    // Normalized so that the result is a distance, whatever the direction's length. Zero means
    // that the ray runs parallel to the plane.
    const float approach = Dot(Normal, Normalized(ray.Direction));
    if (approach == 0) return std::nullopt;
    const float distance = -SignedDistance(ray.Origin) / approach;
    return distance > 0 ? std::optional(distance) : std::nullopt;
}

Frustum Frustum::FromMatrix(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int side = 0; side < 6; ++side) {
        // A point is inside when -w <= x <= w, and likewise for y and z. So side 0 is w + x >= 0
        // and side 1 is w - x >= 0.
        const Vec4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
        // The lower limit keeps a plane without a normal from dividing by zero.
        const float length = std::max(Length(Vec3(plane)), std::numeric_limits<float>::min());
        frustum.Planes[side] = {Vec3(plane) / length, plane.w / length};
    }
    return frustum;
}

bool Frustum::Contains(Vec3 point) const { return Overlaps({point, point}); }

bool Frustum::Overlaps(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    const Vec3 half = bounds.HalfSize();
    return std::ranges::all_of(Planes, [&](const Plane& plane) {
        // Tests the corner farthest along the normal, so a box is ruled out only when wholly
        // behind one plane.
        return plane.SignedDistance(center) + Dot(glm::abs(plane.Normal), half) >= 0;
    });
}

}  // namespace engine
