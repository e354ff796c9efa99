/*
 * Turns colliders into Bullet shapes with poses, and answers ray, sphere and overlap questions
 * about them. `Placement::Of` reads a collider and its node into a recipe and a pose, and the
 * `Shape` constructor builds a solid from a recipe. Rays against boxes, spheres and capsules are
 * worked out from the recipe's sizes in the shape's own space, while meshes and swept spheres go
 * through Bullet. `NearestHit` settles which of many offered hits counts.
 */
#include "engine/physics/Shapes.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// The least half size of a primitive's solid. The recipe keeps the true size, which the direct ray
// tests use, so a flat box stays flat for rays.
constexpr float Thinnest = 0.001f;
// Metres that Bullet adds around a hull's points; `ConvexOverlap` counts them as part of the hull.
constexpr float HullMargin = 0.01f;

/// Where a ray enters a shape, in the shape's own space.
struct Entry {
    // In lengths of the ray's direction, so metres only when that is a unit vector.
    float Distance;
    Vec3 Normal;
};

float Largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

/// The same as rounding half away from zero in the library, which every placement pays three calls for.
float Rounded(float value) {
    // From here on every float is whole; this also passes infinities and NaN through.
    if (!(std::abs(value) < 8388608.0f)) return value;
    // The cast drops the fraction and cannot overflow below the bound above. So -2.5 becomes -2,
    // is found to be half off, and goes on to -3.
    float whole = float(std::int32_t(value));
    // The fraction is exact: a float below that bound keeps every bit of it.
    if (std::abs(value - whole) >= 0.5f) whole += std::copysign(1.0f, value);
    // Gives the sign back to a zero: -0.3 ends as -0, as the library has it.
    return std::copysign(whole, value);
}

/// Rounded, so that the noise in a product of scales does not count as a change.
Vec3 Settled(Vec3 size) {
    // Steps of 1/4096, a power of two, so that scaling there and back adds no error of its own:
    // 0.3 becomes 1228.8, then 1229, then about 0.30005.
    const Vec3 scaled = size * 4096.0f;
    return Vec3(Rounded(scaled.x), Rounded(scaled.y), Rounded(scaled.z)) / 4096.0f;
}

// The ray is inside once it has entered the slabs of all axes and left none, so the latest entry
// and the earliest exit decide. With half sizes of 1, a ray from x = -3 along +x enters at 2 and
// would leave at 4. A start inside gives a negative entry and so no hit.
std::optional<Entry> EnterBox(Vec3 half, Vec3 origin, Vec3 direction) {
    Entry entry{-Infinity, {}};
    float exit = Infinity;
    for (int i = 0; i < 3; ++i) {
        // Along such an axis the ray stays at one height between the two faces, and dividing by
        // the direction would give huge or undefined distances.
        if (std::abs(direction[i]) < 1e-8f) {
            if (std::abs(origin[i]) > half[i]) return std::nullopt;
            continue;
        }
        const float side = Sign(direction[i]);
        exit = std::min(exit, (side * half[i] - origin[i]) / direction[i]);
        if (const float enter = (-side * half[i] - origin[i]) / direction[i]; enter > entry.Distance) {
            entry = {enter, {}};
            entry.Normal[i] = -side;
        }
    }
    return entry.Distance >= 0 && entry.Distance <= exit ? std::optional(entry) : std::nullopt;
}

/// With flattened vectors this serves for an endless upright cylinder too.
std::optional<Entry> EnterRound(float radius, Vec3 origin, Vec3 direction) {
    // Not taken as 1, since a flattened direction is shorter. For radius 1, from x = -3 with a
    // direction flattened to (0.6, 0, 0), the nearest point is at 5 and the entry at about 3.33,
    // which is 2 m across and still counts along the whole ray.
    const float rate = LengthSquared(direction);
    if (rate < 1e-12f) return std::nullopt;
    const float nearest = -Dot(origin, direction) / rate;
    const float room = radius * radius - LengthSquared(origin + direction * nearest);
    // The root is half the chord within the circle. A miss is given as -1, to be refused along
    // with entries behind the start, which a start inside yields.
    const float distance = room >= 0 ? nearest - std::sqrt(room / rate) : -1;
    return distance >= 0 ? std::optional(Entry{distance, Normalized(origin + direction * distance)}) : std::nullopt;
}

// The spine runs between the centres of the two caps: a radius of 0.5 and half height of 1 give
// 0.5 each way. A sphere's three sizes are equal, which leaves no spine but its centre, so
// `DistanceTo` can use this for spheres too.
Vec3 NearestOnSpine(Vec3 capsuleHalf, Vec3 point) {
    const float reach = capsuleHalf.y - capsuleHalf.x;
    return {0, Clamp(point.y, -reach, reach), 0};
}

std::optional<Entry> EnterCapsule(Vec3 half, Vec3 origin, Vec3 direction) {
    // Without this, a ray that starts in the barrel could be said to enter a cap, which it meets
    // from within the capsule.
    if (Distance(origin, NearestOnSpine(half, origin)) < half.x) return std::nullopt;
    const float reach = half.y - half.x;
    const auto side = EnterRound(half.x, Flat(origin), Flat(direction));
    const float height = origin.y + (side ? direction.y * side->Distance : 0);
    if (side && std::abs(height) <= reach) return side;
    // The barrel was met beyond the spine's end, or not at all, as by an upright ray; then only
    // the cap on that side can be hit. Falling from (0, 3, 0) onto a capsule of radius 0.5 and
    // half height 1, the ray meets the cap around y = 0.5 at distance 2.
    return EnterRound(half.x, origin - Vec3(0, Sign(height) * reach, 0), direction);
}

std::optional<Entry> EnterMesh(const Shape& shape, Vec3 origin, Vec3 direction, float distance) {
    const btTransform from = ToBullet(origin, {});
    const btTransform to = ToBullet(origin + direction * distance, {});
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionObject object;
    btCollisionWorld::rayTestSingle(from, to, &object, shape.Solid.get(), btTransform::getIdentity(), result);
    // A hit at the very start is refused, in keeping with the other tests, which give none for a
    // ray that starts inside.
    if (!result.hasHit() || result.m_closestHitFraction <= 0) return std::nullopt;
    return Entry{result.m_closestHitFraction * distance, Normalized(FromBullet(result.m_hitNormalWorld))};
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    // The search needs a direction to start from, and two shapes with the same origin would give
    // it none.
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // This measures between the shapes' cores, and fails when even those meet.
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, result)) {
        // A false answer can also mean that the search failed, and that does not count as an
        // overlap.
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return result.distance <= a.getMargin() + b.getMargin();
}

// Tests one convex shape against the triangles of a mesh that Bullet hands over. The pose is the
// convex shape's within the mesh's space, so the corners need no moving.
struct TriangleOverlap : btTriangleCallback {
    const btConvexShape& Convex;
    btTransform Pose;
    bool Found = false;

    TriangleOverlap(const btConvexShape& convex, const btTransform& pose) : Convex(convex), Pose(pose) {}

    void processTriangle(btVector3* corners, int, int) override {
        // Bullet offers no way to stop early from here, so the triangles left are passed over.
        if (Found) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // Otherwise Bullet's default margin would thicken the triangle and report overlaps before
        // contact.
        triangle.setMargin(0);
        Found = ConvexOverlap(Convex, Pose, triangle, btTransform::getIdentity());
    }
};

/// For a box, a sphere or a capsule.
float DistanceTo(const Shape::Recipe& shape, Vec3 localPoint) {
    // Zero anywhere inside a box, whereas inside a sphere or capsule the distance is negative.
    if (shape.Type == Shape::Kind::Box) return Length(glm::max(glm::abs(localPoint) - shape.Size, Vec3(0)));
    return Distance(localPoint, NearestOnSpine(shape.Size, localPoint)) - shape.Size.x;
}

}  // namespace

Shape::Shape(Recipe recipe) : Made(std::move(recipe)) {
    const Vec3 half = glm::max(Made.Size, Vec3(Thinnest));
    switch (Made.Type) {
        case Kind::Box: Solid = std::make_unique<btBoxShape>(ToBullet(half)); break;
        case Kind::Sphere: Solid = std::make_unique<btSphereShape>(half.x); break;
        // Bullet wants the height between the caps' centres, not the full one: a radius of 0.5 and
        // half height of 1 give 1.
        case Kind::Capsule: Solid = std::make_unique<btCapsuleShape>(half.x, 2 * (half.y - half.x)); break;
        case Kind::Hull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // False puts off the bounds, which are worked out once below, after the margin that
            // they include is set.
            for (const Vec3& point : Made.Mesh->Points) hull->addPoint(ToBullet(point * Made.Size), false);
            hull->setMargin(HullMargin);
            hull->optimizeConvexHull();
            hull->recalcLocalAabb();
            Solid = std::move(hull);
            break;
        }
        case Kind::Triangles: {
            // Bullet's mesh shape only points to these triangles and to the edge map, so the shape
            // must hold both for as long as the solid lives.
            Triangles = std::make_unique<btTriangleMesh>();
            const auto corner = [&](std::size_t i) {
                return ToBullet(Made.Mesh->Points[Made.Mesh->Indices[i]] * Made.Size);
            };
            // One or two indices left over at the end are ignored: seven make two triangles.
            for (std::size_t i = 0; i + 2 < Made.Mesh->Indices.size(); i += 3) {
                Triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
            }
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(Triangles.get(), true);
            Edges = std::make_unique<btTriangleInfoMap>();
            // Lets contacts on an edge between two triangles be told from those on a real rim, so
            // that bodies need not catch on seams.
            btGenerateInternalEdgeInfo(mesh.get(), Edges.get());
            Solid = std::move(mesh);
        }
    }
}

Bounds Shape::BoundsAt(const btTransform& pose) const {
    btVector3 low, high;
    Solid->getAabb(pose, low, high);
    return {FromBullet(low), FromBullet(high)};
}

// The size is taken up into the recipe, so the pose holds only a place and a turn. With
// `mustBeConvex` a mesh becomes its hull, as Bullet's triangle mesh shape is not for moving
// bodies. Without a `rounding` to remember the last size, it is rounded anew at each call.
Placement Placement::Of(const Collider& collider, bool mustBeConvex, Rounding* rounding) {
    const Node& node = *collider.GetNode();
    const Vec3 scale = glm::abs(node.Scale());
    // Rounding goes by the size's bits alone, so the same bits round as they did before.
    const auto settled = [&](Vec3 half) {
        if (!rounding) return Settled(half);
        if (std::memcmp(&rounding->Size, &half, sizeof(Vec3)) != 0) *rounding = {half, Settled(half)};
        return rounding->Rounded;
    };
    // Only a capsule turns from its node; the rest are spared the product with no turn.
    const auto placed = [&](Shape::Kind kind, Vec3 half, Vec3 center, const Quat* turn = nullptr) {
        return Placement{{kind, settled(half)},
                         ToBullet(node.PointToWorld(center), turn ? node.Rotation() * *turn : node.Rotation())};
    };
    // Each update of a collider comes here, so its class is told by its record rather than by casts.
    if (collider.IsExactly<BoxCollider>()) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        return placed(Shape::Kind::Box, glm::abs(box.Size()) * scale * 0.5f, box.Center());
    }
    if (collider.IsExactly<SphereCollider>()) {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        // A sphere cannot be stretched, so the largest scale counts for all: radius 0.5 under (1,
        // 2, 1) becomes 1.
        return placed(Shape::Kind::Sphere, Vec3(std::abs(sphere.Radius()) * Largest(scale)), sphere.Center());
    }
    if (collider.IsExactly<CapsuleCollider>()) {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const int way = static_cast<int>(capsule.Along());
        Vec3 along{};
        along[way] = 1;
        // Blanks out the scale along the capsule, which must not widen it: under (2, 3, 1), one
        // along y takes 2.
        const float radius = std::abs(capsule.Radius()) * Largest(scale * (1.0f - along));
        // Never less than the radius, so the spine's reach cannot turn negative; a capsule that is
        // too short becomes a sphere.
        const float halfHeight = std::max(radius, capsule.Height() * Dot(scale, along) / 2);
        // The turn from a shape's own axis to each of the three that a capsule may lie along, worked out once.
        static const std::array<Quat, 3> turns{FromToRotation(axis::Up, {1, 0, 0}), FromToRotation(axis::Up, {0, 1, 0}),
                                               FromToRotation(axis::Up, {0, 0, 1})};
        return placed(Shape::Kind::Capsule, {radius, halfHeight, radius}, capsule.Center(), &turns[way]);
    }
    // Whatever is left is taken for a mesh collider without a check, so a new class of collider
    // needs its own branch above.
    const auto& mesh = static_cast<const MeshCollider&>(collider);
    // A mesh with nothing in it still gets a placement, a sphere of no size at the node, so
    // callers need no case for it.
    if (!mesh.Triangles() || mesh.Triangles()->Indices.empty()) return placed(Shape::Kind::Sphere, {}, {});
    // The scale keeps its signs here, unlike for the primitives, so a mirrored node mirrors its
    // mesh.
    Placement placement =
        placed(mustBeConvex || mesh.IsConvex() ? Shape::Kind::Hull : Shape::Kind::Triangles, node.Scale(), {});
    placement.Recipe.Mesh = mesh.Triangles();
    return placement;
}

std::optional<RayHit> CastRay(const Shape& shape, const btTransform& pose, const Ray& ray, float distance,
                              float limit) {
    const Vec3 origin = FromBullet(pose.invXform(ToBullet(ray.Origin)));
    // Multiplying from the left applies the transposed basis, which undoes the pose's turn. As
    // nothing is scaled, distances found in the shape's space hold in the world.
    const Vec3 direction = FromBullet(ToBullet(ray.Direction) * pose.getBasis());
    std::optional<Entry> entry;
    switch (shape.Made.Type) {
        case Shape::Kind::Box: entry = EnterBox(shape.Made.Size, origin, direction); break;
        case Shape::Kind::Sphere: entry = EnterRound(shape.Made.Size.x, origin, direction); break;
        case Shape::Kind::Capsule: entry = EnterCapsule(shape.Made.Size, origin, direction); break;
        default: entry = EnterMesh(shape, origin, direction, distance);
    }
    // `limit` only refuses hits. A mesh is still searched over the full distance, so the limit
    // does not alter the figures of a hit that passes.
    if (!entry || entry->Distance > std::min(distance, limit)) return std::nullopt;
    return RayHit{ray.Origin + ray.Direction * entry->Distance, FromBullet(pose.getBasis() * ToBullet(entry->Normal)),
                  entry->Distance};
}

std::optional<RayHit> CastSphere(const Shape& shape, const btTransform& pose, const Ray& ray, float radius,
                                 float distance) {
    const btSphereShape sphere(radius);
    const btTransform from = ToBullet(ray.Origin, {});
    const btTransform to = ToBullet(ray.Origin + ray.Direction * distance, {});
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionObject object;
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &object, shape.Solid.get(), pose, result, 0);
    if (!result.hasHit()) return std::nullopt;
    // The distance is how far the sphere's centre travels, not how far off the point is: with
    // radius 1 and a wall 5 m ahead it is about 4.
    return RayHit{FromBullet(result.m_hitPointWorld), Normalized(FromBullet(result.m_hitNormalWorld)),
                  result.m_closestHitFraction * distance};
}

bool Overlap(const Shape& a, const btTransform& poseA, const Shape& b, const btTransform& poseB) {
    const auto isSphereAndPrimitive = [](const Shape& one, const Shape& other) {
        // Without a mesh the other is a box, a sphere or a capsule, which are those that
        // `DistanceTo` can measure.
        return one.Made.Type == Shape::Kind::Sphere && !other.Made.Mesh;
    };
    if (isSphereAndPrimitive(a, b))
        return DistanceTo(b.Made, FromBullet(poseB.invXform(poseA.getOrigin()))) <= a.Made.Size.x;
    // The swapped call is answered by the test above, so this goes no deeper than once.
    if (isSphereAndPrimitive(b, a)) return Overlap(b, poseB, a, poseA);

    // From here `a` must be convex, as the cast does not check it; only `b` may be a triangle
    // mesh.
    const auto& convex = static_cast<const btConvexShape&>(*a.Solid);
    if (b.Solid->isConvex()) return ConvexOverlap(convex, poseA, static_cast<const btConvexShape&>(*b.Solid), poseB);
    TriangleOverlap search(convex, poseB.inverseTimes(poseA));
    // Bounds in the mesh's space, so that only the triangles near the convex shape are tested.
    const Bounds reach = a.BoundsAt(search.Pose);
    static_cast<const btConcaveShape&>(*b.Solid).processAllTriangles(&search, ToBullet(reach.Min), ToBullet(reach.Max));
    return search.Found;
}

// Keeps each hit that may yet win, so that the order of offers does not matter. Were the reach
// 0.01 beyond the nearest, 5.000 with id 7 and 5.005 with id 3 would both stay, and 3 would win.
// An offer of 4.993 with id 9 then pulls the reach in to 5.003, which drops 3 and leaves 7 to win.
void NearestHit::Offer(const RayHit& hit, int id) {
    const float distance = hit.Distance;
    // Put this way round, it turns away a distance that is NaN too.
    if (!(distance <= Reach())) return;
    // Passed over when one as near or nearer was made before it.
    for (std::size_t i = 0; i < count && At(i).Hit.Distance <= distance; ++i) {
        if (At(i).Id < id) return;
    }
    // Lowered before the sweep, so that `Reach` there already allows for the new hit.
    nearest = std::min(nearest, distance);
    // What it outdoes goes, being no nearer and made later, and so does what now lies too far beyond the nearest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Candidate& other = At(i);
        if ((other.Hit.Distance >= distance && other.Id > id) || other.Hit.Distance > Reach()) continue;
        if (kept != i) At(kept) = other;
        ++kept;
    }
    count = kept;
    // In at its place by distance; the ids fall along the list.
    std::size_t place = 0;
    while (place < count && At(place).Hit.Distance <= distance) ++place;
    // The list goes on in `spilled` once the places in the object are full, and grows only when no
    // slot from earlier is free.
    if (count == InPlace + spilled.size()) spilled.emplace_back();
    // From the end backwards, so that no candidate is overwritten before it has moved.
    for (std::size_t i = count; i > place; --i) At(i) = At(i - 1);
    At(place) = {hit, id};
    ++count;
}

std::optional<RayHit> NearestHit::Take() {
    // The last is the oldest of those that count.
    if (count == 0) return std::nullopt;
    return At(count - 1).Hit;
}

}  // namespace engine
