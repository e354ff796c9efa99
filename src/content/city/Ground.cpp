#include <optional>

#include "content/city/Workshop.h"

using namespace engine;

namespace content {

namespace city {
namespace {

using namespace palette;

constexpr float Bedrock = -12;
constexpr float RiverBed = -6;
constexpr float PaintHeight = 0.02f;
constexpr float RimWidth = ShoreDistance - BlocksAcross * BlockPitch / 2;

/// A point of a cross-section: how far out, how high, and the colour from here to the next.
struct Contour {
    float Out;
    float Height;
    Color Tint;
};

constexpr Contour RockyCoast[] = {{0, KerbHeight, Rock}, {3.5f, -1.4f, Slate}, {14, -7, Slate}, {40, -18, Slate}};
constexpr Contour SandyCoast[] = {{0, KerbHeight, Sand}, {18, KerbHeight, Sand}, {30, -0.8f, WetSand},
                                  {38, -1.6f, WetSand},  {55, -6, WetSand},      {75, -18, WetSand}};
constexpr Contour RiverBank[] = {
    {0, KerbHeight, Concrete}, {3, -1.4f, Slate}, {12, RiverBed, Slate}, {RiverHalfWidth, RiverBed, Slate}};

/// Sloping ground along an edge, both seen and solid. Ends that flare meet those of the next coast around a corner.
void Slope(Workshop& shop, const Site& edge, float halfLength, std::span<const Contour> section, Vec2 flare = {}) {
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        const auto corner = [&](const Contour& c, float end) {
            return edge.At({end * (halfLength + c.Out * (end < 0 ? flare.x : flare.y)), c.Height, c.Out});
        };
        for (MeshBuilder* mesh : {&shop.Far, &shop.Ramps}) {
            mesh->Paint(section[i].Tint)
                .Quad(corner(section[i], -1), corner(section[i + 1], -1), corner(section[i + 1], 1),
                      corner(section[i], 1));
        }
    }
}

void PaintStreet(Workshop& shop, const Street& street) {
    constexpr float CrossingDepth = 3;
    constexpr float DashPitch = 7;
    const Site start{street.From, Yaw(street.To - street.From)};
    const float from = street.FromClearance + PavementWidth + 1;
    const float to = BlockPitch - street.ToClearance - PavementWidth - 1;
    const auto stripe = [&](MeshBuilder& mesh, Color color, Vec2 middle, Vec2 size) {
        mesh.Paint(color).At(start.Position, {0, start.Yaw, 0}, [&] {
            mesh.Panel({middle.x, PaintHeight, middle.y}, axis::Up, size);
        });
    };
    const auto dashes = [&](Color color, float x) {
        for (float z = from + 4; z < to - 2; z += DashPitch) stripe(shop.Middle, color, {x, z}, {0.2f, DashPitch / 2});
    };
    if (street.Lanes == 1) dashes(RoadYellow, 0);
    for (const float side : {-1, 1}) {
        const float end = side < 0 ? from : to;
        const float carriageway = float(street.Lanes) * 3;
        if (street.Lanes > 1) {
            dashes(RoadWhite, side * 3);
            stripe(shop.Middle, RoadYellow, {side * 0.18f, (from + to) / 2}, {0.16f, to - from});
        }
        stripe(shop.Near, WornAsphalt.Shaded(1.5f), {side * (carriageway + 0.2f), (from + to) / 2}, {0.12f, to - from});
        stripe(shop.Near, RoadWhite, {side * carriageway / 2, end}, {carriageway, 0.4f});
        for (float x = 1 - street.HalfWidth(); x < street.HalfWidth() - 0.5f; x += 1.5f)
            stripe(shop.Middle, RoadWhite, {x, end + side * 3}, {0.75f, CrossingDepth});
    }
}

/// Land with asphalt on top. Where the river crosses it, only the banks.
void LayGround(Workshop& shop, Rect2 area) {
    const float west = RiverMiddle() - RiverHalfWidth;
    const float east = RiverMiddle() + RiverHalfWidth;
    if (area.Min.x < west && area.Max().x > east) {
        LayGround(shop, {area.Min, {west - area.Min.x, area.Size.y}});
        LayGround(shop, {{east, area.Min.y}, {area.Max().x - east, area.Size.y}});
        for (const float x : {west, east})
            Slope(shop, {{x, 0, area.Center().y}, x == west ? 90.0f : -90.0f}, area.Size.y / 2, RiverBank);
        return;
    }
    for (const Rect2& piece : Unopened(area)) shop.Ground.push_back(BoxOver(piece, Bedrock, 0));
}

void LayAsphalt(Workshop& shop, const Street& street) {
    const Vec3 across = glm::abs(Cross(axis::Up, Normalized(street.To - street.From)));
    const Vec3 along = Normalized(street.To - street.From);
    const auto sheet = [&](Vec3 from, Vec3 to, Color color) {
        const Vec3 low = from - across * street.HalfWidth();
        const Vec3 size = to + across * street.HalfWidth() - low;
        Workshop::Sheet(shop.Far, {{low.x, low.z}, {size.x, size.z}}, 0, color);
    };
    sheet(street.From - along * street.FromClearance, street.To - along * street.ToClearance, Asphalt);
    sheet(street.To - along * street.ToClearance, street.To + along * street.ToClearance, Asphalt);

    if (street.From.x < RiverMiddle() && street.To.x > RiverMiddle()) {
        const Bounds deck = Bounds::Around({RiverMiddle(), -0.35f, street.From.z},
                                           {2 * RiverHalfWidth, 0.7f, 2 * (street.HalfWidth() + PavementWidth)});
        shop.Ground.push_back(deck);
        shop.Far.Paint(Concrete).Box(deck.Center() - axis::Up * 0.03f, deck.Size());
    }
}

void BuildCrane(Workshop& shop, const Site& site) {
    constexpr float Height = 24;
    MeshBuilder& steel = shop.Far;
    steel.Push(site.Position, {0, site.Yaw, 0}).Paint(Orange).BothSides([&] {
        steel.Beam({5, 9, -3}, {5, Height, 3}, Vec2(0.45f)).Beam({5, 9, -3}, {5, 9, 3}, Vec2(0.6f));
        steel.Beam({1.2f, Height + 10, 0}, {1.2f, Height + 1, 26}, Vec2(0.25f))
            .Beam({1.2f, Height + 10, 0}, {1.2f, Height + 1, -11}, Vec2(0.25f));
        steel.Beam({4, Height, 0}, {1.2f, Height + 10, 0}, Vec2(0.6f));
    });
    steel.Paint(Iron).Beam({0, Height, 18}, {0, 11, 18}, Vec2(0.12f)).Paint(Amber).Box({0, 11, 18}, {6, 0.5f, 2}).Pop();
    const auto solid = [&](Vec3 center, Vec3 size, Color color) {
        shop.Solid(steel, Bounds::Around(site.At(center), glm::abs(site.Rotation() * size)), color);
    };
    for (const Vec2 leg : {Vec2(-5, -3), Vec2(5, -3), Vec2(-5, 3), Vec2(5, 3)})
        solid({leg.x, Height / 2, leg.y}, {1, Height, 1}, Orange);
    solid({0, Height, 0}, {11.2f, 1.2f, 7.2f}, Orange);
    solid({0, Height + 0.7f, 8}, {3, 1.2f, 42}, Orange);
    solid({0, Height + 2.8f, -8}, {4.5f, 3, 7}, White);
}

void BuildFreighter(Workshop& shop, Vec3 middle) {
    const std::vector<Vec2> hull{{-8, -34}, {8, -34}, {8, 24}, {0, 40}, {-8, 24}};
    for (MeshBuilder* mesh : {&shop.Far, &shop.Pitches}) {
        mesh->At(middle, {}, [&] {
            mesh->Paint(Crimson).Extrude(hull, Along::Y, -4, 0.4f).Paint(Navy).Extrude(hull, Along::Y, 0.4f, 5);
        });
    }
    shop.Storeys(Bounds::Around(middle + Vec3(0, 10, -27), {13, 10, 9}), Facade::Ribbon, White);
    shop.Far.Paint(Pearl)
        .Box(middle + Vec3(0, 15, -27), {15, 0.3f, 10})
        .Paint(Red)
        .Cylinder(middle + Vec3(0, 15, -29), middle + Vec3(0, 19, -29), 1.5f, 8);
    for (int i = 0; i < 12; ++i) {
        const float height = 2.7f * float(shop.Dice.Int(1, 3));
        shop.Solid(shop.Far,
                   Bounds::Around(middle + Vec3(i % 4 * 3 - 4.5f, 5 + height / 2, i / 4 * 13 - 12), {2.7f, height, 12}),
                   shop.Dice.Pick(CarPaints));
    }
}

// A low sea wall where the dry sand ends: a car that runs on over the beach stops at it, short of the sea, and it
// shows where the water begins. One on foot climbs it with a jump.
constexpr float SeaWallOut = 19;       ///< Metres from the edge of the land, just past the dry sand.
constexpr float SeaWallHeight = 0.9f;  ///< Over the sand, like the next.
constexpr float SeaWallThickness = 0.4f;
constexpr float SeaWallFooting = 0.5f;  ///< Under it, where the sand starts to slope.

/// A stretch of the sea wall between two points on the edge's ground, across it or out along it.
void AddSeaWall(Workshop& shop, const Site& edge, Vec2 from, Vec2 to) {
    const Vec3 a = edge.At({from.x, 0, from.y}), b = edge.At({to.x, 0, to.y});
    const Vec3 low = glm::min(a, b) - Vec3(SeaWallThickness / 2, SeaWallFooting, SeaWallThickness / 2);
    const Vec3 high = glm::max(a, b) + Vec3(SeaWallThickness / 2, SeaWallHeight, SeaWallThickness / 2);
    shop.Solid(shop.Far, Bounds::Around((low + high) / 2.0f, high - low), Concrete);
}

/// Along the beach from one point of the edge to another, and where that leaves the sand open to the water on a side,
/// as at the river's mouth or round a far corner of the land, back along that side from the given point inland.
void WallOffBeach(Workshop& shop, const Site& edge, float from, float to, std::optional<float> landFrom = {},
                  std::optional<float> landTo = {}) {
    AddSeaWall(shop, edge, {from, SeaWallOut}, {to, SeaWallOut});
    if (landFrom) AddSeaWall(shop, edge, {from, *landFrom}, {from, SeaWallOut});
    if (landTo) AddSeaWall(shop, edge, {to, *landTo}, {to, SeaWallOut});
}

void FurnishBeach(Workshop& shop, const Site& edge) {
    for (const float x : {-30, -10, 10, 30}) shop.Plant(Tree::Palm, edge.At({x, KerbHeight, -2}));
    for (const float x : {-32, -14, 6, 26}) {
        const Vec3 foot = edge.At({x + shop.Dice.Float(-3, 3), KerbHeight, shop.Dice.Float(12, 17)});
        const Color color = shop.Dice.Pick(std::array{Red, Teal, Amber, Magenta, Blue});
        shop.Middle.Paint(White)
            .Cylinder(foot, foot + axis::Up * 2.4f, 0.04f, 4)
            .Paint(color)
            .Cone(foot + axis::Up * 2.2f, foot + axis::Up * 2.9f, 1.7f, 0, 8);
        Workshop::Sheet(shop.Near, {{foot.x + 0.5f, foot.z - 1}, {1, 2}}, KerbHeight + 0.03f, color);
    }
    const Vec3 hut = edge.At({shop.Dice.Float(28, 34), 0, 4});
    shop.Storeys(Bounds::Around(hut + axis::Up * 1.4f, Vec3(2.8f)), Facade::Sheet,
                 shop.Dice.Pick(std::array{Coral, Mint, Sky, Yellow}));
    shop.Far.Paint(White).TaperedBox(hut + axis::Up * 2.8f, Vec2(3.4f), {0, 3.4f}, 1.1f);
}

}  // namespace

void BuildCell(Workshop& shop, int column, int row) {
    const Vec3 corner = Crossing(column, row);
    const Rect2 cell{{corner.x, corner.z}, Vec2(BlockPitch)};
    LayGround(shop, cell);
    for (const Street& street : Streets()) {
        // A street on the city's far edges belongs to the last cell.
        const Vec3 middle = glm::min((street.From + street.To) * 0.5f, Crossing(BlocksAcross, BlocksAcross) - 1.0f);
        if (!cell.Contains({middle.x, middle.z})) continue;
        LayAsphalt(shop, street);
        PaintStreet(shop, street);
    }
}

void BuildShore(Workshop& shop, Compass side, int cell) {
    const Vec3 out = Direction(side);
    const Vec3 right = Cross(axis::Up, out);
    const Vec2 flare(cell == 0, cell == BlocksAcross - 1);
    const float roadHalfWidth = Streets().front().HalfWidth();
    const bool sandy = side == Compass::South;
    const auto rim = [&](float from, float to, float depth) {
        const Vec3 a = right * from + out * ShoreDistance;
        const Vec3 b = right * to + out * (ShoreDistance - depth);
        return Rect2{{std::min(a.x, b.x), std::min(a.z, b.z)}, {std::abs(a.x - b.x), std::abs(a.z - b.z)}};
    };
    const auto coast = [&](float from, float to, Vec2 flaring) {
        shop.Slab(rim(from, to, RimWidth - roadHalfWidth), sandy ? Sandstone : Pavement);
        Slope(shop, {right * (from + to) * 0.5f + out * (ShoreDistance - 0.8f), Yaw(out)}, (to - from) / 2,
              sandy ? std::span<const Contour>(SandyCoast) : RockyCoast, flaring);
    };

    const float middle = (float(cell) + 0.5f - BlocksAcross / 2.0f) * BlockPitch;
    const float from = middle - BlockPitch / 2 - RimWidth * flare.x;
    const float to = middle + BlockPitch / 2 + RimWidth * flare.y;
    const Site edge{right * middle + out * ShoreDistance, Yaw(out)};
    LayGround(shop, rim(from, to, RimWidth));
    if (std::abs(edge.Position.x - RiverMiddle()) < 1) {
        coast(from - 1, middle - RiverHalfWidth, {0, 0.2f});
        coast(middle + RiverHalfWidth, to + 1, {0.2f, 0});
        const float bridgeSide = roadHalfWidth + PavementWidth - RimWidth;  // Its parapet, from the edge.
        shop.Solid(shop.Far, Bounds::Around(edge.At({0, 0.5f, bridgeSide}), {2 * RiverHalfWidth, 1, 0.35f}), Plaster);
        // The river's mouth is left open to the sea; the beach either side of it is walled off from both, up to
        // the bridge.
        const float bank = RiverHalfWidth + SeaWallThickness / 2;
        if (sandy) {
            WallOffBeach(shop, edge, from - middle, -bank, {}, bridgeSide);
            WallOffBeach(shop, edge, bank, to - middle, bridgeSide);
        }
        return;
    }
    coast(from - 1 + flare.x, to + 1 - flare.y, flare);
    if (sandy) {
        // Round a far corner the sand runs on to meet the next coast; the wall turns in there to the corner of the
        // land.
        constexpr float Corner = -1;  // Metres from the edge, just inside the land.
        WallOffBeach(shop, edge, from - middle, to - middle, flare.x > 0 ? std::optional(Corner) : std::nullopt,
                     flare.y > 0 ? std::optional(Corner) : std::nullopt);
        return FurnishBeach(shop, edge);
    }
    if (side == Compass::East && edge.Position.z > -BlockPitch / 2) {
        BuildCrane(shop, {edge.At({0, 0, -5}), edge.Yaw});
        if (cell % 2 == 1) BuildFreighter(shop, edge.At({0, WaterLevel, 20}));
        return;
    }
    for (const float x : {-27, 0, 27})
        shop.Plant(side == Compass::North ? Tree::Fir : Tree::Palm, edge.At({x, KerbHeight, -3}));
}

}  // namespace city

}  // namespace content
