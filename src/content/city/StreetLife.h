#pragma once

#include <vector>

#include "content/city/CityLayout.h"

namespace content {

struct PlayScene;

namespace city {

/// A spot where somebody stands about, and whom the spot is for.
struct Loiterer {
    Site Place;
    int Gang = -1;      ///< Which of the four gangs, in the order of `GangTurfs`; -1 for townsfolk.
    int Townsman = -1;  ///< Which of the townsfolk, in turn, for one who is always the same; -1 for any of them.
};

/// Where people stand about in the busy middle of the city: at the house side of the pavements of the downtown and
/// shopping blocks, out of the way of those who walk there, alone or two or three together.
std::vector<Loiterer> Loiterers();
/// Kerbside spots of those blocks where cars stand parked, clear of the lanes, of the crossings and of the other
/// parked vehicles.
std::vector<Site> ParkingSpots();

}  // namespace city

/// People standing about and cars parked along the busy streets, there while the viewer is near. Each comes back
/// when he is near again, and neither counts against the traffic's caps.
void AddStreetLife(const PlayScene& scene);

}  // namespace content
