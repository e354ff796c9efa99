#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace content {

/// The plan of the city, from which its meshes, colliders, road maps and map picture all follow: an island of 9 x 9
/// blocks around the origin, with north along +z. Rectangles are in x and z. Roads lie at height 0.
namespace city {

inline constexpr int BlocksAcross = 9;
inline constexpr float BlockPitch = 80;  ///< Metres between the middles of streets, like all lengths here.
inline constexpr float PavementWidth = 4;
inline constexpr float KerbHeight = 0.15f;
inline constexpr float ShoreDistance = 376;  ///< From the origin to the edge of the land.
inline constexpr float WorldEdge = 465;      ///< Where unseen walls stand in the sea.
inline constexpr float WaterLevel = -1.2f;
inline constexpr int RiverColumn = 6;
inline constexpr float RiverHalfWidth = 22;
inline constexpr float MapSide = 1000;  ///< Of the square that the map picture shows.

enum class District { Downtown, Shops, Houses, Docks, Park, ArmyBase, River };
enum class Compass { North, East, South, West };

/// A place on the ground, and the way to face there.
struct Site {
    engine::Vec3 Position{};
    float Yaw = 0;

    engine::Quat Rotation() const { return engine::FromEuler(0, Yaw, 0); }
    /// A point given in the site's own space.
    engine::Vec3 At(engine::Vec3 local) const { return Position + Rotation() * local; }
};

struct Block {
    District Kind;
    int Column;  ///< Of its south-west cell. The park and the base span two cells each way.
    int Row;
    engine::Rect2 Kerb;  ///< Its outline, pavements included.

    engine::Rect2 Inside() const { return {Kerb.Min + PavementWidth, Kerb.Size - 2 * PavementWidth}; }
};

/// One stretch of road between two neighbouring crossings.
struct Street {
    engine::Vec3 From;
    engine::Vec3 To;      ///< North or east of `From`.
    int Lanes;            ///< Each way.
    float FromClearance;  ///< Half the width of the road that it meets at that end.
    float ToClearance;

    float HalfWidth() const;
};

/// A corner of a block that is kept free of the usual buildings.
struct OpenLot {
    enum class Use { Plaza, Garage, Police };

    Use Purpose;
    engine::Rect2 Area;
};

const std::vector<Block>& Blocks();
const std::vector<Street>& Streets();
const std::vector<OpenLot>& OpenLots();
const Block& BlockAt(int column, int row);
/// Streets are numbered 0 to 9 from the west and from the south; block n lies between streets n and n + 1.
engine::Vec3 Crossing(int x, int z);
float RiverMiddle();
engine::Vec3 Direction(Compass side);

/// In the middle of a block's pavement, facing the road. `along` runs from -1 to 1, left to right as seen facing so.
Site OnPavement(int column, int row, Compass side, float along = 0);
/// At the kerb beside that, facing the way that the traffic goes.
Site Parked(int column, int row, Compass side, float along = 0);

// Named places, all on free, level ground
Site HeroStart();  ///< On the central plaza.
Site ParkLawn();
Site Bandstand();
Site Beach();
Site DockYard();
Site Garage();  ///< On its forecourt, facing out.
Site PoliceStation();
Site ArmyGate();
/// Six wide places in a row inside the base, 0 to 5, facing the gate's side.
Site ArmyBay(int index);
Site Helipad();
/// Three plazas, each with room for an entrance of 8 x 12 m around the site.
std::vector<Site> MetroStations();
/// The opening that the stairs of a station go down through, in the station's own x and z: they begin a step in
/// front of the site and lead down toward +z.
inline constexpr engine::Rect2 StairwellOpening{{-1.8f, 1.5f}, {3.6f, 9}};
/// Where the ground is left open for those stairs.
std::vector<engine::Rect2> Stairwells();
/// Where each of the four gangs is at home.
std::vector<Site> GangTurfs();
/// Several on the pavements of every block but the base.
std::vector<Site> SpawnPoints();
/// A free corner of each flat roof, highest first.
std::vector<engine::Vec3> Rooftops();

/// The texts of the two road maps.
std::string RoadMapText();
std::string SidewalkMapText();

}  // namespace city

}  // namespace content
