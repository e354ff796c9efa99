#include "content/city/StreetLife.h"

#include "content/city/Workshop.h"
#include "content/people/People.h"
#include "content/scenes/PlayScene.h"
#include "content/vehicles/Vehicles.h"
#include "engine/scene/Node.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/traffic/NearbyRespawners.h"

using namespace engine;

namespace content {

namespace city {
namespace {

constexpr Compass AllSides[] = {Compass::North, Compass::East, Compass::South, Compass::West};
constexpr float GroupDepth = -1.45f;  ///< Metres from the middle of the pavement toward the houses.
constexpr float ParkedAlong = 0.35f;  ///< Of the way from the middle of a block's side to its corner.
constexpr float KeptClear = 14;       ///< Metres around the places where a vehicle stands already.
/// Along an avenue's pavement, clear of the others standing about and of the bench or hydrant.
constexpr float AvenueGroupAlong = -0.3f;
/// Metres to the right of one who faces the street. Two who talk stand just out of reach of what each feels in
/// front of him, so that neither keeps sensing the other.
constexpr float TalkingApart = 1.4f;
constexpr float WaitingBeside = 2;  ///< Of the middle of those two, for a third who waits for them.

bool IsBusy(const Block& block) { return block.Kind == District::Downtown || block.Kind == District::Shops; }

/// The number of lanes each way of the street whose carriageway holds a point, or 0 off the streets.
int LanesAt(Vec3 point) {
    for (const Street& street : Streets()) {
        const Vec3 margin(street.HalfWidth(), 0, street.HalfWidth());
        const Vec3 low = glm::min(street.From, street.To) - margin, high = glm::max(street.From, street.To) + margin;
        if (point.x >= low.x && point.x <= high.x && point.z >= low.z && point.z <= high.z) return street.Lanes;
    }
    return 0;
}

/// Whether that side of a block runs along one of the avenues, the widest and busiest streets.
bool OnAvenue(const Block& block, int side) {
    return LanesAt(Parked(block.Column, block.Row, AllSides[side]).Position) > 1;
}

/// Half the sides of each block have a parked car, and one side people standing about; neighbours take turns, so
/// that each street has some of either.
bool HasCar(const Block& block, int side) { return (block.Column + block.Row + side) % 2 == 1; }
bool HasPeople(const Block& block, int side) { return side == (block.Column + block.Row) % 4; }
/// Some are two talking; on other blocks the second waits across the block instead.
bool IsPair(const Block& block) { return (block.Column + 2 * block.Row) % 3 == 0; }

/// Whoever stands about at the nearest turf, now and then: those who are sure to answer a punch with one.
int GangOf(const Block& block, int group) {
    if (block.Kind != District::Downtown || group % 3 != 0) return -1;
    const std::vector<Site> turfs = GangTurfs();
    const Vec2 middle = block.Kerb.Center();
    const auto away = [&](const Site& turf) { return Distance(Vec2(turf.Position.x, turf.Position.z), middle); };
    return int(std::ranges::min_element(turfs, {}, away) - turfs.begin());
}

/// Two facing each other on the house side of the pavement.
void AddTalking(std::vector<Loiterer>& into, const Site& pavement, int gang = -1) {
    for (const float side : {-0.5f, 0.5f}) {
        const Vec3 place = pavement.At({side * TalkingApart, 0, GroupDepth});
        into.push_back({{place, Yaw(pavement.At({0, 0, GroupDepth}) - place)}, gang});
    }
}

}  // namespace

std::vector<Loiterer> Loiterers() {
    std::vector<Loiterer> all;
    int group = 0;
    for (const Block& block : Blocks()) {
        if (!IsBusy(block)) continue;
        for (int side = 0; side < 4; ++side) {
            if (!HasPeople(block, side)) continue;
            const int gang = GangOf(block, group++);
            const auto waiting = [&](int on) {  // Facing the street, as if waiting for somebody.
                const float along = (block.Column + on) % 2 ? 0.55f : -0.45f;
                const Site pavement = OnPavement(block.Column, block.Row, AllSides[on], along);
                all.push_back({{pavement.At({0, 0, GroupDepth}), pavement.Yaw}, gang});
            };
            if (!IsPair(block)) {
                waiting(side);
                waiting((side + 2) % 4);
                continue;
            }
            AddTalking(all, OnPavement(block.Column, block.Row, AllSides[side], 0.1f), gang);
        }
    }
    // The avenues are the busiest: two more stand talking along every block's side of them, on every other row with a
    // third who waits for them, always the same people, so that they draw no chances. Most of them are far from the
    // viewer and hold still, which costs little.
    int townsman = 0;
    for (const Block& block : Blocks()) {
        if (!IsBusy(block)) continue;
        for (int side = 0; side < 4; ++side) {
            if (!OnAvenue(block, side)) continue;
            const Site pavement = OnPavement(block.Column, block.Row, AllSides[side], AvenueGroupAlong);
            const std::size_t first = all.size();
            AddTalking(all, pavement);
            if (block.Row % 2 == 0) all.push_back({{pavement.At({WaitingBeside, 0, GroupDepth}), pavement.Yaw}});
            for (std::size_t i = first; i < all.size(); ++i) all[i].Townsman = townsman++;
        }
    }
    return all;
}

std::vector<Site> ParkingSpots() {
    // The vehicles that stand at the kerb already, and the forecourts of the garage and the police station.
    std::vector<std::pair<Vec3, float>> kept{{Parked(4, 4, Compass::East, 0.3f).Position, KeptClear},
                                             {Parked(2, 3, Compass::South).Position, KeptClear}};
    for (const OpenLot& lot : OpenLots()) {
        if (lot.Purpose != OpenLot::Use::Plaza) kept.push_back({At(lot.Area.Center()), Length(lot.Area.Size) / 2 + 8});
    }
    // A car that starts at a crossing of the avenues may take its outer lane into a narrower street, up to that
    // street's next road point, and so along the kerb. Along the avenues the outer lane keeps clear of it.
    std::vector<Vec3> avenueCrossings;
    for (const Street& street : Streets()) {
        if (street.Lanes > 1) avenueCrossings.insert(avenueCrossings.end(), {street.From, street.To});
    }
    const auto offTheOuterLanes = [&](const Site& spot) {
        return LanesAt(spot.Position) > 1 || std::ranges::none_of(avenueCrossings, [&](Vec3 crossing) {
                   return Distance(Flat(crossing), Flat(spot.Position)) < BlockPitch / 2;
               });
    };
    std::vector<Site> spots;
    for (const Block& block : Blocks()) {
        if (!IsBusy(block)) continue;
        for (int side = 0; side < 4; ++side) {
            if (!HasCar(block, side)) continue;
            const float along = (block.Row + side) % 2 ? ParkedAlong : -ParkedAlong;
            Site spot = Parked(block.Column, block.Row, AllSides[side], along);
            if (!offTheOuterLanes(spot)) spot = Parked(block.Column, block.Row, AllSides[side], -along);
            const bool clear = offTheOuterLanes(spot) && std::ranges::none_of(kept, [&](const auto& keep) {
                                   return Distance(Flat(keep.first), Flat(spot.Position)) < keep.second;
                               });
            if (clear) spots.push_back(spot);
        }
    }
    return spots;
}

}  // namespace city

namespace {

using enum game::VehicleList;
constexpr game::VehicleList Parkable[] = {Taxi,    Hatchback, Sedan,  Wagon,   Coupe, Muscle,
                                          Vintage, Offroader, Pickup, Minivan, Van,   Limousine};

game::PrefabDistribution Townsfolk() {
    game::PrefabDistribution choice;
    for (const Person& person : PeopleOf(game::Faction::Civilian)) choice.Chances.push_back({NpcTemplate(person), 1});
    return choice;
}

Ref<Node> AddSpot(Ref<Node> parent, const std::string& name, const city::Site& site) {
    const Ref<Node> spot = parent->AddChild(name);
    spot->SetPose(site.At({0, 0.05f, 0}), site.Rotation());
    spot->SetActive(false);  // Until the viewer comes near.
    return spot;
}

void AddLoiterers(Ref<Node> parent) {
    const game::PrefabDistribution townsfolk = Townsfolk();
    int index = 0;
    for (const city::Loiterer& loiterer : city::Loiterers()) {
        const auto spot = AddSpot(parent, "Loiterer", loiterer.Place)->Add<game::ControlableObjectRespawner>();
        spot->ObjectType = game::RespawnedObjectType::Entity;
        if (loiterer.Townsman >= 0) {
            spot->ObjectPrefab = townsfolk.Chances[std::size_t(loiterer.Townsman) % townsfolk.Chances.size()].Prefab;
        } else if (loiterer.Gang < 0) {
            spot->Distribution = townsfolk;
        } else {
            const auto members = PeopleOf(Gangs[loiterer.Gang]);
            spot->ObjectPrefab = NpcTemplate(members[std::size_t(index) % members.size()]);
        }
        ++index;
    }
}

void AddParkedCars(Ref<Node> parent) {
    int index = 0;
    for (const city::Site& site : city::ParkingSpots()) {
        const auto spot = AddSpot(parent, "ParkedCar", site)->Add<game::ControlableObjectRespawner>();
        // One model for each spot, the same in every run, and neighbours unlike.
        spot->ObjectPrefab = VehicleTemplate(Parkable[std::size_t(index++ * 5) % std::size(Parkable)])->GetNode();
        spot->ObjectType = game::RespawnedObjectType::None;
    }
}

}  // namespace

void AddStreetLife(const PlayScene& scene) {
    const Ref<Node> root = scene.World->AddChild("Street Life");
    root->Add<game::NearbyRespawners>();
    AddLoiterers(root->AddChild("Loiterers"));
    AddParkedCars(root->AddChild("Parked Cars"));
}

}  // namespace content
