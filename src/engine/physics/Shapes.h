#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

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
/// The ray is followed as far as `distance`, which each collider of one cast must be given alike, as it decides the
/// rounding of a hit on a mesh; what lies beyond `limit` is left out.
std::optional<RayHit> CastRay(const Shape& shape, const btTransform& pose, const Ray& ray, float distance,
                              float limit = Infinity);
std::optional<RayHit> CastSphere(const Shape& shape, const btTransform& pose, const Ray& ray, float radius,
                                 float distance);

/// Metres within which two hits of one cast count as equally near, when the older collider's is the one reported.
/// Faces that lie flush, as on slabs side by side, come out a few hundredths of a millimetre apart by rounding in a
/// city some kilometres across, and nothing that plays tells a millimetre.
constexpr float EquallyNear = 1e-3f;

/// Picks the hit that a cast reports from those that it meets, in whatever order it meets them: of the hits no further
/// than `EquallyNear` beyond the nearest, the one on the collider made first. So which of two flush faces is hit does
/// not hang on the order in which the trees hold their colliders, which follows all that has ever come and gone.
class NearestHit {
public:
    /// How far a hit may lie and still count, so far.
    float Reach() const { return nearest + EquallyNear; }
    /// The hit must name its collider, whose id this is.
    void Offer(const RayHit& hit, int id);
    std::optional<RayHit> Take();

private:
    struct Candidate {
        RayHit Hit;
        int Id;
    };
    Candidate& At(std::size_t i) { return i < InPlace ? inPlace[i] : spilled[i - InPlace]; }

    /// Only those that may yet be reported: by rising distance and falling id, as one that lies no nearer than one
    /// made before it never is. Mostly one or two.
    static constexpr std::size_t InPlace = 4;
    std::array<Candidate, InPlace> inPlace;
    std::vector<Candidate> spilled;
    std::size_t count = 0;
    float nearest = Infinity;
};

/// The first must be convex.
bool Overlap(const Shape& a, const btTransform& poseA, const Shape& b, const btTransform& poseB);

}  // namespace engine
