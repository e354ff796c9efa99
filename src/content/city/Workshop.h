#pragma once

#include <array>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Palette.h"
#include "engine/math/Random.h"

namespace content {

namespace city {

/// The columns of the facade atlas. Each is one bay of one storey.
enum class Facade { Plain, Windows, Curtain, Ribbon, Shutters, Shopfront, Sheet, Pairs };
enum class Prop { Lamp, Bench, Hydrant, Bin, Crate, Barrel, TurningSign };
enum class Tree { Round, Blossom, Fir, Palm };

struct PlacedProp {
    Prop Kind;
    Site Where;
};

/// A tree as it is drawn near by: a model of its own, so that it can fade alone while it hides the hero.
struct PlantedTree {
    engine::Vec3 Foot;
    engine::MeshPtr Model;  ///< Around its foot.
    /// Balls around its leaves, from its foot, which the camera sees through,
    std::vector<std::pair<engine::Vec3, float>> Canopy;
    float Trunk = 0;  ///< and the metres of its trunk below them.
};

/// A shop's awning, drawn on its own so that it can fade while it hides the hero under it.
struct PlacedAwning {
    Site Wall;              ///< Its foot on the shopfront, facing out.
    engine::MeshPtr Model;  ///< Around that foot.
    engine::Bounds Box;     ///< What the camera sees of it, around that foot too.
};

/// Where one piece of the city is made: what it looks like at three ranges, and what it is to physics.
class Workshop {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    MeshBuilder Far{"Structure"};  ///< Seen from anywhere.
    MeshBuilder Middle{"Greenery"};
    MeshBuilder Near{"Detail"};
    std::vector<PlantedTree> Trees;  ///< Drawn nearer than the middle range,
    std::vector<PlacedAwning> Awnings;
    MeshBuilder FarTrees{"FarTrees"};  ///< and beyond that, simpler, out past it.
    MeshBuilder Signs{"Signs"};
    MeshBuilder Ramps{"Ramps"};      ///< Never drawn: sloping ground,
    MeshBuilder Pitches{"Pitches"};  ///< and sloping roofs.
    std::vector<engine::Bounds> Ground;
    std::vector<engine::Bounds> Walls;
    std::vector<engine::Bounds> Posts;  ///< Solid, but too slim to push the camera.
    std::vector<PlacedProp> Props;
    std::vector<Vec3> Roofs;
    engine::RandomStream Dice;

    explicit Workshop(int seed);

    /// A level sheet of colour.
    static void Sheet(MeshBuilder& mesh, engine::Rect2 area, float height, engine::Color color);
    /// A raised pavement whose kerb feet and wheels can mount.
    void Slab(engine::Rect2 area, engine::Color color);
    /// A box that is both seen and solid.
    void Solid(MeshBuilder& mesh, engine::Bounds box, engine::Color color);
    /// Solid walls with storeys of windows, without a roof.
    void Storeys(engine::Bounds box, Facade facade, engine::Color color, float storeyHeight = 3.6f);
    /// The same with a facade for each side, in the order of `Sides`.
    void Storeys(engine::Bounds box, const std::array<Facade, 4>& facades, engine::Color color, float storeyHeight);
    /// One of `SignCount` shop signs, or of the named ones after them.
    void Sign(int index, Vec3 center, Vec3 facing, float width);
    /// For a model of its own, coloured by its corners alone.
    static MeshBuilder ModelBuilder(std::string name);
    /// Into `Trees`, and a simpler copy into `FarTrees`.
    void Plant(Tree kind, Vec3 foot);

private:
    void PlantFarCopy(Tree kind, Vec3 foot, float size, float turn);
};

inline constexpr int SignCount = 13;
inline constexpr int GarageSign = 13;
inline constexpr int PoliceSign = 14;
inline constexpr int ArmySign = 15;
inline constexpr Compass Sides[] = {Compass::North, Compass::East, Compass::South, Compass::West};

engine::Bounds BoxOver(engine::Rect2 area, float bottom, float top);
engine::Rect2 Shrunk(engine::Rect2 area, float margin);
/// The area in pieces that leave out the stairwells.
std::vector<engine::Rect2> Unopened(engine::Rect2 area);
inline engine::Vec3 At(engine::Vec2 point, float height = KerbHeight) { return {point.x, height, point.y}; }
/// The foot of the middle of one wall, facing out, and that wall's width.
std::pair<Site, float> WallOf(engine::Bounds box, Compass side);

engine::MaterialPtr FacadeMaterial();
engine::MaterialPtr SignMaterial();

// Buildings.cpp
void BuildTower(Workshop& shop, engine::Rect2 lot, float height);
void BuildShop(Workshop& shop, engine::Rect2 lot, const std::vector<Compass>& fronts, int storeys);
void BuildHouse(Workshop& shop, engine::Rect2 garden, Compass front);
void BuildShed(Workshop& shop, engine::Rect2 lot, float height, engine::Color color);
void BuildOpenLot(Workshop& shop, const OpenLot& lot);
void BuildFountain(Workshop& shop, engine::Vec3 foot, float radius);

// Districts.cpp
void BuildBlock(Workshop& shop, const Block& block);

// Ground.cpp
/// The ground, asphalt and road paint of one cell of the street grid.
void BuildCell(Workshop& shop, int column, int row);
/// One cell's length of the coast.
void BuildShore(Workshop& shop, Compass side, int cell);

}  // namespace city

}  // namespace content
