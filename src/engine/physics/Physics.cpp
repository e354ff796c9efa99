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

PhysicsWorld& UpToDateWorld(QueryFilter filter) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.CatchUpIfStale(AmongFor(filter), filter.Layers);
    return world;
}

/// Normalises a cast and tells whether it can hit anything.
bool Prepare(Ray& ray, float& distance) {
    ray.Direction = Normalized(ray.Direction);
    distance = std::min(distance, LongestCast);
    return IsFinite(ray.Origin) && IsFinite(ray.Direction) && ray.Direction != Vec3(0) && distance > 0;
}

void AddHit(std::vector<RayHit>& hits, std::optional<RayHit> hit, const ShapeProxy& shape) {
    if (!hit) return;
    hit->Shape = shape.Owner;
    hits.insert(std::ranges::upper_bound(hits, hit->Distance, {}, &RayHit::Distance), *hit);
}

std::vector<Ref<Collider>> Overlapping(const Shape::Recipe& recipe, Vec3 center, Quat rotation, QueryFilter filter) {
    std::vector<Ref<Collider>> found;
    if (!IsFinite(center) || !IsFinite(recipe.Size)) return found;
    const Shape probe(recipe);
    const btTransform pose = ToBullet(center, rotation);
    UpToDateWorld(filter).VisitInBounds(
        probe.BoundsAt(pose), AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (filter.Layers.Has(shape.Layer) && Overlap(probe, pose, *shape.Geometry, shape.Pose))
                found.emplace_back(shape.Owner);
        },
        filter.Layers);
    return found;
}

}  // namespace

std::optional<RayHit> Physics::Raycast(Ray ray, float distance, QueryFilter filter) {
    std::optional<RayHit> nearest;
    if (!Prepare(ray, distance)) return nearest;
    UpToDateWorld(filter).VisitNearerAlongRay(
        ray, distance, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (filter.Layers.Has(shape.Layer)) {
                if (const auto hit =
                        CastRay(*shape.Geometry, shape.Pose, ray, nearest ? nearest->Distance : distance)) {
                    nearest = hit;
                    nearest->Shape = shape.Owner;
                }
            }
            return nearest ? nearest->Distance : distance;
        },
        filter.Layers);
    return nearest;
}

std::vector<RayHit> Physics::RaycastAll(Ray ray, float distance, QueryFilter filter) {
    std::vector<RayHit> hits;
    if (!Prepare(ray, distance)) return hits;
    UpToDateWorld(filter).VisitAlongRay(
        ray, distance, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (filter.Layers.Has(shape.Layer))
                AddHit(hits, CastRay(*shape.Geometry, shape.Pose, ray, distance), shape);
        },
        filter.Layers);
    return hits;
}

std::optional<RayHit> Physics::Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    return Raycast({from, to - from}, Distance(from, to), filter);
}

std::optional<RayHit> Physics::SphereCast(Ray ray, float radius, float distance, QueryFilter filter) {
    for (const RayHit& hit : SphereCastAll(ray, radius, distance, filter)) {
        if (hit.Distance > 0) return hit;
    }
    return std::nullopt;
}

std::vector<RayHit> Physics::SphereCastAll(Ray ray, float radius, float distance, QueryFilter filter) {
    std::vector<RayHit> hits;
    if (!Prepare(ray, distance)) return hits;
    const Shape sphere({Shape::Kind::Sphere, Vec3(radius)});
    const btTransform start = ToBullet(ray.Origin, {});
    Bounds swept = sphere.BoundsAt(start);
    swept.Include(Bounds::Around(ray.PointAt(distance), swept.Size()));
    UpToDateWorld(filter).VisitInBounds(
        swept, AmongFor(filter),
        [&](ShapeProxy& shape) {
            if (!filter.Layers.Has(shape.Layer)) return;
            const bool startsInside = Overlap(sphere, start, *shape.Geometry, shape.Pose);
            AddHit(hits,
                   startsInside ? RayHit{.Normal = -ray.Direction}
                                : CastSphere(*shape.Geometry, shape.Pose, ray, radius, distance),
                   shape);
        },
        filter.Layers);
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, QueryFilter filter) {
    return Overlapping({Shape::Kind::Sphere, Vec3(radius)}, center, {}, filter);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, QueryFilter filter) {
    return Overlapping({Shape::Kind::Box, glm::abs(halfSize)}, center, rotation, filter);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vec3 a, Vec3 b, float radius, QueryFilter filter) {
    const Vec3 half(radius, Distance(a, b) / 2 + radius, radius);
    return Overlapping({Shape::Kind::Capsule, half}, (a + b) * 0.5f, FromToRotation(axis::Up, b - a), filter);
}

std::vector<Ref<Collider>> Physics::OverlapHull(std::span<const Vec3> points, QueryFilter filter) {
    if (points.empty() || !std::ranges::all_of(points, [](Vec3 point) { return IsFinite(point); })) return {};
    auto hull = std::make_shared<TriangleMesh>();
    hull->Points.assign(points.begin(), points.end());
    return Overlapping({Shape::Kind::Hull, Vec3(1), std::move(hull)}, {}, {}, filter);
}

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
    if (!one || !other) return;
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
    const float behind = 1 - Time::StepFraction();
    for (const BodyProxy* body : PhysicsWorld::Get().Bodies)
        body->Owner->GetNode()->SetDrawOffset(-body->Travel * behind);
}

}  // namespace engine
