#pragma once

#include <memory>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

struct ShapeProxy;

/// How a collider rubs and bounces. Of two surfaces that meet, the later rule in `Combine` decides.
struct Surface {
    enum class Combine { Average, Minimum, Multiply, Maximum };

    float Friction = 0.6f;
    float Bounce = 0;
    Combine FrictionRule = Combine::Average;
};

/// A shape that follows its node, scale included. It belongs to the nearest `RigidBody` at or above the node; without
/// one it is static, though it may still be moved. All settings can change at any time.
class Collider : public Component {
public:
    /// A trigger pushes nothing. It reports what overlaps it: static, kinematic, sleeping and trigger shapes too, but
    /// never shapes of its own body. One of the two must have a body.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    /// Empty stands for the default surface.
    const SurfacePtr& GetSurface() const { return surface; }
    void SetSurface(SurfacePtr value);

    Ref<RigidBody> Body() const;
    /// Up to date with the node's present pose.
    virtual Bounds WorldBounds() const = 0;
    Vec3 ClosestPointOnBounds(Vec3 point) const { return WorldBounds().ClosestPoint(point); }

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnTreeChanged() override;

protected:
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Transient<std::shared_ptr<ShapeProxy>> proxy;
    SurfacePtr surface;
    bool trigger = false;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : size(size), center(center) {}

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    Bounds WorldBounds() const override;

private:
    Vec3 size;
    Vec3 center;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : radius(radius), center(center) {}

    float Radius() const { return radius; }
    void SetRadius(float value);
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    Bounds WorldBounds() const override;

private:
    float radius;
    Vec3 center;
};

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Vec3 center = {}, Axis along = Axis::Y)
        : radius(radius), height(height), center(center), along(along) {}

    float Radius() const { return radius; }
    void SetRadius(float value);
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value);
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    Axis Along() const { return along; }
    void SetAlong(Axis value);
    Bounds WorldBounds() const override;

private:
    float radius;
    float height;
    Vec3 center;
    Axis along;
};

/// Triangles, or their convex hull. On a moving body or as a trigger it is always the hull.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> triangles, bool convex = false)
        : triangles(std::move(triangles)), convex(convex) {}

    const std::shared_ptr<const TriangleMesh>& Triangles() const { return triangles; }
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<const TriangleMesh> triangles;
    bool convex;
};

}  // namespace engine
