#pragma once

#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <optional>

#include "engine/physics/Physics.h"

namespace engine {

// The algebra is the same in either handedness, so nothing is mirrored on the way to Bullet.
inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// A collider's shape at its scale. Capsules run along y.
struct Shape {
    enum class Kind { Box, Sphere, Capsule, Hull, Triangles };

    /// All that decides the shape, so that it is only made again when this changes.
    struct Recipe {
        Kind Type = Kind::Box;
        Vec3 Size{};  ///< Half the size; for a mesh, the scale.
        std::shared_ptr<const TriangleMesh> Mesh{};

        bool operator==(const Recipe&) const = default;
    };

    Recipe Made;
    std::unique_ptr<btTriangleMesh> Triangles;
    std::unique_ptr<btTriangleInfoMap> Edges;
    std::unique_ptr<btCollisionShape> Solid;

    explicit Shape(Recipe recipe);

    Bounds BoundsAt(const btTransform& pose) const;
};

/// A collider's shape and pose in the world.
struct Placement {
    /// The size last rounded for a collider and what that came to, which a collider that only moves finds again.
    struct Rounding {
        Vec3 Size{std::numeric_limits<float>::quiet_NaN()};
        Vec3 Rounded{};
    };

    Shape::Recipe Recipe;
    btTransform Pose;

    static Placement Of(const Collider& collider, bool mustBeConvex, Rounding* rounding = nullptr);
};

/// The ray's direction is a unit. These leave the hit's collider empty.
std::optional<RayHit> CastRay(const Shape& shape, const btTransform& pose, const Ray& ray, float distance);
std::optional<RayHit> CastSphere(const Shape& shape, const btTransform& pose, const Ray& ray, float radius,
                                 float distance);

/// The first must be convex.
bool Overlap(const Shape& a, const btTransform& poseA, const Shape& b, const btTransform& poseB);

}  // namespace engine
