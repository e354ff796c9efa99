#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

struct PlayScene;

/// The hero at the scene's start point, the managers that serve it, and its share of the interface, which must be
/// there.
void AddHero(PlayScene& scene);

/// The hero that the robot power-up switches to. It folds into a car.
engine::Ref<engine::Node> RobotHeroTemplate();

/// The hit-box of whoever sits at a vehicle's wheel.
engine::Ref<engine::Node> DriverSeatTemplate();

}  // namespace content
