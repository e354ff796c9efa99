/*
 * Turns views, springs a followed point after an average and finds what a ray meets. Nothing is
 * kept here between calls: the caller hands in its view, point and spring velocity and stores what
 * comes back. The dead zone has two radii along the camera's axes, and the debug ring is fitted to
 * the same pair.
 */
#include "game/camera/modes/ModeSteps.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/camera/config/Config.h"
#include "game/camera/utils/DebugAids.h"

using namespace engine;

namespace game::mode_steps {
namespace {

constexpr float RingRadius = 3;  ///< Metres, like the next three.
constexpr float RingThickness = 0.1f;
constexpr float RingHeight = 2;
constexpr float EmptySightDistance = 100;
constexpr int RingSegments = 50;

}  // namespace

Bearing Turned(const Config& config, Bearing view, Vec2 turn) {
    return {view.Yaw + config.GetFloat("RotationSpeedX") * turn.x,
            view.Pitch + config.GetFloat("RotationSpeedY") * turn.y};
}

Bearing WithinPitchLimits(const Config& config, Bearing view) {
    view.SetDegreesDown(Clamp(view.DegreesDown(), config.GetFloat("RotationYMin"), config.GetFloat("RotationYMax")));
    return view;
}

bool HasDeadZone(const Config& config) { return LengthSquared(config.GetVector2("DeadZone")) > SmallestFloat; }

Vec3 Followed(const Config& config, const Node& camera, Vec3 point, Vec3 average, Vec3& springVelocity) {
    Vec3 goal = average;
    if (HasDeadZone(config)) {
        const Vec3 away = average - point;
        const float angle = Yaw(camera.DirectionToLocal(away)) * DegToRad;
        // A zone of (2, 1) gives a radius of 1 at a yaw of 0, 2 at 90 degrees and about 1.58 at
        // 45.
        const float radius = Length(Vec2(std::sin(angle), std::cos(angle)) * config.GetVector2("DeadZone"));
        // Past this return the distance is above zero, so it can be normalised.
        if (Length(away) <= radius) return point;
        // With the average 5 m off and a radius of 2, the goal lies 3 m along, which leaves the
        // average on the zone's edge.
        goal -= Normalized(away) * radius;
    }
    return SmoothDamp(point, goal, springVelocity, config.GetFloat("Spring"), Time::Delta());
}

Ref<Node> CreateDeadZoneRing() {
    return RingPrimitive::Create(RingRadius, RingRadius, RingThickness, RingSegments, colors::Red);
}

void UpdateDeadZoneRing(const Config& config, const Node& camera, Vec3 point, Ref<Node> ring) {
    if (!ring || !HasDeadZone(config)) return;
    const Vec2 zone = config.GetVector2("DeadZone");
    RingPrimitive::Generate(ring, zone.x, zone.y, RingThickness, RingSegments);
    ring->SetPose(point + axis::Up * RingHeight, LookRotation(Flat(camera.Forward())));
}

Vec3 PointInSight(Ray ray) {
    const auto hit = Physics::Raycast(ray, Infinity, {LayerMask::Castable(), false});
    return hit ? hit->Point : ray.PointAt(EmptySightDistance);
}

}  // namespace game::mode_steps
