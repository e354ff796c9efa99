#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Physics.h"

namespace game {

class Config;

/// A way of finding how far from the look-at point the camera may stand.
class ViewCollision {
public:
    enum class CollisionClass { Collision, Trigger, Ignore, IgnoreTransparent };

    virtual ~ViewCollision() = default;

    /// `dir` is the camera's forward direction. What is see-through on the way is reported for fading.
    virtual float Process(const Config& config, engine::Vec3 cameraTarget, engine::Vec3 dir, float distance) const = 0;

    static CollisionClass GetCollisionClass(const engine::Collider& collider, const Config& config);
    /// Report for fading what is see-through within reach of a point, or between two points or around either, which
    /// a cast that starts inside a thing misses.
    static void FadeAround(const Config& config, engine::Vec3 point, float reach);
    static void FadeBetween(const Config& config, engine::Vec3 from, engine::Vec3 to);
    /// Report for fading what is see-through in the part of the camera's view that lies nearer than `depth`.
    static void FadeInView(const Config& config, const engine::Camera& camera, float depth);
    /// Report for fading what only the camera sees, as a tree's leaves, between an eye and a body that stands on `foot`
    /// and reaches up to `top`, however far it is.
    static void FadeBefore(const Config& config, engine::Vec3 eye, engine::Vec3 foot, float top);
    /// Report for fading out altogether what is see-through within reach of the eye and marked to fade out close.
    static void FadeAway(const Config& config, engine::Vec3 eye, float reach);

protected:
    /// To the usual see-through alpha, or to `alpha` when it is given.
    static void Fade(const Config& config, const engine::Collider& collider, std::optional<float> alpha = {});
    /// Keeps the clearance from the nearest solid hit, but comes no nearer than "MinDistance".
    static float FreeDistance(const Config& config, const std::vector<engine::RayHit>& hits, float clearance,
                              float distance);
};

/// One ray.
class SimpleCollision : public ViewCollision {
public:
    float Process(const Config& config, engine::Vec3 cameraTarget, engine::Vec3 dir, float distance) const override;
};

/// A swept sphere.
class SphericalCollision : public ViewCollision {
public:
    float Process(const Config& config, engine::Vec3 cameraTarget, engine::Vec3 dir, float distance) const override;
};

/// Four rays that fan out.
class VolumetricCollision : public ViewCollision {
public:
    float Process(const Config& config, engine::Vec3 cameraTarget, engine::Vec3 dir, float distance) const override;
};

/// Keeps the look-at point on the target's side of a wall.
class TargetCollision {
public:
    /// The share of the way from the head to the look-at point that is free.
    static float CalculateTarget(const Config& config, engine::Vec3 targetHead, engine::Vec3 cameraTarget);
};

}  // namespace game
