#pragma once

#include "engine/scene/Node.h"
#include "game/camera/utils/CameraMath.h"

namespace game {

class Config;

/// Steps that modes of different families have in common.
namespace mode_steps {

/// Radians for each unit of input and of rotation speed, in the modes that are turned by the mouse itself.
inline constexpr float MouseTurnScale = 0.01f;

/// The view turned at the set's rotation speeds.
Bearing Turned(const Config& config, Bearing view, engine::Vec2 turn);
Bearing WithinPitchLimits(const Config& config, Bearing view);

bool HasDeadZone(const Config& config);
/// One step of the followed point's spring toward the average, or just far enough to bring that into the dead zone.
engine::Vec3 Followed(const Config& config, const engine::Node& camera, engine::Vec3 point, engine::Vec3 average,
                      engine::Vec3& springVelocity);

engine::Ref<engine::Node> CreateDeadZoneRing();
/// Fits the ring, if there is one, to the dead zone around the followed point.
void UpdateDeadZoneRing(const Config& config, const engine::Node& camera, engine::Vec3 point,
                        engine::Ref<engine::Node> ring);

/// The ray's first solid hit, or else a point far along it.
engine::Vec3 PointInSight(engine::Ray ray);

}  // namespace mode_steps

}  // namespace game
