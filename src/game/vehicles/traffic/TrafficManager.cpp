/*
 * Loads the road and sidewalk graphs, files their points by sector, and answers route and
 * nearest-point queries on them. AwakeDeferred does the set-up in a fixed order: the graphs, then
 * a pedestrian mix for each sector with sidewalks, then the pools, and last the flag that lets
 * OnStep run the slow update. Drivers hold their own from, to and lane, which the route methods
 * advance in place by one link, so the manager keeps no record of who is where. The nearest-point
 * queries look only in the sector of the given position.
 */
#include "game/vehicles/traffic/TrafficManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/controllers/BaseControllerNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/RoadNode.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficSettings.h"
#include "game/world/Gizmos.h"

using namespace engine;

namespace game {

// Start-up and the graphs. Spawning is in TrafficManagerSpawning.cpp.

namespace {

constexpr float TickPeriod = 0.5f;        // Seconds.
constexpr float LinePointUpShift = 0.5f;  // Metres.
constexpr int PooledAhead = 5;
constexpr int PedestriansPooledFirst = 2;
constexpr std::size_t BlendedWeightObjects = 3;

using WeightObjects = std::vector<Ref<CivilianWeightObject>>;

// The target points and the debug lines both take their geometry from here, so a change moves what
// is drawn along with what is driven.
LaneGeometry RoadLanes(float width) { return {width, 2 * width, LinePointUpShift}; }
LaneGeometry SidewalkLanes(float width) { return {width, width, 0}; }

int SectorOf(const Component& placed) { return SectorManager::Instance()->GetSector(placed.GetNode()->Position()); }

/// The mix of the nearest weight objects, ties included.
PrefabDistribution BlendNearest(const WeightObjects& weights, int sector) {
    std::vector<std::pair<PrefabDistribution, float>> parts;
    std::vector<float> distances;
    for (const auto& weight : weights) {
        distances.push_back(SectorManager::Instance()->DistanceInSectors(sector, SectorOf(*weight)));
        parts.emplace_back(weight->Distribution, distances.back());
    }
    std::ranges::sort(distances);
    // The third smallest distance, so with 1, 2, 2, 2 and 5 the cut-off is 2 and four parts stay.
    // With fewer than three weight objects nothing is cut.
    const float cutOff = distances.size() < BlendedWeightObjects ? Infinity : distances[BlendedWeightObjects - 1];
    std::erase_if(parts, [&](const auto& part) { return part.second > cutOff; });
    return PrefabDistribution::AverageDistanceDistribution(parts);
}

/// Templates without repeats.
struct TemplateSet {
    std::vector<Ref<Node>> Templates;

    void Add(Ref<Node> prefab) {
        if (prefab && !Contains(Templates, prefab)) Templates.push_back(prefab);
    }

    void Add(Ref<Component> prefab) {
        if (prefab) Add(prefab->GetNode());
    }

    void AddNpc(Ref<Node> prefab) {
        const auto npc = prefab ? prefab->Get<BaseNPC>() : nullptr;
        if (!npc) return;
        Add(prefab);
        // Controllers are separate templates that an NPC links to, so they need pools of their
        // own.
        for (const auto& link : npc->Controllers) Add(link.Controller);
    }

    void AddDriver(Ref<DummyDriver> driver) {
        if (!driver) return;
        Add(driver);
        Add(driver->DriverModel);
        AddNpc(driver->DriverNPC);
    }

    void AddVehicle(Ref<DrivableVehicle> vehicle) {
        Add(vehicle);
        Add(vehicle->VehicleSpecificPrefab);
        Add(vehicle->VehicleControllerPrefab);
        if (const auto status = vehicle->GetNode()->GetInChildren<VehicleStatus>()) Add(status->DestroyReplace);
    }
};

void DrawLanes(const RoadMap& map, const LaneGeometry& geometry) {
    for (const Ref<RoadPoint>& point : map.Points()) {
        for (const RoadLink& link : point->RoadLinks) {
            // Lanes count from 1, and the point that a link leaves from sets how many there are.
            for (int line = 1; line <= point->LineCount; ++line) {
                const auto [start, end] = geometry.Between(*point, *link.Link, line);
                Graphics::DebugLine(start, end, colors::Blue);
                for (const Vec3 tip : {start, end}) OutlineSphere(tip, geometry.LaneWidth / 2, colors::Blue);
            }
        }
    }
}

}  // namespace

void TrafficManager::Network::Load(const std::string& text, std::string_view name) {
    // An empty text is logged and leaves this network without points; the rest of the start-up
    // still runs, and the queries by sector find nothing.
    if (text.empty()) return Log::Error("Missing {}", name);
    Map = RoadMap::FromJson(text);
    for (const Ref<RoadPoint>& point : Map.Points())
        BySector[SectorManager::Instance()->GetSector(point->Point)].push_back(point);
}

Ref<TrafficManager> TrafficManager::Instance() { return SceneInstance<TrafficManager>::Require("TrafficManager"); }

void TrafficManager::OnCreate() {
    // The first manager to be created stays the instance; a later one does not replace it.
    if (!SceneInstance<TrafficManager>::Get()) SceneInstance<TrafficManager>::Set(this);
}

void TrafficManager::AwakeDeferred() {
    // A second call must not get through: Load appends to the sector lists, so every point would
    // be filed twice.
    if (std::exchange(loadBegun, true)) return;
    roads.Load(SerializedMapForVehicle, "SerializedMapForVehicle");
    sidewalks.Load(SerializedMapForPedestrian, "SerializedMapForPedestrian");
    const auto weights =
        CiviliansWeightPoints ? CiviliansWeightPoints->GetAllInChildren<CivilianWeightObject>() : WeightObjects{};
    InitDistribution(weights);
    PreInitPrefabs(weights);
    SetTransformersMaxCount(TransformersMaxCountOnHighLevel);
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, TickPeriod);
    awaked = true;
}

// Works in two passes. Sectors around a weight object take its mix directly, and only those that
// are on the sidewalk graph. The sidewalk sectors still without a mix then get a blend of the
// nearest objects.
void TrafficManager::InitDistribution(const WeightObjects& weights) {
    for (const auto& weight : weights) {
        for (const auto& chance : weight->Distribution.Chances) {
            if (chance.Prefab && chance.Prefab->Get<BaseNPC>()) {
                PoolManager::Instance()->InitPoolingPrefab(chance.Prefab, PedestriansPooledFirst);
                continue;
            }
            Log::Error("Weight object '{}' contains not suitable prefab = {}", weight->GetNode()->Name(),
                       chance.Prefab ? chance.Prefab->Name() : "None");
        }
        for (const int sector : SectorManager::Instance()->GetAroundSectors(SectorOf(*weight))) {
            if (!sidewalks.BySector.contains(sector)) continue;
            const auto [mix, isNew] = sectorToPedestrianDestribution.try_emplace(sector, weight->Distribution);
            // Averages the mix so far with the next one, so where three objects overlap, the third
            // is paired with the result of the first two.
            if (!isNew) mix->second = PrefabDistribution::AverageDistribution({mix->second, weight->Distribution});
        }
    }
    for (const auto& [sector, points] : sidewalks.BySector) {
        if (sectorToPedestrianDestribution.contains(sector)) continue;
        const PrefabDistribution& mix = sectorToPedestrianDestribution[sector] = BlendNearest(weights, sector);
        if (DebugShowLines) Log::Info("Sector #{}\n{}", sector, mix.GetStatusForLog());
    }
}

// Gathers everything in one set before pooling, since vehicles, drivers and NPCs can share
// templates and each should reach the pool once from here.
void TrafficManager::PreInitPrefabs(const WeightObjects& weights) const {
    TemplateSet all;
    all.Add(TrafficDriverPrefab);
    all.Add(AutopilotPrefab);
    all.Add(TransformerAutopilotPrefab);
    for (const auto& weight : weights) {
        for (const auto& chance : weight->Distribution.Chances) all.AddNpc(chance.Prefab);
    }
    if (VehicleDriversWeight) {
        all.AddDriver(VehicleDriversWeight->DefaultDriver);
        for (const auto& entry : VehicleDriversWeight->VehicleDistributions) {
            for (const auto& chance : entry.Distribution.Chances) {
                if (chance.Prefab) all.AddDriver(chance.Prefab->Get<DummyDriver>());
            }
        }
    }
    for (const auto* list : {&VehiclesPrefab, &CopVehiclesPrefab, &TransformerVehiclesPrefab, &OnlyPlayerVehicles}) {
        for (const auto& vehicle : *list) all.AddVehicle(vehicle);
    }
    for (const Ref<Node>& prefab : all.Templates) PoolManager::Instance()->InitPoolingPrefab(prefab, PooledAhead);
}

void TrafficManager::OnStep() {
    if (awaked) slowUpdateProc.ProceedOnFixedUpdate();
}

void TrafficManager::OnFrame() {
    if (!DebugShowLines) return;
    DrawLanes(roads.Map, RoadLanes(RoadLineSize));
    DrawLanes(sidewalks.Map, SidewalkLanes(SideWalkLineSize));
}

Lane TrafficManager::CalcTargetPoint(Ref<RoadPoint> from, Ref<RoadPoint> to, int line) const {
    return RoadLanes(RoadLineSize).Between(*from, *to, line);
}

Lane TrafficManager::CalcTargetSidewalkPoint(Ref<RoadPoint> from, Ref<RoadPoint> to, int line) const {
    return SidewalkLanes(SideWalkLineSize).Between(*from, *to, line);
}

namespace {

// Takes next by value, because callers pass a copy of from, or a link read through to, and both
// are overwritten here. The lane is kept only past a point with exactly two links where the road
// does not widen: lane 3 of 3 becomes lane 2 when two lanes follow. Otherwise a random lane is
// drawn.
void MoveOn(Ref<RoadPoint>& from, Ref<RoadPoint>& to, int& line, Ref<RoadPoint> next) {
    from = std::exchange(to, next);
    const bool keepsLane = from->RoadLinks.size() == 2 && to->LineCount <= from->LineCount;
    line = keepsLane ? std::min(line, to->LineCount) : Random().Int(1, to->LineCount + 1);
}

}  // namespace

// Avoids turning back unless there is no other way: a point without links, or with a single link
// to from, sends the driver back. A draw that hits from moves on to the next link, so with three
// links and from in the middle, the last is taken for two of the three draws.
void TrafficManager::GetNextRoute(Ref<RoadPoint>& from, Ref<RoadPoint>& to, int& line) {
    const std::vector<RoadLink>& links = to->RoadLinks;
    Ref<RoadPoint> next = from;
    if (!links.empty()) {
        const std::size_t pick = Random().Int(0, int(links.size()));
        next = links[links[pick].Link == from ? (pick + 1) % links.size() : pick].Link;
    }
    MoveOn(from, to, line, next);
}

// Only links that end nearer to the goal than the point just reached are candidates, and never the
// way back. If none qualifies, the route goes on at random, so this can lead away from the goal
// for a while.
void TrafficManager::GetNextRouteToward(Ref<RoadPoint>& from, Ref<RoadPoint>& to, int& line, Vec3 toward) {
    const Vec3 goal = Flat(toward);
    const float away = Distance(Flat(to->Point), goal);
    const auto nearer = [&](const RoadLink& link) {
        return link.Link != from && Distance(Flat(link.Link->Point), goal) < away;
    };
    const auto count = std::ranges::count_if(to->RoadLinks, nearer);
    if (count == 0) return GetNextRoute(from, to, line);
    for (auto pick = Random().Int(0, int(count)); const RoadLink& link : to->RoadLinks) {
        // The countdown runs on nearer links alone, thanks to the short circuit. With candidates
        // at 1 and 3 and a pick of 1, link 1 lowers it to 0 and link 3 is taken.
        if (nearer(link) && pick-- == 0) return MoveOn(from, to, line, link.Link);
    }
}

Ref<RoadPoint> TrafficManager::BestDestinationPoint(Ref<RoadPoint> point) {
    // Any linked point may come up, including the one that the caller came from, which this method
    // is not told.
    return Random().Pick(point->RoadLinks).Link;
}

Ref<RoadPoint> TrafficManager::FindClosestPedestrianPoint(Vec3 position) const {
    const auto sector = sidewalks.BySector.find(SectorManager::Instance()->GetSector(position));
    if (sector == sidewalks.BySector.end()) return {};
    // Compares full distances, height included, unlike FindClosestSidewalk. Load creates a
    // sector's list together with its first point, so there is an element to find.
    return std::ranges::min(sector->second, {},
                            [&](const Ref<RoadPoint>& point) { return LengthSquared(point->Point - position); });
}

// Measures to the links themselves, not to their ends, and returns the link as a pair that starts
// at a point in this sector. Both are null if the sector has no points or its points have no
// links.
std::pair<Ref<RoadPoint>, Ref<RoadPoint>> TrafficManager::FindClosestSidewalk(Vec3 position) const {
    const auto sector = sidewalks.BySector.find(SectorManager::Instance()->GetSector(position));
    if (sector == sidewalks.BySector.end()) return {};
    const Vec3 here = Flat(position);
    std::pair<Ref<RoadPoint>, Ref<RoadPoint>> nearest;
    float nearestAway = Infinity;
    for (const Ref<RoadPoint>& point : sector->second) {
        const Vec3 start = Flat(point->Point);
        for (const RoadLink& link : point->RoadLinks) {
            const Vec3 along = Flat(link.Link->Point) - start;
            const float length = LengthSquared(along);
            // The share of the link at which the nearest spot lies, held between its ends. For a
            // link from (0, 0) to (10, 0) and a position of (4, 3) it is 40 / 100 = 0.4, which
            // leaves a squared distance of 9. A link of no length counts as its start, which
            // avoids dividing by zero.
            const float share = length > 0 ? Clamp(Dot(here - start, along) / length, 0, 1) : 0;
            const float away = LengthSquared(start + along * share - here);
            if (away >= nearestAway) continue;
            nearestAway = away;
            nearest = {point, link.Link};
        }
    }
    return nearest;
}

void TrafficManager::ProblemFixer() {
    for (const Ref<RoadNode>& node : GetNode()->GetAllInChildren<RoadNode>()) {
        // Appends without clearing, so each call adds the links once more. The traffic light
        // generator counts these entries to tell crossings from bends.
        for (const Ref<RoadNode>& linked : node->Links) node->NodeLinks.push_back({linked});
    }
}

}  // namespace game
