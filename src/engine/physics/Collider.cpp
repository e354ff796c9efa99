/*
 * Passes changes of a collider's settings, pose and place in the tree on to the physics world.
 * Setters that can alter the shape compare first and mark the collider stale only on a real
 * change. World bounds are worked out anew on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

/// Stores a value and tells whether that changed it.
template <class T>
bool Change(T& field, const T& value) {
    return std::exchange(field, value) != value;
}

Bounds BoundsOfRound(const Collider& collider) {
    const auto [recipe, pose] = Placement::Of(collider, true);
    // Serves spheres and capsules alike. Size.x is the radius and Size.y half the length from tip
    // to tip, so a sphere's spine is zero. An upright capsule of radius 0.5 and length 2 has a
    // spine of (0, 0.5, 0) and bounds of size (1, 2, 1).
    const Vec3 spine = glm::abs(FromBullet(pose.getBasis().getColumn(1))) * (recipe.Size.y - recipe.Size.x);
    return Bounds::Around(FromBullet(pose.getOrigin()), 2.0f * (spine + recipe.Size.x));
}

}  // namespace

void Collider::SetTrigger(bool value) {
    // Goes the way of a tree change, with the flag set to true, and not that of a mere change of
    // shape.
    if (Change(trigger, value)) OnTreeChanged();
}

void Collider::SetSurface(SurfacePtr value) { surface = std::move(value); }

Ref<RigidBody> Collider::Body() const {
    // A proxy that is not Homeless already knows its body, so the climb is spared; no body there
    // means static.
    if (proxy && !proxy->Homeless) return proxy->Body ? proxy->Body->Owner : nullptr;
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        const Ref<RigidBody> body = node->Get<RigidBody>();
        // The nearest body upward wins. Once there is a proxy the body must be live; before that,
        // being enabled is enough.
        if (body && (proxy ? body->IsLive() : body->Enabled())) return body;
    }
    return {};
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider::OnMoved() { ShapeChanged(); }
void Collider::OnTreeChanged() { PhysicsWorld::Get().MarkStale(*this, true); }
void Collider::ShapeChanged() { PhysicsWorld::Get().MarkStale(*this, false); }

void BoxCollider::SetSize(Vec3 value) {
    if (Change(size, value)) ShapeChanged();
}

void BoxCollider::SetCenter(Vec3 value) {
    if (Change(center, value)) ShapeChanged();
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds::Around(center, glm::abs(size)).Transformed(GetNode()->WorldMatrix());
}

void SphereCollider::SetRadius(float value) {
    if (Change(radius, value)) ShapeChanged();
}

void SphereCollider::SetCenter(Vec3 value) {
    if (Change(center, value)) ShapeChanged();
}

Bounds SphereCollider::WorldBounds() const { return BoundsOfRound(*this); }

void CapsuleCollider::SetRadius(float value) {
    if (Change(radius, value)) ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (Change(height, value)) ShapeChanged();
}

void CapsuleCollider::SetCenter(Vec3 value) {
    if (Change(center, value)) ShapeChanged();
}

void CapsuleCollider::SetAlong(Axis value) {
    if (Change(along, value)) ShapeChanged();
}

Bounds CapsuleCollider::WorldBounds() const { return BoundsOfRound(*this); }

void MeshCollider::SetConvex(bool value) {
    if (Change(convex, value)) ShapeChanged();
}

Bounds MeshCollider::WorldBounds() const {
    // Without points the bounds shrink to the node's position, as empty bounds have no place to
    // transform.
    if (!triangles || triangles->Points.empty()) return Bounds::Around(GetNode()->Position(), {});
    Bounds bounds = Bounds::Empty();
    for (const Vec3& point : triangles->Points) bounds.Include(point);
    return bounds.Transformed(GetNode()->WorldMatrix());
}

}  // namespace engine
