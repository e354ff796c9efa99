/*
 * Answers casts and overlaps against the physics world, and passes on layer rules, ignored pairs
 * and the step itself. A query checks its input, brings the world up to date for its filter, then
 * walks the shapes near it, testing the layer before the exact geometry. Hits and overlaps are
 * ordered with the help of collider ids, so the order of the walk does not show in the results.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// Metres that stand in for an endless cast.
constexpr float LongestCast = 4000;

PhysicsWorld::Among AmongFor(QueryFilter filter) {
    return filter.Triggers ? PhysicsWorld::Among::All : PhysicsWorld::Among::Solids;
}

// Catches up only with the kinds and layers of the filter, so the visit that follows must use the
// same filter.
PhysicsWorld& UpToDateWorld(QueryFilter filter) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.CatchUpIfStale(AmongFor(filter), filter.Layers);
    return world;
}

/// Normalises a cast and tells whether it can hit anything.
bool Prepare(Ray& ray, float& distance) {
    // Ray and distance are changed for the caller too: the direction becomes a unit vector, so
    // distances along it are in metres.
    ray.Direction = Normalized(ray.Direction);
    distance = std::min(distance, LongestCast);
    // A zero direction is refused here, and so is a distance that is not a number, as it fails the
    // comparison with 0.
    return IsFinite(ray.Origin) && IsFinite(ray.Direction) && ray.Direction != Vec3(0) && distance > 0;
}

/// A hit and the id of its collider, which orders hits that are equally near.
struct FoundHit {
    RayHit Hit;
    int Id;
};

/// Nearest first, as `NearestHit` picks: the hits no further than `EquallyNear` beyond the first of their run go by
/// their colliders' age. The order in which the hits were found makes no difference.
std::vector<RayHit> InOrder(std::vector<FoundHit>& found) {
    // Sorting by exact distance first lets each run below start at its nearest hit. A tolerance
    // inside this comparison would not do, since being equally near does not carry over from hit
    // to hit and std::sort needs an order that does.
    std::ranges::sort(found, [](const FoundHit& a, const FoundHit& b) {
        return a.Hit.Distance != b.Hit.Distance ? a.Hit.Distance < b.Hit.Distance : a.Id < b.Id;
    });
    std::vector<RayHit> hits;
    hits.reserve(found.size());
    for (auto run = found.begin(); run != found.end();) {
        // Measured from the first hit of the run and not from the one before, so a chain of close
        // hits cannot stretch it. Hits at 0, 0.8 and 1.6 times EquallyNear give a run of two, and
        // the third starts another.
        const float last = run->Hit.Distance + EquallyNear;
        const auto end = std::find_if(run, found.end(), [&](const FoundHit& hit) { return hit.Hit.Distance > last; });
        std::sort(run, end, [](const FoundHit& a, const FoundHit& b) { return a.Id < b.Id; });
        for (; run != end; ++run) hits.push_back(std::move(run->Hit));
    }
    return hits;
}

void AddHit(std::vector<FoundHit>& found, std::optional<RayHit> hit, const ShapeProxy& shape) {
    if (!hit) return;
    hit->Shape = shape.Owner;
    found.push_back({std::move(*hit), shape.Id});
}

std::vector<Ref<Collider>> Overlapping(const Shape::Recipe& recipe, Vec3 center, Quat rotation, QueryFilter filter) {
    std::vector<Ref<Collider>> found;
    // Anything not finite overlaps nothing, and never reaches the trees.
    if (!IsFinite(center) || !IsFinite(recipe.Size)) return found;
    const Shape probe(recipe);
    const btTransform pose = ToBullet(center, rotation);
    std::vector<const ShapeProxy*> met;
    UpToDateWorld(filter).VisitInBounds(
        probe.BoundsAt(pose), AmongFor(filter),
        [&](ShapeProxy& shape) {
            // The walk only compares bounds, so the exact overlap is tested here, after the cheap
            // layer check.
            if (filter.Layers.Has(shape.Layer) && Overlap(probe, pose, *shape.Geometry, shape.Pose))
                met.push_back(&shape);
        },
        filter.Layers);
    // In the order the colliders were made, not that of the trees.
    std::ranges::sort(met, {}, &ShapeProxy::Id);
    found.reserve(met.size());
    for (const ShapeProxy* shape : met) found.emplace_back(shape->Owner);
    return found;
}

}  // namespace

std::optional<RayHit> Physics::Raycast(Ray ray, float distance, QueryFilter filter) {
    NearestHit nearest;
    if (!Prepare(ray, distance)) return std::nullopt;
    UpToDateWorld(filter).VisitNearerAlongRay(
        ray, distance, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (filter.Layers.Has(shape.Layer)) {
                // The reach of the best hit so far goes into the cast, so that shapes beyond it
                // need not be worked out in full.
                if (auto hit = CastRay(*shape.Geometry, shape.Pose, ray, distance, nearest.Reach())) {
                    hit->Shape = shape.Owner;
                    nearest.Offer(*hit, shape.Id);
                }
            }
            // Tells the walk how far it still has to look, which shrinks as nearer hits are found.
            return std::min(distance, nearest.Reach());
        },
        filter.Layers);
    return nearest.Take();
}

std::vector<RayHit> Physics::RaycastAll(Ray ray, float distance, QueryFilter filter) {
    std::vector<FoundHit> found;
    if (!Prepare(ray, distance)) return {};
    // Every hit counts here, so the walk covers the whole distance and is not cut short as in
    // Raycast.
    UpToDateWorld(filter).VisitAlongRay(
        ray, distance, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (filter.Layers.Has(shape.Layer))
                AddHit(found, CastRay(*shape.Geometry, shape.Pose, ray, distance), shape);
        },
        filter.Layers);
    return InOrder(found);
}

std::optional<RayHit> Physics::Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    // Two equal points give a distance of zero, which Prepare refuses, so the result is empty.
    return Raycast({from, to - from}, Distance(from, to), filter);
}

namespace {

/// The hits of a sphere swept along the ray: those that it overlaps at the start, and the rest.
std::pair<std::vector<FoundHit>, std::vector<FoundHit>> SphereHits(Ray& ray, float radius, float distance,
                                                                   QueryFilter filter) {
    std::pair<std::vector<FoundHit>, std::vector<FoundHit>> hits;
    if (!Prepare(ray, distance)) return hits;
    const Shape sphere({Shape::Kind::Sphere, Vec3(radius)});
    const btTransform start = ToBullet(ray.Origin, {});
    Bounds swept = sphere.BoundsAt(start);
    // One box around the sphere at both ends. On a slanting sweep it holds much that the sphere
    // never touches, which the tests in the visitor sort out. The end point needs the distance
    // that Prepare has already limited.
    swept.Include(Bounds::Around(ray.PointAt(distance), swept.Size()));
    UpToDateWorld(filter).VisitInBounds(
        swept, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (!filter.Layers.Has(shape.Layer)) return;
            if (Overlap(sphere, start, *shape.Geometry, shape.Pose)) {
                // A shape overlapped from the start has no point of first touch, so its normal
                // simply faces back along the ray.
                AddHit(hits.first, RayHit{.Normal = -ray.Direction}, shape);
            } else {
                AddHit(hits.second, CastSphere(*shape.Geometry, shape.Pose, ray, radius, distance), shape);
            }
        },
        filter.Layers);
    return hits;
}

}  // namespace

std::optional<RayHit> Physics::SphereCast(Ray ray, float radius, float distance, QueryFilter filter) {
    NearestHit nearest;
    // Takes only the second list: what the sphere overlaps at the start does not count as a hit,
    // nor does one at distance zero.
    for (const FoundHit& found : SphereHits(ray, radius, distance, filter).second) {
        if (found.Hit.Distance > 0) nearest.Offer(found.Hit, found.Id);
    }
    return nearest.Take();
}

std::vector<RayHit> Physics::SphereCastAll(Ray ray, float radius, float distance, QueryFilter filter) {
    auto [inside, ahead] = SphereHits(ray, radius, distance, filter);
    // The two lists are ordered apart, so that shapes overlapped at the start come before those
    // met on the way.
    std::vector<RayHit> hits = InOrder(inside);
    std::ranges::move(InOrder(ahead), std::back_inserter(hits));
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, QueryFilter filter) {
    return Overlapping({Shape::Kind::Sphere, Vec3(radius)}, center, {}, filter);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, QueryFilter filter) {
    return Overlapping({Shape::Kind::Box, glm::abs(halfSize)}, center, rotation, filter);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vec3 a, Vec3 b, float radius, QueryFilter filter) {
    // Half the length from tip to tip, caps included: ends 2 apart with radius 0.5 give (0.5, 1.5,
    // 0.5).
    const Vec3 half(radius, Distance(a, b) / 2 + radius, radius);
    return Overlapping({Shape::Kind::Capsule, half}, (a + b) * 0.5f, FromToRotation(axis::Up, b - a), filter);
}

std::vector<Ref<Collider>> Physics::OverlapHull(std::span<const Vec3> points, QueryFilter filter) {
    // Each point is checked here, as Overlapping looks only at the centre and size, which are
    // constants for a hull.
    if (points.empty() || !std::ranges::all_of(points, [](Vec3 point) { return IsFinite(point); })) return {};
    auto hull = std::make_shared<TriangleMesh>();
    hull->Points.assign(points.begin(), points.end());
    // The points are in world space already, so the hull is placed without shift or turn.
    return Overlapping({Shape::Kind::Hull, Vec3(1), std::move(hull)}, {}, {}, filter);
}

// Each layer has a mask of the layers it meets. Both masks are written, so LayersCollide, which
// reads only the first one's, answers the same either way round.
void Physics::SetLayersCollide(int a, int b, bool collide) {
    auto& meets = PhysicsWorld::Get().LayerMeets;
    meets.at(a) = collide ? meets[a] | LayerMask{b} : meets[a] & ~LayerMask{b};
    meets.at(b) = collide ? meets[b] | LayerMask{a} : meets[b] & ~LayerMask{a};
}

void Physics::Renew() { PhysicsWorld::Renew(); }

bool Physics::LayersCollide(int a, int b) { return PhysicsWorld::Get().LayerMeets.at(a).Has(b); }

void Physics::IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore) {
    ShapeProxy* one = PhysicsWorld::ProxyOf(*a);
    ShapeProxy* other = PhysicsWorld::ProxyOf(*b);
    // The pair is kept on the proxies, so nothing is noted unless both colliders have one.
    if (!one || !other) return;
    // Clears the pair from both sides before it is added to one, so repeated calls leave no
    // duplicates. Ids of shapes that are gone are dropped from the first list on the way.
    std::erase_if(one->Ignored, [&](int id) { return id == other->Id || !PhysicsWorld::Get().ShapeById(id); });
    std::erase(other->Ignored, one->Id);
    if (!ignore) return;
    one->Ignored.push_back(other->Id);
    PhysicsWorld::Get().NoteMeetingsNarrowed();
}

void Physics::Simulate() {
    Guarded("physics", [] { PhysicsWorld::Get().Step(); });
}

void Physics::SmoothForDrawing() {
    // At a step fraction of 0.25 the bodies are drawn three quarters of their Travel back, and at
    // 1 just where they are. Only the draw offset changes, not the pose that physics works with.
    const float behind = 1 - Time::StepFraction();
    for (const BodyProxy* body : PhysicsWorld::Get().Bodies)
        body->Owner->GetNode()->SetDrawOffset(-body->Travel * behind);
}

}  // namespace engine
