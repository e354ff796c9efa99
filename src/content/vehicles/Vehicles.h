#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/VehicleList.h"

namespace game {
class DrivableVehicle;
}

namespace content {

// Every vehicle stands on its origin and faces +z.

/// Place it with a respawner or from its pool, as only pooled vehicles vanish when they explode.
engine::Ref<game::DrivableVehicle> VehicleTemplate(game::VehicleList model);
/// A template that only shows it.
engine::Ref<engine::Node> VehiclePreview(game::VehicleList model);

/// The car that the hero's robot form folds into.
engine::Ref<game::DrivableVehicle> HeroCarTemplate();
/// A car for the traffic that stands up as this NPC.
engine::Ref<game::DrivableVehicle> RobotCarTemplate(engine::Ref<engine::Node> robot);

}  // namespace content
