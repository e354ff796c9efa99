#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

namespace engine {

struct RayHit {
    Vec3 Point{};
    Vec3 Normal{};
    float Distance = 0;
    Ref<Collider> Shape;

    /// The collider's own node, not that of its body.
    Ref<Node> GetNode() const { return Shape->GetNode(); }
    Ref<RigidBody> Body() const { return Shape->Body(); }
};

struct ContactPoint {
    Vec3 Position{};
    Vec3 Normal{};  ///< From the other collider toward the receiver.
};

/// One pair of touching colliders, as the receiver sees it.
struct Contact {
    Ref<Collider> Own;
    Ref<Collider> Other;
    Ref<RigidBody> OtherBody;          ///< Empty for a static collider.
    std::vector<ContactPoint> Points;  ///< At least one, except when the contact ends.
    Vec3 RelativeVelocity{};           ///< The other's minus the receiver's, from before the solver.
    Vec3 Impulse{};                    ///< The total on the receiver in this step.

    /// The other body's node, or the other collider's where it is static.
    Ref<Node> OtherNode() const { return OtherBody ? OtherBody->GetNode() : Other->GetNode(); }
};

/// What a query may find.
struct QueryFilter {
    LayerMask Layers = LayerMask::Castable();
    bool Triggers = true;

    QueryFilter() = default;
    QueryFilter(LayerMask layers, bool triggers = true) : Layers(layers), Triggers(triggers) {}
};

/// Queries see every collider where its node is now, in pause too. Directions need not be normalised; a zero one hits
/// nothing. A ray passes out of a collider that it starts in. Lists of hits come nearest first. Hits less than a
/// millimetre apart count as equally near, and then the collider enabled first comes first, and is the one that a cast
/// for the nearest reports; lists of overlaps go in that order too.
class Physics {
public:
    static constexpr Vec3 Gravity{0, -9.81f, 0};

    static std::optional<RayHit> Raycast(Ray ray, float distance = Infinity, QueryFilter filter = {});
    static std::vector<RayHit> RaycastAll(Ray ray, float distance = Infinity, QueryFilter filter = {});
    static std::optional<RayHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter = {});
    /// Ignores what the sphere overlaps at the start.
    static std::optional<RayHit> SphereCast(Ray ray, float radius, float distance = Infinity, QueryFilter filter = {});
    /// What the sphere overlaps at the start is reported at distance 0 with a zero point.
    static std::vector<RayHit> SphereCastAll(Ray ray, float radius, float distance = Infinity, QueryFilter filter = {});

    static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, QueryFilter filter = {});
    static std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, QueryFilter filter = {});
    static std::vector<Ref<Collider>> OverlapCapsule(Vec3 a, Vec3 b, float radius, QueryFilter filter = {});
    /// What touches the convex hull of the points, such as the part of a view that lies near its eye.
    static std::vector<Ref<Collider>> OverlapHull(std::span<const Vec3> points, QueryFilter filter = {});

    /// Whether two layers make contacts and trigger events. All do at first.
    static void SetLayersCollide(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    /// Lasts until either collider is disabled.
    static void IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore = true);

    /// For the `Engine`: solves one step, writes the poses back and sends contact and trigger callbacks.
    static void Simulate();
    /// For the `Engine`: sets each moving body's draw offset for this frame.
    static void SmoothForDrawing();
    /// For the `Engine`, between scenes: an empty world starts afresh, so that a scene runs as it would first.
    static void Renew();
};

}  // namespace engine
