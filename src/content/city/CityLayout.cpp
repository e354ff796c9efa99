/*
 * Turns a plan of letters into the blocks, streets, lots, sites and route maps that the rest of
 * the city is built on. Crossing turns grid lines into metres, and cells joined by AreJoined lose
 * the street between them. Blocks and streets are worked out once from these and kept; lots and
 * most sites are then found through BlockAt. Many sites name their cell by number, so when a
 * letter of the plan changes, check that they still stand in the right kind of district.
 */
#include "content/city/CityLayout.h"

#include <map>

#include "engine/base/Log.h"
#include "game/vehicles/traffic/RoadMap.h"

using namespace engine;

namespace content {

namespace city {
namespace {

/// North is up. Downtown, shops, houses, industry at the docks, park, army base, river.
constexpr std::string_view Plan[BlocksAcross] = {
    "AAHHHHRII",  //
    "AAHHSSRII",  //
    "HHSDDSRSI",  //
    "HSDDDDRSI",  //
    "HSDDDDRSI",  //
    "PPSDDSRHI",  //
    "PPSSSSRHH",  //
    "HHSSSSRHH",  //
    "HHSSSHRHH",  //
};
// A letter's place here is its District value: D is 0, R is 6. Keep the order in step with the
// enum, and use no other letter in the plan.
constexpr std::string_view DistrictLetters = "DSHIPAR";

// The two avenues, which cross at the central plaza.
constexpr int AvenueX = 5;
constexpr int AvenueZ = 4;
constexpr float LaneWidth = 3;
constexpr float ParkingWidth = 2.5f;
constexpr float HomeZoneSpeed = 35;  ///< Kilometres per hour.

// From the middle of the street to the kerb, so the lanes are those of one direction: 5.5 metres
// for one lane, 8.5 for two.
float HalfWidthOf(int lanes) { return float(lanes) * LaneWidth + ParkingWidth; }
int LanesX(int x) { return x == AvenueX ? 2 : 1; }
int LanesZ(int z) { return z == AvenueZ ? 2 : 1; }

District DistrictOf(int column, int row) {
    // The first string is the northernmost, while rows count from the south. Cell (0, 2) reads the
    // seventh string, finds P at place 4, and is park.
    return static_cast<District>(DistrictLetters.find(Plan[BlocksAcross - 1 - row][column]));
}
bool IsWide(District kind) { return kind == District::Park || kind == District::ArmyBase; }

/// Whether no street runs between two neighbouring cells.
bool AreJoined(int columnA, int rowA, int columnB, int rowB) {
    const auto inside = [](int column, int row) {
        return std::min(column, row) >= 0 && std::max(column, row) < BlocksAcross;
    };
    // Streets() also asks about cells beyond the edge. Those count as not joined, which gives the
    // city its outer ring of streets.
    return inside(columnA, rowA) && inside(columnB, rowB) && IsWide(DistrictOf(columnA, rowA)) &&
           DistrictOf(columnA, rowA) == DistrictOf(columnB, rowB);
}

Vec3 OnKerb(Vec2 point) { return {point.x, KerbHeight, point.y}; }

/// The south-east corner of a block.
Rect2 CornerLot(int column, int row, float side) {
    const Rect2 inside = BlockAt(column, row).Inside();
    // Low z is south, so this takes the highest x and the lowest z. For block (4, 4) that is the
    // corner where the two avenues meet.
    return {{inside.Max().x - side, inside.Min.y}, Vec2(side)};
}

constexpr std::pair<int, int> MetroBlocks[] = {{4, 4}, {7, 6}, {2, 0}};
constexpr float PlazaSide = 28;
Rect2 GarageLot() { return CornerLot(4, 2, 20); }
Rect2 PoliceLot() { return CornerLot(2, 3, 40); }

/// Joins points of a road map, with more points between them where they are far apart.
class MapDraft {
public:
    game::RoadPoint& At(Vec3 position) {
        // Keyed by whole metres, so ends that differ by a rounding error share one point, and
        // streets that meet are connected. The first position given is the one kept. The map must
        // leave its points in place as it grows, since their addresses are held here.
        game::RoadPoint*& point = points[{RoundToInt(position.x), RoundToInt(position.z)}];
        return point ? *point : *(point = &map.AddPoint(position));
    }

    void Join(Vec3 from, Vec3 to, int lanes = 1, float speedLimit = game::RoadPoint::NoSpeedLimit) {
        constexpr float LongestLink = 45;
        // A stretch of 100 metres gets 3 links of about 33. Two equal points get none.
        const int links = static_cast<int>(std::ceil(Distance(from, to) / LongestLink));
        for (int i = 0; i < links; ++i) {
            game::RoadPoint& a = At(Lerp(from, to, float(i) / float(links)));
            game::RoadPoint& b = At(Lerp(from, to, float(i + 1) / float(links)));
            a.RoadLinks.push_back({&b});
            b.RoadLinks.push_back({&a});
            // A point shared by several streets keeps the count of the widest.
            a.LineCount = std::max(a.LineCount, lanes);
            b.LineCount = std::max(b.LineCount, lanes);
            // Leaves out both ends, which are shared with other streets, so the limit holds only
            // at points in between. A stretch of a single link gets none.
            if (i > 0) a.SpeedLimit = speedLimit;
        }
    }

    std::string Text() const { return map.ToJson(); }

private:
    game::RoadMap map;
    std::map<std::pair<int, int>, game::RoadPoint*> points;
};

}  // namespace

float Street::HalfWidth() const { return HalfWidthOf(Lanes); }

Vec3 Crossing(int x, int z) { return (Vec3(x, 0, z) - Flat(Vec3(BlocksAcross / 2.0f))) * BlockPitch; }
float RiverMiddle() { return Crossing(RiverColumn, 0).x + BlockPitch / 2; }

Vec3 Direction(Compass side) {
    // The order must match Compass: north, east, south, west.
    return std::array{axis::Forward, axis::Right, axis::Back, axis::Left}[static_cast<std::size_t>(side)];
}

const std::vector<Block>& Blocks() {
    static const std::vector<Block> blocks = [] {
        std::vector<Block> all;
        for (int row = 0; row < BlocksAcross; ++row) {
            for (int column = 0; column < BlocksAcross; ++column) {
                // Only the south-west cell of a wide district gets past this, and it stands for
                // the whole. The span below then takes two cells each way, so a park or army base
                // must be exactly two by two in the plan.
                if (AreJoined(column, row, column - 1, row) || AreJoined(column, row, column, row - 1)) continue;
                const int span = IsWide(DistrictOf(column, row)) ? 2 : 1;
                const Vec3 low = Crossing(column, row) + Vec3(HalfWidthOf(LanesX(column)), 0, HalfWidthOf(LanesZ(row)));
                const Vec3 high = Crossing(column + span, row + span) -
                                  Vec3(HalfWidthOf(LanesX(column + span)), 0, HalfWidthOf(LanesZ(row + span)));
                all.push_back(
                    {DistrictOf(column, row), column, row, {{low.x, low.z}, {high.x - low.x, high.z - low.z}}});
            }
        }
        return all;
    }();
    return blocks;
}

const std::vector<Street>& Streets() {
    static const std::vector<Street> streets = [] {
        std::vector<Street> all;
        for (int line = 0; line <= BlocksAcross; ++line) {
            for (int cell = 0; cell < BlocksAcross; ++cell) {
                // One more line than there are cells, as streets run along both outer edges. From
                // is always the lower end, which PaintMap needs.
                if (!AreJoined(line - 1, cell, line, cell)) {
                    all.push_back({Crossing(line, cell), Crossing(line, cell + 1), LanesX(line),
                                   HalfWidthOf(LanesZ(cell)), HalfWidthOf(LanesZ(cell + 1))});
                }
                if (!AreJoined(cell, line - 1, cell, line)) {
                    all.push_back({Crossing(cell, line), Crossing(cell + 1, line), LanesZ(line),
                                   HalfWidthOf(LanesX(cell)), HalfWidthOf(LanesX(cell + 1))});
                }
            }
        }
        return all;
    }();
    return streets;
}

const std::vector<OpenLot>& OpenLots() {
    static const std::vector<OpenLot> lots = [] {
        std::vector<OpenLot> all{{OpenLot::Use::Garage, GarageLot()}, {OpenLot::Use::Police, PoliceLot()}};
        for (const auto& [column, row] : MetroBlocks)
            all.push_back({OpenLot::Use::Plaza, CornerLot(column, row, PlazaSide)});
        return all;
    }();
    return lots;
}

const Block& BlockAt(int column, int row) {
    // The middle of a cell lies within its block even when the block is wide: (1, 3) finds the
    // park filed under (0, 2). A cell outside the plan matches nothing and throws.
    const Vec3 middle = Crossing(column, row) + BlockPitch / 2;
    for (const Block& block : Blocks()) {
        if (block.Kerb.Contains({middle.x, middle.z})) return block;
    }
    throw Error("There is no such block");
}

Site OnPavement(int column, int row, Compass side, float along) {
    const Rect2 kerb = BlockAt(column, row).Kerb;
    const Vec3 out = Direction(side);
    const Vec3 half = Vec3(kerb.Size.x, 0, kerb.Size.y) * 0.5f - PavementWidth / 2;
    // `along` runs from -1 to 1, corner to corner, clockwise seen from above. Taking half the
    // pavement's width off `half` puts the site in the middle of the pavement, at the corners too.
    return {OnKerb(kerb.Center()) + (out + Cross(axis::Up, out) * along) * half, Yaw(out)};
}

Site Parked(int column, int row, Compass side, float along) {
    const Site pavement = OnPavement(column, row, side, along);
    // From the middle of the pavement out to the middle of the parking lane, with 0.1 metres to
    // spare, then turned to stand along the kerb and set down at road height.
    return {Flat(pavement.At({0, 0, (PavementWidth + ParkingWidth) / 2 + 0.1f})), pavement.Yaw + 90};
}

Site HeroStart() { return {OnKerb(CornerLot(4, 4, PlazaSide).Center() + Vec2(10, -9)), 12}; }
Site ParkLawn() { return {OnKerb(BlockAt(0, 2).Kerb.Center() + Vec2(24, 12)), 250}; }
Site Bandstand() { return {OnKerb(BlockAt(0, 2).Kerb.Center() + Vec2(-32, 30))}; }
Site Beach() { return {{-20, KerbHeight, -ShoreDistance - 8}, 250}; }
Site DockYard() { return {OnKerb(BlockAt(8, 5).Kerb.Center()), 90}; }
Site Garage() { return {OnKerb(GarageLot().Center() - Vec2(0, 5)), 180}; }
Site PoliceStation() { return {OnKerb(PoliceLot().Center() - Vec2(0, 13)), 180}; }
Site ArmyGate() { return {OnPavement(0, 7, Compass::South).Position, 0}; }
// Bays lie 18 metres apart: index 0 is 45 metres west of the middle, index 5 as far east.
Site ArmyBay(int index) { return {OnKerb(BlockAt(0, 7).Kerb.Center() + Vec2(float(index) * 18 - 45, -10)), 180}; }
Site Helipad() { return {OnKerb(BlockAt(0, 7).Kerb.Center() + Vec2(42, -45)), 180}; }

std::vector<Site> MetroStations() {
    std::vector<Site> sites;
    for (const auto& [column, row] : MetroBlocks)
        sites.push_back({OnKerb(CornerLot(column, row, PlazaSide).Center() + Vec2(-6, 4)), 180});
    return sites;
}

std::vector<Rect2> Stairwells() {
    std::vector<Rect2> openings;
    for (const Site& station : MetroStations()) {
        const Vec3 a = station.At({StairwellOpening.Min.x, 0, StairwellOpening.Min.y});
        const Vec3 b = station.At({StairwellOpening.Max().x, 0, StairwellOpening.Max().y});
        // The stations are turned by 180 degrees, which swaps the low and high corners, so they
        // are sorted again to keep the size positive.
        const Vec2 low = glm::min(Vec2(a.x, a.z), Vec2(b.x, b.z));
        openings.push_back({low, glm::max(Vec2(a.x, a.z), Vec2(b.x, b.z)) - low});
    }
    return openings;
}

std::vector<Site> GangTurfs() {
    return {OnPavement(8, 7, Compass::West), OnPavement(1, 0, Compass::North), OnPavement(4, 7, Compass::South),
            OnPavement(7, 4, Compass::West)};
}

std::vector<Site> SpawnPoints() {
    std::vector<Site> sites;
    for (const Block& block : Blocks()) {
        if (block.Kind == District::ArmyBase) continue;
        for (const Compass side : {Compass::North, Compass::East, Compass::South, Compass::West})
            sites.push_back(OnPavement(block.Column, block.Row, side));
    }
    return sites;
}

std::string RoadMapText() {
    MapDraft draft;
    for (const Street& street : Streets()) {
        const bool amongHouses = street.Lanes == 1 && std::max(street.From.x, street.To.x) < Crossing(2, 0).x;
        draft.Join(street.From, street.To, street.Lanes, amongHouses ? HomeZoneSpeed : game::RoadPoint::NoSpeedLimit);
    }
    return draft.Text();
}

std::string SidewalkMapText() {
    constexpr float WidestCrossing = 22;
    MapDraft draft;
    std::vector<Vec3> corners;
    for (const Block& block : Blocks()) {
        for (const Compass side : {Compass::North, Compass::East, Compass::South, Compass::West}) {
            // One corner per side is enough, since the far end of each side is the near corner of
            // the next. The draft merges the two, which closes the ring round the block.
            corners.push_back(OnPavement(block.Column, block.Row, side, -1).Position);
            draft.Join(corners.back(), OnPavement(block.Column, block.Row, side, 1).Position);
        }
    }
    for (std::size_t a = 0; a < corners.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            const Vec3 gap = glm::abs(corners[a] - corners[b]);
            // Joins corners that face each other straight across a street. Diagonal pairs fail the
            // first test and the far corners of a block the second.
            if (std::min(gap.x, gap.z) < 1 && Length(gap) < WidestCrossing) draft.Join(corners[a], corners[b]);
        }
    }
    return draft.Text();
}

}  // namespace city

}  // namespace content
