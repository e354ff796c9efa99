#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace content {

/// "Controls": a panel for going on foot and flying, and one for each kind of vehicle.
void AddControlPanels(engine::Ref<engine::Node> hud);

}  // namespace content
