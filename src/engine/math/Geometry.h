#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 Origin{};
    Vec3 Direction = axis::Forward;

    Vec3 PointAt(float distance) const { return Origin + Normalized(Direction) * distance; }
};

/// An axis-aligned box.
struct Bounds {
    Vec3 Min{};
    Vec3 Max{};

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    /// Holds nothing, and grows from the first thing included.
    static Bounds Empty() { return {Vec3(Infinity), Vec3(-Infinity)}; }

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
    Vec3 HalfSize() const { return Size() * 0.5f; }
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }
    /// The point itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const { return glm::min(glm::max(point, Min), Max); }
    bool Overlaps(const Bounds& other) const;
    void Include(Vec3 point);
    void Include(const Bounds& other);
    Bounds Transformed(const Mat4& matrix) const;
};

/// An axis-aligned rectangle.
struct Rect2 {
    Vec2 Min{};
    Vec2 Size{};

    Vec2 Max() const { return Min + Size; }
    Vec2 Center() const { return Min + Size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.y >= Min.y && p.x < Max().x && p.y < Max().y; }
    bool Overlaps(const Rect2& other) const;
    /// Of size zero when the two do not overlap.
    Rect2 Intersection(const Rect2& other) const;
    bool operator==(const Rect2&) const = default;
};

struct Plane {
    Vec3 Normal = axis::Up;
    float Offset = 0;

    static Plane Through(Vec3 point, Vec3 normal);

    float SignedDistance(Vec3 point) const { return Dot(Normal, point) + Offset; }
    /// The distance along the ray, when the ray meets the plane ahead of its origin.
    std::optional<float> Intersect(const Ray& ray) const;
};

/// What a camera sees, as six planes facing inward.
struct Frustum {
    std::array<Plane, 6> Planes;

    static Frustum FromMatrix(const Mat4& viewProjection);

    bool Contains(Vec3 point) const;
    bool Overlaps(const Bounds& bounds) const;
};

/// Bare triangles, for collision and navigation. Cross(b - a, c - a) points out of a triangle's front.
struct TriangleMesh {
    std::vector<Vec3> Points;
    std::vector<std::uint32_t> Indices;
};

}  // namespace engine
