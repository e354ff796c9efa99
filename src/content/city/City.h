#pragma once

#include <vector>

#include "content/kit/Baked.h"
#include "content/scenes/PlayScene.h"

namespace content {

/// The city with its sky, sea, props, traffic lights and navigation mesh. It sets where the hero starts.
void AddCity(PlayScene& scene);

/// Only what is seen, as a backdrop.
void AddCityScenery(engine::Ref<engine::Node> parent);

/// The sun and the sky over any outdoor scene.
void AddDaylight(engine::Ref<engine::Node> parent);

/// Hands all props, traffic lights and respawners of the scene to the sector grid. Call it last.
void StashFixtures(PlayScene& scene);

/// North up, `city::MapSide` metres across, with the origin in its middle.
engine::TexturePtr CityMapPicture();

BakedFile BakedCityNavigation();
/// For the agents of cars that chase the hero: the streets only, kept clear of kerbs by half a car's width.
BakedFile BakedRoadNavigation();

/// The kind of agent that the road navigation mesh serves.
inline constexpr int CarAgentType = 1;

}  // namespace content
