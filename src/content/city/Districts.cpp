/*
 * Builds the contents of one city block. BuildBlock lays the pavement, lets the builder for the
 * block's kind fill the land, sets props along the kerbs, then builds the open lots whose middle
 * lies in the block. The builders return nothing and add their shapes, props and walls to the
 * Workshop. Random choices here draw on the Workshop's one Dice, so adding, dropping or moving a
 * draw can change what is built after it.
 */
#include "content/city/Workshop.h"

using namespace engine;

namespace content {

namespace city {
namespace {

using namespace palette;

// Ground cover lies at 0.17 m and paint at 0.20 m. The steps keep flat layers from flickering
// through each other, so anything laid over paint has to go higher still.
constexpr float Lawn = KerbHeight + 0.02f;
constexpr float Paint = KerbHeight + 0.05f;
constexpr float TallestTower = 84;

/// One cell of a rectangle that is divided evenly, with gaps between the cells.
Rect2 CellOf(Rect2 area, glm::ivec2 counts, glm::ivec2 cell, float gap) {
    // One gap is added because n cells have n - 1 gaps between them: 30 m in 3 cells with a gap of
    // 1.5 gives a pitch of 10.5 and cells of 9, the last ending at 30.
    const Vec2 pitch = (area.Size + gap) / Vec2(counts);
    return {area.Min + Vec2(cell) * pitch, pitch - gap};
}

// The lot is shrunk first, so one that merely touches an open lot still gets its building.
bool IsReserved(Rect2 lot) {
    return std::ranges::any_of(OpenLots(), [&](const OpenLot& open) { return open.Area.Overlaps(Shrunk(lot, 1.5f)); });
}

/// Along the kerb, clear of where people walk.
void FurnishPavements(Workshop& shop, const Block& block) {
    for (const Compass side : Sides) {
        // The site faces the road, so a positive `out` moves toward the kerb and a negative one
        // toward the block. From the middle of the 4 m pavement, 1.2 leaves 0.8 m to the kerb.
        const auto place = [&](float along, float out) {
            const Site site = OnPavement(block.Column, block.Row, side, along);
            return Site{site.At({0, 0, out}), site.Yaw};
        };
        for (const float along : {-0.72f, 0.72f}) shop.Props.push_back({Prop::Lamp, place(along, 1.2f)});
        // Lamps are placed before this, since these sides get nothing else: the base's, and the
        // north and south sides of river blocks, which are bridges.
        if (block.Kind == District::ArmyBase || (block.Kind == District::River && Direction(side).z != 0)) continue;
        if (block.Kind == District::Docks) {
            shop.Props.push_back({shop.Dice.Chance(0.5f) ? Prop::Crate : Prop::Barrel, place(0.35f, -1.4f)});
            continue;
        }
        for (const float along : {-0.4f, 0.4f}) {
            const Vec3 foot = place(along, 1.15f).Position;
            shop.Plant(block.Row == 0 ? Tree::Palm : Tree::Round, foot);
            Workshop::Sheet(shop.Near, {Vec2(foot.x, foot.z) - 0.5f, Vec2(1)}, Lawn, Soil);
        }
        const Prop third = block.Kind == District::Shops ? Prop::TurningSign : Prop::Bin;
        const Prop small = shop.Dice.Pick(std::array{Prop::Bench, Prop::Hydrant, third});
        shop.Props.push_back({small, place(0.2f, small == Prop::Bench ? -1.5f : 1.2f)});
    }
}

void Downtown(Workshop& shop, const Block& block) {
    const float fromMiddle = Distance(block.Kerb.Center(), Vec2(-40, 20));
    for (int i = 0; i < 4; ++i) {
        const Rect2 lot = CellOf(Shrunk(block.Inside(), 0.5f), {2, 2}, {i % 2, i / 2}, 6);
        // Towers shrink from full height at 50 m to half at 170 m. At 110 m with 0.55 drawn, the
        // height is 84 * 0.75 * 0.55 = 34.65 m. The draw precedes the test for reserved lots, so a
        // skipped lot uses one up too.
        const float height = TallestTower * Lerp(1, 0.5f, (fromMiddle - 50) / 120) *
                             shop.Dice.Pick(std::array{1.0f, 0.75f, 0.55f, 0.36f});
        if (!IsReserved(lot)) BuildTower(shop, lot, height);
    }
}

void Shops(Workshop& shop, const Block& block) {
    for (int i = 0; i < 9; ++i) {
        const glm::ivec2 cell(i % 3, i / 3);
        const Rect2 lot = CellOf(Shrunk(block.Inside(), 0.5f), {3, 3}, cell, 1.5f);
        std::vector<Compass> fronts;
        // Fronts are the sides on a street: two for a corner cell, one for the middle of a side,
        // none for the centre.
        if (cell.x != 1) fronts.push_back(cell.x == 0 ? Compass::West : Compass::East);
        if (cell.y != 1) fronts.push_back(cell.y == 0 ? Compass::South : Compass::North);
        if (IsReserved(lot)) continue;
        // The courtyard opens to one street.
        if (cell.x == 1 && (cell.y == 1 || cell.y == (block.Column + block.Row) % 2 * 2)) {
            // Grass takes the centre cell and its south or north neighbour, by the parity of
            // column plus row: column 3, row 4 gives 7 % 2 * 2 = 2, the north.
            Workshop::Sheet(shop.Far, Shrunk(lot, 3), Lawn, Grass);
            shop.Plant(Tree::Blossom, At(lot.Center()));
        } else {
            BuildShop(shop, lot, fronts, shop.Dice.Int(1, 5));
        }
    }
}

void Houses(Workshop& shop, const Block& block) {
    for (int i = 0; i < 6; ++i) {
        const Rect2 garden = CellOf(block.Inside(), {3, 2}, {i % 3, i / 3}, 0);
        Workshop::Sheet(shop.Far, garden, Lawn, Grass.Shaded(shop.Dice.Float(0.92f, 1.06f)));
        BuildHouse(shop, garden, i < 3 ? Compass::South : Compass::North);
    }
}

void Docks(Workshop& shop, const Block& block) {
    constexpr Vec3 Container{12, 2.7f, 2.6f};
    constexpr Color Liveries[] = {Red, Blue, Orange, Teal, Amber, Green, Pearl};
    const Rect2 yard = block.Inside();
    Workshop::Sheet(shop.Far, yard, Lawn, DarkConcrete);
    BuildShed(shop, Shrunk(CellOf(yard, {1, 3}, {0, 2}, 0), 2), shop.Dice.Float(8, 11),
              shop.Dice.Pick(std::array{Steel, Sky, Brick, Pearl}));
    for (int i = 0; i < 12; ++i) {
        // The integer divisions make rows of three at z 4, 6.9, 14.8 and 17.7 from the yard's
        // corner; i / 6 * 5 opens an aisle between the second and third.
        const Vec3 foot = At(yard.Min + Vec2(10 + i % 3 * 20, 4 + i / 3 * 2.9f + i / 6 * 5));
        // The draw is taken once and is the number of containers in the stack; 0 leaves the place
        // empty. A draw of 3 runs the body with level 2, 1 and 0.
        for (int level = shop.Dice.Int(0, 4); level-- > 0;) {
            const Bounds box = Bounds::Around(foot + axis::Up * (float(level) + 0.5f) * Container.y, Container);
            shop.Storeys(box, Facade::Sheet, shop.Dice.Pick(Liveries));
            shop.Far.Panel(WithY(box.Center(), box.Max.y), axis::Up, {Container.x, Container.z});
        }
    }
    for (const float z : {-6, 6})
        Workshop::Sheet(shop.Near, {{yard.Min.x, yard.Center().y + z}, {yard.Size.x, 0.25f}}, Paint, RoadYellow);
}

void Park(Workshop& shop, const Block& block) {
    constexpr float PathHalfWidth = 2.5f;
    const Rect2 area = block.Inside();
    const Vec2 middle = area.Center();
    // Adding the row, i / 6, makes a chequerboard; with six tiles in a row, i % 2 alone would give
    // stripes.
    for (int i = 0; i < 36; ++i)
        Workshop::Sheet(shop.Far, CellOf(area, {6, 6}, {i % 6, i / 6}, 0), Lawn,
                        Grass.Shaded((i + i / 6) % 2 ? 1 : 0.94f));
    Workshop::Sheet(shop.Far, {{area.Min.x, middle.y - PathHalfWidth}, {area.Size.x, 2 * PathHalfWidth}}, Paint, Sand);
    Workshop::Sheet(shop.Far, {{middle.x - PathHalfWidth, area.Min.y}, {2 * PathHalfWidth, area.Size.y}}, Paint, Sand);
    shop.Far.Paint(Sand).Cylinder(At(middle), At(middle, Paint + 0.02f), 13, 20);
    BuildFountain(shop, At(middle), 6);

    const Vec3 stand = Bandstand().Position;
    for (int i = 0; i < 8; ++i) {
        const Vec3 out = AngleAxis(45 * float(i), axis::Up) * axis::Forward;
        shop.Solid(shop.Middle, Bounds::Around(stand + out * 5.0f + axis::Up * 2.0f, {0.35f, 4, 0.35f}), White);
        shop.Props.push_back(
            {Prop::Bench,
             {At(middle) + AngleAxis(i % 2 ? -15 : 30, axis::Up) * out * 11.5f, Yaw(-out) + (i % 2 ? -15 : 30)}});
    }
    for (MeshBuilder* mesh : {&shop.Far, &shop.Pitches})
        mesh->Paint(Teal).Cone(stand + axis::Up * 4.0f, stand + axis::Up * 7.0f, 6.5f, 0, 8);

    // These are tries: a spot too near a path, the middle, the bandstand or the lawn is dropped
    // and not drawn again, so fewer than 150 plants may stand.
    for (int i = 0; i < 150; ++i) {
        const Vec2 offset = Vec2{shop.Dice.Float(-1, 1), shop.Dice.Float(-1, 1)} * (area.Size * 0.5f - 3.0f);
        const Vec3 foot = At(middle + offset);
        if (std::min(std::abs(offset.x), std::abs(offset.y)) < 6 || Length(offset) < 17 || Distance(foot, stand) < 11 ||
            Distance(foot, ParkLawn().Position) < 14)
            continue;
        if (i % 4 == 0) {
            shop.Middle.Paint(shop.Dice.Pick(std::array{Pink, Yellow, Coral, Lavender, DarkFoliage}))
                .Ellipsoid(foot, {1.6f, 0.55f, 1.3f}, 6);
        } else {
            shop.Plant(shop.Dice.Pick(std::array{Tree::Round, Tree::Round, Tree::Round, Tree::Blossom, Tree::Fir}),
                       foot);
        }
    }
}

/// Posts and wires along x or z.
void Fence(Workshop& shop, Vec3 from, Vec3 to) {
    constexpr float Height = 3;
    // A run of 32 m gets 6 spans of 5.33 m and 7 posts. The ends must be far enough apart for at
    // least one span, because the posts' places divide by the count.
    const int spans = RoundToInt(Distance(from, to) / 5);
    for (int i = 0; i <= spans; ++i)
        shop.Middle.Paint(Iron).Box(Lerp(from, to, float(i) / float(spans)) + axis::Up * (Height / 2),
                                    {0.18f, Height, 0.18f});
    for (float y = 1.3f; y < Height; y += 0.4f)
        shop.Middle.Paint(Steel).Beam(from + axis::Up * y, to + axis::Up * y, Vec2(0.05f));
    shop.Middle.Paint(Concrete).Beam(from + axis::Up * 0.45f, to + axis::Up * 0.45f, {0.35f, 0.9f});
    // One upright box blocks the whole run; for a slanting fence it would close off the full
    // rectangle between the ends.
    shop.Walls.push_back({glm::min(from, to) - 0.17f, glm::max(from, to) + Vec3(0.17f, Height, 0.17f)});
}

void ArmyBase(Workshop& shop, const Block& block) {
    constexpr float GateHalfWidth = 7;
    const Rect2 area = Shrunk(block.Inside(), 0.5f);
    const Vec2 middle = area.Center();
    for (int i = 0; i < 16; ++i)
        Workshop::Sheet(shop.Far, CellOf(block.Inside(), {4, 4}, {i % 4, i / 4}, 0), Lawn,
                        Khaki.Shaded(shop.Dice.Float(0.9f, 1)));
    Workshop::Sheet(shop.Far, {middle - Vec2(58, 22), {116, 44}}, Paint, DarkConcrete);
    Workshop::Sheet(shop.Far, {{middle.x - GateHalfWidth, area.Min.y}, {2 * GateHalfWidth, area.Size.y / 2 - 22}},
                    Paint, DarkConcrete);

    for (const Compass side : Sides) {
        const auto [wall, width] = WallOf(BoxOver(area, KerbHeight, 1), side);
        // Two fences run outward from the middle of each side. On the south they start 7 m out,
        // leaving a gate 14 m wide; elsewhere they start at 0 and meet.
        for (const float half : {-1, 1})
            Fence(shop, wall.At({half * (side == Compass::South ? GateHalfWidth : 0), 0, 0}),
                  wall.At({half * width / 2, 0, 0}));
        // Using just the right-hand end of every wall puts one tower in each corner.
        const Vec3 tower = wall.At({width / 2 - 4, 0, -4});
        shop.Solid(shop.Far, Bounds::Around(tower + axis::Up * 4.0f, {1.8f, 8, 1.8f}), Concrete);
        shop.Storeys(Bounds::Around(tower + axis::Up * 9.2f, {4, 2.4f, 4}), Facade::Ribbon, Olive);
        shop.Far.Paint(ArmyGreen)
            .Box(tower + axis::Up * 8.0f, {4.2f, 0.2f, 4.2f})
            .TaperedBox(tower + axis::Up * 10.4f, Vec2(5), {}, 1.2f);
    }
    for (const float x : {-12, 12}) shop.Sign(ArmySign, {middle.x + x, 2.2f, area.Min.y - 0.3f}, axis::Back, 5);
    for (const float x : {-56, -16, 24}) BuildShed(shop, {middle + Vec2(x, 24), {32, 28}}, 11, Olive);
    for (const float z : {-60, -44}) BuildShed(shop, {middle + Vec2(-56, z), {36, 10}}, 6.5f, Khaki);

    const Vec3 pad = Flat(Helipad().Position);
    shop.Far.Paint(RoadYellow)
        .Cylinder(pad, pad + axis::Up * Paint, 10, 20)
        .Paint(Asphalt)
        .Cylinder(pad, pad + axis::Up * (Paint + 0.02f), 9.4f, 20);
    for (const Rect2 stroke : {Rect2{{-3, -4}, {1, 8}}, Rect2{{2, -4}, {1, 8}}, Rect2{{-2, -0.5f}, {4, 1}}}) {
        Workshop::Sheet(shop.Far, {Vec2(pad.x, pad.z) + stroke.Min, stroke.Size}, Paint + 0.04f, White);
    }
    for (int i = 0; i < 6; ++i)
        shop.Props.push_back({i % 2 ? Prop::Crate : Prop::Barrel, {At(middle + Vec2(14 + i * 2, -30)), float(i) * 25}});
}

/// An arch with hangers on the outer edge of a bridge's pavement, over a parapet.
void BridgeSide(Workshop& shop, Vec3 middle, Color color) {
    constexpr int Segments = 10;
    const auto onArch = [&](int i) {
        // A parabola over share from -1 to 1: the arch rises 0 m at its ends, 3.24 m at i = 1,
        // where share is -0.8, and 9 m at i = 5.
        const float share = 2 * float(i) / Segments - 1;
        return middle + Vec3(share * (RiverHalfWidth + 2), 9 * (1 - share * share), 0);
    };
    shop.Solid(shop.Far, Bounds::Around(middle + axis::Up * 0.5f, {2 * RiverHalfWidth + 4, 1, 0.35f}), Plaster);
    for (int i = 0; i < Segments; ++i) {
        shop.Far.Paint(color).Beam(onArch(i), onArch(i + 1), Vec2(0.7f));
        if (i > 0) shop.Middle.Paint(White).Beam(onArch(i), WithY(onArch(i), 1), Vec2(0.14f));
    }
}

void River(Workshop& shop, const Block& block) {
    const Rect2 kerb = block.Kerb;
    const float bank = kerb.Size.x / 2 - RiverHalfWidth;
    for (const float x : {kerb.Min.x, kerb.Max().x - bank}) {
        shop.Slab({{x, kerb.Min.y}, {bank, kerb.Size.y}}, Pavement);
        // The wide inset for the pavement is on the street side and the half metre on the water
        // side, so they swap between the banks. Comparing floats exactly works because x is a copy
        // of kerb.Min.x.
        Workshop::Sheet(shop.Far,
                        {{x + (x == kerb.Min.x ? PavementWidth : 0.5f), block.Inside().Min.y},
                         {bank - PavementWidth - 0.5f, block.Inside().Size.y}},
                        Lawn, Grass);
    }
    // The bridge's pavements reach 1 m into both banks to leave no slit. The 0.01 m keeps their
    // long sides out of the plane of the banks' sides, where they would flicker.
    for (const float z : {kerb.Min.y, kerb.Max().y - PavementWidth})
        shop.Slab({{kerb.Min.x + bank - 1, z + 0.01f}, {2 * RiverHalfWidth + 2, PavementWidth - 0.02f}}, Pavement);
    // Colours swap with the row so that both sides of a bridge match: the north side of row 0 and
    // the south side of row 1, across one road, are both teal.
    BridgeSide(shop, At({kerb.Center().x, block.Inside().Min.y}), block.Row % 2 ? Teal : Red);
    BridgeSide(shop, At({kerb.Center().x, block.Inside().Max().y}), block.Row % 2 ? Red : Teal);
}

}  // namespace

void BuildBlock(Workshop& shop, const Block& block) {
    // Indexed by the block's Kind, so the order must follow the District enum.
    constexpr std::array Builders{Downtown, Shops, Houses, Docks, Park, ArmyBase, River};
    // River lays slabs on its banks itself, as one over the whole block would cover the water.
    if (block.Kind != District::River) shop.Slab(block.Kerb, Pavement);
    Builders[static_cast<std::size_t>(block.Kind)](shop, block);
    FurnishPavements(shop, block);
    for (const OpenLot& lot : OpenLots()) {
        if (block.Kerb.Contains(lot.Area.Center())) BuildOpenLot(shop, lot);
    }
}

}  // namespace city

}  // namespace content
