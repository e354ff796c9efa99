/*
 * Models the city's buildings and open lots by adding shapes to a shared Workshop. A shape goes to
 * the Far, Middle or Near mesh, while the lists beside them collect walls, roof spots, awnings and
 * props. Plans are Rect2 seen from above, so their y is the world's z. Variety comes from
 * shop.Dice, which all builders draw from in turn: adding, dropping or reordering a draw changes
 * whatever is built afterwards.
 */
#include "content/city/Workshop.h"

using namespace engine;

namespace content {

namespace city {
namespace {

using namespace palette;

// The ground floor of towers and shops. Their storeys are stacked on top of it in steps of the
// next value.
constexpr float ShopHeight = 4.4f;
constexpr float StoreyHeight = 3.6f;

/// A band around a building.
void Ledge(MeshBuilder& mesh, Rect2 outline, float top, float depth, Color color) {
    // Shrinking by a negative amount widens the outline, so the band stands out from the wall.
    const Bounds band = BoxOver(Shrunk(outline, -0.3f), top - depth, top);
    mesh.Paint(color).Box(band.Center(), band.Size());
}

// The felt lies 0.03 above the top of the band, so the two don't flicker through each other. It is
// also smaller, which leaves a rim of trim showing.
void FlatRoof(Workshop& shop, Rect2 outline, float height, Color trim) {
    Ledge(shop.Far, outline, height + 0.01f, 0.8f, trim);
    Workshop::Sheet(shop.Far, Shrunk(outline, 0.5f), height + 0.04f, RoofFelt.Shaded(shop.Dice.Float(0.9f, 1.2f)));
}

/// Leaves the south-west corner free.
void FurnishRoof(Workshop& shop, Rect2 outline, float height) {
    // Takes shares of the plan, not metres: (0, 0) is the south-west corner and (1, 1) the
    // north-east one.
    const auto spot = [&](float x, float z) { return At(outline.Min + outline.Size * Vec2(x, z), height); };
    // Records a point in the free corner, so whatever is added below has to stay away from it.
    shop.Roofs.push_back(spot(0.15f, 0.15f));
    // The centre is raised by 1.3, half the height, to stand on the roof. The slate panel below
    // lies at -1.5, half the depth, and so on the south face.
    shop.Solid(shop.Middle, Bounds::Around(spot(0.7f, 0.7f) + axis::Up * 1.3f, {3.6f, 2.6f, 3}), Concrete);
    shop.Near.Paint(Slate).Box(spot(0.7f, 0.7f) + Vec3(0, 1, -1.5f), {1, 2, 0.1f});
    for (const float x : {0.55f, 0.78f}) {
        shop.Solid(shop.Near, Bounds::Around(spot(x, 0.28f) + axis::Up * 0.5f, {1.8f, 1, 1.4f}), Pearl);
        shop.Near.Paint(Iron).Cylinder(spot(x, 0.28f) + axis::Up, spot(x, 0.28f) + axis::Up * 1.1f, 0.5f, 6);
    }
    const Vec3 foot = spot(0.25f, 0.7f);
    // Above 50 there is a mast and no draw. Lower roofs draw, and fewer than half get a tank on
    // legs.
    if (height > 50) {
        shop.Far.Paint(Pearl)
            .Cone(foot, foot + axis::Up * 12.0f, 0.3f, 0.06f, 4)
            .Paint(Red)
            .Sphere(foot + axis::Up * 12.0f, 0.35f, 4);
    } else if (shop.Dice.Chance(0.45f)) {
        shop.Middle.Paint(Iron)
            .Cone(foot, foot + axis::Up * 1.4f, 1.1f, 0.8f, 4)
            .Paint(Wood)
            .Lathe(foot, axis::Up, {{1.4f, 1.4f}, {1.4f, 3.8f}, {0, 4.8f}}, 7);
        shop.Walls.push_back(Bounds::Around(foot + axis::Up * 2.0f, {2.2f, 4, 2.2f}));
    }
}

/// Out from the wall and up from the pavement: it slopes down from the wall to a valance.
constexpr float AwningReach = 1.5f;
constexpr float AwningTop = 3.6f;
constexpr float AwningBottom = 2.7f;

void Awning(Workshop& shop, const Site& wall, float width, Color color) {
    // An odd number, so both ends show the awning's colour and not white. A width of 9 gives 5 * 2
    // + 1 = 11 stripes.
    const int stripes = RoundToInt(width / 1.8f) * 2 + 1;
    MeshBuilder model = Workshop::ModelBuilder("Awning");
    for (int i = 0; i < stripes; ++i) {
        const float left = width * (float(i) / float(stripes) - 0.5f);
        model.Paint(i % 2 ? White : color)
            .Extrude({{0, AwningTop}, {AwningReach, 2.95f}, {AwningReach, AwningBottom}}, Along::X, left,
                     left + width / float(stripes));
    }
    // The model and its bounds are in the awning's own space, centred on the wall's site, which
    // goes along to place them.
    shop.Awnings.push_back(
        {wall, model.Build(), Bounds{{-width / 2, AwningBottom, 0}, {width / 2, AwningTop, AwningReach}}});
}

/// The ridge runs along x.
void PitchedRoof(Workshop& shop, Rect2 outline, float eaves, float rise, float hip, Color color) {
    // The roof hangs over by half a metre on each side.
    const Vec2 size = outline.Size + 1.0f;
    // The top has no depth, which makes it a ridge, and hip is the share of the length that the
    // ridge loses. At a length of 13 and a hip of 0.5 it is 6.5 long; near 0 the ends become
    // almost upright gables.
    for (MeshBuilder* mesh : {&shop.Far, &shop.Pitches})
        mesh->Paint(color).TaperedBox(At(outline.Center(), eaves), size, {size.x * (1 - hip), 0}, rise);
}

void BuildPlaza(Workshop& shop, Rect2 area) {
    constexpr int Tiles = 7;
    for (int i = 0; i < Tiles * Tiles; ++i) {
        const Vec2 tile = area.Size / float(Tiles);
        // Counting straight through gives a chequerboard only because a row has an odd number of
        // tiles: the second row starts with tile 7, the other colour.
        for (const Rect2& piece : Unopened({area.Min + Vec2(i % Tiles, i / Tiles) * tile, tile}))
            Workshop::Sheet(shop.Middle, piece, KerbHeight + 0.02f, i % 2 ? Sandstone : Lerp(Sandstone, Cream, 0.5f));
    }
    BuildFountain(shop, At(area.Center() + Vec2(6, 6)), 3);
    // Offsets in metres from the centre, so they do not move closer together on a smaller lot.
    for (const Vec2 corner : {Vec2(-11.5f, -11.5f), Vec2(12, 12), Vec2(0, 12.5f)})
        shop.Plant(Tree::Blossom, At(area.Center() + corner));
    for (const float x : {-7, -2}) shop.Props.push_back({Prop::Bench, {At(area.Center() + Vec2(x, -12)), 0}});
}

void BuildGarage(Workshop& shop, Rect2 area) {
    // The hall fills the northern half up to the edge of the lot, and the forecourt is what
    // remains to the south.
    const Rect2 hall{{area.Min.x + 1, area.Center().y + 1}, {area.Size.x - 2, area.Size.y / 2 - 1}};
    Workshop::Sheet(shop.Far, area, KerbHeight + 0.02f, DarkConcrete);
    shop.Storeys(BoxOver(hall, 0, 6.5f), Facade::Sheet, Cream);
    FlatRoof(shop, hall, 6.5f, Orange);
    for (const float x : {-4.5f, 4.5f}) {
        // Slats of 0.55 every 0.62 leave narrow gaps between them. Six fit, from 0.5 to 3.6.
        for (float y = 0.5f; y < 3.8f; y += 0.62f)
            shop.Near.Paint(Teal).Box({hall.Center().x + x, y, hall.Min.y}, {5.5f, 0.55f, 0.2f});
    }
    shop.Sign(GarageSign, {hall.Center().x, 5, hall.Min.y - 0.35f}, axis::Back, 7);
    // Placed by Garage() and not by the lot, so the lines stay around that spot if it moves. They
    // lie 0.02 above the floor sheet to remain visible.
    for (const float x : {-2, 2})
        Workshop::Sheet(shop.Near, {Vec2(Garage().Position.x + x - 0.1f, Garage().Position.z - 3), {0.2f, 6}},
                        KerbHeight + 0.04f, RoadYellow);
}

void BuildPoliceStation(Workshop& shop, Rect2 area) {
    const Rect2 house{{area.Min.x + 2, area.Center().y - 4}, {area.Size.x - 4, area.Size.y / 2 + 2}};
    Workshop::Sheet(shop.Far, area, KerbHeight + 0.02f, Concrete);
    shop.Storeys(BoxOver(house, 0, 14.4f), Facade::Pairs, Pearl);
    Ledge(shop.Far, house, 3.9f, 0.6f, Blue);
    FlatRoof(shop, house, 14.4f, Navy);
    FurnishRoof(shop, house, 14.4f);
    // On the ground, half the canopy's depth in front of the house, so the canopy meets the wall.
    // Its underside is at 5.6 - 1.2 = 4.4, just where the pillars end.
    const Vec3 porch(house.Center().x, 0, house.Min.y - 1.5f);
    shop.Solid(shop.Far, Bounds::Around(porch + axis::Up * 5.6f, {11, 2.4f, 3}), Navy);
    for (const float x : {-4.6f, -1.8f, 1.8f, 4.6f})
        shop.Solid(shop.Middle, Bounds::Around(porch + Vec3(x, 2.2f, -1), {0.6f, 4.4f, 0.6f}), White);
    // The canopy's face is at -1.5, so the sign stands 0.05 clear of it.
    shop.Sign(PoliceSign, porch + Vec3(0, 5.6f, -1.55f), axis::Back, 8);
}

}  // namespace

// Stacks one to three tiers on a shopfront floor, each narrower than the one below. The height
// counts from the top of that floor.
void BuildTower(Workshop& shop, Rect2 lot, float height) {
    struct Look {
        Facade Skin;
        Color Wall;
        Color Trim;
    };
    constexpr Look Looks[] = {
        {Facade::Curtain, Sky, Pearl},        {Facade::Curtain, Mint, White}, {Facade::Curtain, Lavender, Slate},
        {Facade::Curtain, White, Charcoal},   {Facade::Ribbon, White, Teal},  {Facade::Ribbon, Peach, Terracotta},
        {Facade::Pairs, Sandstone, Cream},    {Facade::Pairs, Coral, Cream},  {Facade::Windows, Plaster, Tan},
        {Facade::Windows, Terracotta, Cream}, {Facade::Pairs, Pearl, Denim},
    };
    const Look& look = shop.Dice.Pick(Looks);
    shop.Storeys(BoxOver(lot, 0, ShopHeight), Facade::Shopfront, look.Trim, ShopHeight);
    Ledge(shop.Middle, lot, ShopHeight + 0.4f, 0.7f, look.Trim);

    const int tiers = height > 60 ? 3 : height > 35 ? shop.Dice.Int(1, 3) : 1;
    float bottom = ShopHeight;
    for (int tier = 1; tier <= tiers; ++tier) {
        // The power gives lower tiers the larger share, and rounding keeps whole storeys. With
        // three tiers and a height of 72 the tops come to 10, 16 and 20 storeys, which is 40.4, 62
        // and 76.4 above the ground.
        const float top =
            ShopHeight + std::round(std::pow(float(tier) / float(tiers), 0.6f) * height / StoreyHeight) * StoreyHeight;
        shop.Storeys(BoxOver(lot, bottom, top), look.Skin, look.Wall);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)}) {
            shop.Middle.Paint(look.Trim).Box(At(lot.Min + lot.Size * corner, (bottom + top) / 2),
                                             {0.55f, top - bottom - 0.1f, 0.55f});
        }
        FlatRoof(shop, lot, top, look.Trim);
        // Lower roofs carry the next tier, so only the last one has room for this.
        if (tier == tiers) FurnishRoof(shop, lot, top);
        // The lot is this function's own copy, so the caller's stays as it was.
        lot = Shrunk(lot, 2.7f);
        bottom = top;
    }
}

// The storeys are counted above the shop floor: three of them put the roof at 4.4 + 10.8 = 15.2.
void BuildShop(Workshop& shop, Rect2 lot, const std::vector<Compass>& fronts, int storeys) {
    constexpr Color Awnings[] = {Red, Teal, Orange, Blue, Green, Magenta, Amber};
    const Color wall = Lerp(shop.Dice.Pick(Facades), White, 0.15f);
    const float top = ShopHeight + float(storeys) * StoreyHeight;
    // Its windows face the streets; the narrow gaps beside it get a plain wall.
    std::array<Facade, 4> ground;
    // The facades go in the order of Sides, one for each, so the two must keep matching.
    for (std::size_t i = 0; i < std::size(Sides); ++i)
        ground[i] = std::ranges::count(fronts, Sides[i]) ? Facade::Shopfront : Facade::Plain;
    shop.Storeys(BoxOver(lot, 0, ShopHeight), ground, Lerp(wall, Cream, 0.6f), ShopHeight);
    shop.Storeys(BoxOver(lot, ShopHeight, top),
                 shop.Dice.Pick(std::array{Facade::Windows, Facade::Pairs, Facade::Shutters}), wall);
    Ledge(shop.Near, Shrunk(lot, 0.15f), ShopHeight + 0.2f, 0.4f, Cream);
    FlatRoof(shop, lot, top, shop.Dice.Chance(0.6f) ? Cream : wall.Shaded(0.7f));
    FurnishRoof(shop, lot, top);
    // A shop on a corner gets an awning and a sign for each street it faces.
    for (const Compass side : fronts) {
        const auto [front, width] = WallOf(BoxOver(lot, 0, top), side);
        Awning(shop, front, width * 0.55f, shop.Dice.Pick(Awnings));
        // The ledge at this height stands out by 0.15, so 0.22 keeps the sign in front of it.
        shop.Sign(shop.Dice.Int(0, SignCount), front.At({0, 4.4f, 0.22f}), Direction(side), 5.6f);
    }
}

// Expects the street to the north or south: the shift towards it and the length of the lawn are
// both worked out along z.
void BuildHouse(Workshop& shop, Rect2 garden, Compass front) {
    constexpr Color Walls[] = {Plaster, Peach, Mint, Sky, Cream, Pink, White, Sandstone};
    constexpr Color Tiles[] = {Terracotta, RoofSlate, Brick, Denim, DarkBrick};
    const Vec2 size(shop.Dice.Float(10, 13), shop.Dice.Float(8, 10));
    const Vec3 toStreet = Direction(front);
    const Rect2 outline{garden.Center() - size * 0.5f + Vec2(0, toStreet.z * 2), size};
    const float eaves = shop.Dice.Chance(0.6f) ? 6.4f : 3.4f;
    const Color tiles = shop.Dice.Pick(Tiles);
    shop.Storeys(BoxOver(outline, 0, eaves), Facade::Shutters, shop.Dice.Pick(Walls), 3.2f);
    PitchedRoof(shop, outline, eaves, 2.8f, shop.Dice.Chance(0.5f) ? 0.5f : 0.05f, tiles);
    shop.Middle.Paint(Brick).Box(At(outline.Center() + Vec2(2.5f, 1.2f), eaves + 2.3f), {0.9f, 2.2f, 0.9f});

    const Site door = WallOf(BoxOver(outline, 0, eaves), front).first;
    // From the front wall to the garden's edge, less the 2 that the house was moved forward. A
    // garden 30 deep and a house of 9 leave 15 - 4.5 - 2 = 8.5.
    const float lawnDepth = garden.Size.y / 2 - size.y / 2 - 2;
    // Until the Pop below, positions count from the foot of the front wall with z towards the
    // street, so the porch and path fit either direction. Without the Pop, later shapes would land
    // in this frame as well.
    shop.Near.Push(door.Position, {0, door.Yaw, 0});
    shop.Near.Paint(White)
        .Box({0, 1.5f, 0.05f}, {2.7f, 3, 0.2f})
        .Paint(tiles)
        .Box({0, 1.25f, 0.12f}, {1.2f, 2.2f, 0.2f});
    shop.Near.TaperedBox({0, 2.8f, 0.7f}, {3.4f, 1.6f}, {0, 1.6f}, 0.8f);
    shop.Near.Paint(Pavement).Panel({0, KerbHeight + 0.04f, lawnDepth / 2}, axis::Up, {1.6f, lawnDepth});
    shop.Near.BothSides([&] {
        shop.Near.Paint(shop.Dice.Pick(std::array{Pink, Yellow, Coral, Lavender}))
            .Ellipsoid({2.8f, 0.3f, 0.7f}, {1.2f, 0.6f, 0.6f}, 5);
    });
    shop.Near.Pop();

    const bool hedged = shop.Dice.Chance(0.5f);
    for (const float side : {-1, 1}) {
        // Leaves an opening for the path. In a garden 20 wide each piece is 8 long around 5.6, so
        // it runs from 1.6 to 9.6 and the gap is 3.2.
        const Vec3 middle = door.At({side * (garden.Size.x / 4 + 0.6f), 0.5f, lawnDepth - 0.5f});
        shop.Solid(shop.Middle, Bounds::Around(middle, {garden.Size.x / 2 - 2, 1, hedged ? 0.8f : 0.2f}),
                   hedged ? DarkFoliage : White);
    }
    // Round stands in the list twice and so comes up half the time. The tree goes 10 behind the
    // garden's centre, away from the street.
    shop.Plant(shop.Dice.Pick(std::array{Tree::Round, Tree::Round, Tree::Blossom, Tree::Fir}),
               At(garden.Center()) - toStreet * 10.0f + axis::Right * shop.Dice.Float(-7, 7));
}

// The top 2 of the wall become a band of another facade, so the height has to be more than that.
// The roof rises with the depth: a lot 20 deep gets 3.2.
void BuildShed(Workshop& shop, Rect2 lot, float height, Color color) {
    shop.Storeys(BoxOver(lot, 0, height - 2), Facade::Sheet, color);
    shop.Storeys(BoxOver(lot, height - 2, height), Facade::Ribbon, color);
    PitchedRoof(shop, lot, height, lot.Size.y * 0.16f, 0.02f, color.Shaded(0.62f));
    for (const Compass side : {Compass::North, Compass::South}) {
        const Site wall = WallOf(BoxOver(lot, 0, height), side).first;
        // Both boxes are centred on the wall and the iron one is thicker, so it stands 0.05 proud
        // of the amber, which shows as a frame around it.
        shop.Middle.Paint(Amber)
            .Box(wall.At({0, 2.4f, 0}), {7.6f, 4.8f, 0.2f})
            .Paint(Iron)
            .Box(wall.At({0, 2.25f, 0}), {7, 4.5f, 0.3f});
    }
}

// The basin's profile runs up the outside, over the rim and down the inside. For a radius of 3 the
// inner wall is at 2.65 and the water reaches 2.7, so its edge is hidden in the wall, at a level
// of 0.45 under the rim's 0.6.
void BuildFountain(Workshop& shop, Vec3 foot, float radius) {
    shop.Middle.Paint(Plaster).Lathe(foot, axis::Up,
                                     {{radius, 0}, {radius, 0.6f}, {radius - 0.35f, 0.6f}, {radius - 0.35f, 0.3f}}, 12,
                                     MeshBuilder::Ends::Open);
    shop.Middle.Lathe(foot, axis::Up, {{0.6f, 0}, {0.3f, 1.5f}, {1.3f, 1.9f}, {0.2f, 1.9f}, {0.15f, 2.7f}}, 8);
    shop.Middle.Paint(Shallows)
        .Cylinder(foot, foot + axis::Up * 0.45f, radius - 0.3f, 12)
        .Paint(Foam)
        .Ellipsoid(foot + axis::Up * 2.9f, {0.35f, 0.5f, 0.35f}, 6);
    // One plain drum stands for the whole basin here, without its hollow or spout.
    shop.Pitches.Cylinder(foot, foot + axis::Up * 0.55f, radius, 12);
    // Too broad to fade and drawn with the block, so the camera keeps out of its bowl and spout as of a wall.
    shop.Walls.push_back(Bounds::Around(foot + axis::Up * 1.7f, {1.6f, 3.4f, 1.6f}));
}

void BuildOpenLot(Workshop& shop, const OpenLot& lot) {
    // There is no default, so a new use builds nothing until it gets a case.
    switch (lot.Purpose) {
        case OpenLot::Use::Plaza: return BuildPlaza(shop, lot.Area);
        case OpenLot::Use::Garage: return BuildGarage(shop, lot.Area);
        case OpenLot::Use::Police: return BuildPoliceStation(shop, lot.Area);
    }
}

}  // namespace city

}  // namespace content
