#pragma once

namespace content {

struct PlayScene;

/// The city's traffic and pedestrians, its parked vehicles, the garage and the metro. Factions and map must be there.
void AddTraffic(PlayScene& scene);

}  // namespace content
