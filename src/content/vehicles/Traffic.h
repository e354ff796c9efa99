#pragma once

namespace content {

struct PlayScene;

/// The city's traffic and pedestrians, its parked vehicles and the garage. The table of factions must be there.
void AddTraffic(PlayScene& scene);

}  // namespace content
