#include "engine/navigation/NavWorld.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int SearchNodes = 4096;
constexpr int LongestPath = 512;
/// Metres by which a path's ends may be off the mesh, and by which it may stray from the box between them.
constexpr Vec3 EndReach{4, 3, 4};
constexpr float Detour = 50;
constexpr float WaterCost = 10;
/// An obstacle is carved anew once it has moved or turned this far, but not more often than this.
constexpr float RecarveDistance = 0.4f;
constexpr float RecarveAngle = 10;
constexpr float RecarveInterval = 0.5f;
constexpr float ObstacleClearance = 0.3f;

dtQueryFilter FilterFor(NavAreas areas) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areas));
    filter.setAreaCost(RecastArea(NavArea::Water), WaterCost);
    return filter;
}

}  // namespace

void NavWorld::AreaFlags::process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) {
    for (int i = 0; i < params->polyCount; ++i) flags[i] = 1 << static_cast<int>(AreaFromRecast(areas[i]));
}

NavWorld::NavWorld(std::shared_ptr<const std::vector<std::uint8_t>> data) : baked(std::move(data)) {
    NavHeader header{.Version = 0};
    if (baked && baked->size() >= sizeof header) std::memcpy(static_cast<void*>(&header), baked->data(), sizeof header);
    if (header.Version != NavHeader::Current || header.Checksum != ChecksumOf(*baked))
        throw Error("The navigation mesh is damaged");

    // Tiles and their polygons share the 22 bits of a reference.
    const dtTileCacheParams& params = header.Params;
    const auto tiles = static_cast<int>(std::bit_ceil(unsigned(params.maxTiles)));
    const float tileSize = float(params.width) * params.cs;
    const dtNavMeshParams meshParams{
        {params.orig[0], params.orig[1], params.orig[2]}, tileSize, tileSize, tiles, std::min((1 << 22) / tiles, 4096)};
    if (dtStatusFailed(cache.init(&params, &allocator, &compressor, &areaFlags) | mesh.init(&meshParams)) ||
        dtStatusFailed(query.init(&mesh, SearchNodes))) {
        throw Error("The navigation mesh is too large");
    }
    for (std::size_t at = sizeof header; at < baked->size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &(*baked)[at], sizeof size);
        // A copy of its own is aligned, which a place in the baked bytes need not be.
        auto* layer = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(layer, &(*baked)[at + sizeof size], size);
        dtCompressedTileRef added = 0;
        if (dtStatusFailed(cache.addTile(layer, int(size), DT_COMPRESSEDTILE_FREE_DATA, &added))) {
            dtFree(layer);
        } else if (const dtCompressedTile* tile = cache.getTileByRef(added)) {
            const glm::ivec2 place{tile->header->tx, tile->header->ty};
            const bool first = lowestTile.x > highestTile.x;
            lowestTile = first ? place : glm::min(lowestTile, place);
            highestTile = first ? place : glm::max(highestTile, place);
        }
        at += sizeof size + size;
    }
    const glm::ivec2 span = glm::max(highestTile - lowestTile + 1, glm::ivec2(0));
    builtTiles.assign(std::size_t(span.x) * std::size_t(span.y), false);
}

void NavWorld::FinishRebuilds() {
    for (bool done = false; !done;) cache.update(0, &mesh, &done);
    ++rebuilds;
}

void NavWorld::BuildTiles(glm::ivec2 tile) {
    // Outside the baked part of the grid there is nothing to build.
    if (glm::any(glm::lessThan(tile, lowestTile)) || glm::any(glm::greaterThan(tile, highestTile))) return;
    const glm::ivec2 at = tile - lowestTile;
    auto built = builtTiles[std::size_t(at.y) * std::size_t(highestTile.x - lowestTile.x + 1) + std::size_t(at.x)];
    if (built) return;
    built = true;
    cache.buildNavMeshTilesAt(tile.x, tile.y, &mesh);
    ++rebuilds;
}

void NavWorld::Carve(Ref<NavObstacle> obstacle) {
    const Node& node = *obstacle->GetNode();
    const Vec3 center = node.PointToWorld(obstacle->Center);
    const float heading = Yaw(node.Forward());
    auto known = std::ranges::find(carvings, obstacle, &Carving::Obstacle);
    if (known == carvings.end()) {
        known = carvings.insert(known, {obstacle});
    } else {
        const bool moved = Distance(center, known->Center) > RecarveDistance ||
                           std::abs(DeltaAngle(heading, known->Heading)) > RecarveAngle;
        if (!moved || Time::Now() - known->Since < RecarveInterval) return;
        cache.removeObstacle(known->Hole);
    }
    *known = {obstacle, 0, center, heading, Time::Now()};
    const Vec3 half = glm::abs(obstacle->Size * node.Scale()) * 0.5f + ObstacleClearance;
    cache.addBoxObstacle(&center.x, &half.x, heading * DegToRad, &known->Hole);
    FinishRebuilds();
}

void NavWorld::Prepare(Bounds region) {
    std::erase_if(carvings, [&](const Carving& carving) {
        if (carving.Obstacle && carving.Obstacle->IsLive()) return false;
        cache.removeObstacle(carving.Hole);
        FinishRebuilds();
        return true;
    });
    for (const Ref<NavObstacle>& obstacle : ProcessState<NavState>().Obstacles) {
        const Bounds reach = Bounds::Around(obstacle->GetNode()->Position(), Vec3(Length(obstacle->Size)));
        if (region.Overlaps(reach)) Carve(obstacle);
    }
    glm::ivec2 low, high;
    mesh.calcTileLoc(&region.Min.x, &low.x, &low.y);
    mesh.calcTileLoc(&region.Max.x, &high.x, &high.y);
    low = glm::max(low, lowestTile);
    high = glm::min(high, highestTile);
    for (int z = low.y; z <= high.y; ++z) {
        for (int x = low.x; x <= high.x; ++x) BuildTiles({x, z});
    }
}

dtPolyRef NavWorld::NearestPolygon(Vec3& point, Vec3 reach, const dtQueryFilter& filter) const {
    dtPolyRef polygon = 0;
    const Vec3 asked = point;
    query.findNearestPoly(&asked.x, &reach.x, &filter, &polygon, &point.x);
    return polygon;
}

dtPolyRef NavWorld::Snap(Vec3& point, Vec3 reach, const dtQueryFilter& filter) {
    if (!IsFinite(point)) return 0;
    reach = glm::min(reach, Vec3(Detour));
    Prepare({point - reach, point + reach});
    const dtPolyRef polygon = NearestPolygon(point, reach, filter);
    return mesh.isValidPolyRef(polygon) ? polygon : 0;
}

std::optional<NavPoint> NavWorld::Nearest(Vec3 point, Vec3 reach, NavAreas areas) {
    unsigned char area = 0;
    if (dtStatusFailed(mesh.getPolyArea(Snap(point, reach, FilterFor(areas)), &area))) return std::nullopt;
    return NavPoint{point, AreaFromRecast(area)};
}

std::optional<NavPath> NavWorld::FindPath(Vec3 from, Vec3 to, NavAreas areas) {
    const dtQueryFilter filter = FilterFor(areas);
    Vec3 start = from, end = to;
    dtPolyRef startPolygon = Snap(start, EndReach, filter);
    if (!startPolygon) return std::nullopt;
    const unsigned snapped = rebuilds;
    dtPolyRef endPolygon = Snap(end, EndReach, filter);
    if (!endPolygon) return std::nullopt;
    Prepare({glm::min(from, to) - Detour, glm::max(from, to) + Detour});
    // A tile built or carved meanwhile may have moved or renumbered the ends' polygons.
    if (rebuilds != snapped) {
        start = from;
        end = to;
        startPolygon = NearestPolygon(start, EndReach, filter);
        endPolygon = NearestPolygon(end, EndReach, filter);
    }
    std::array<dtPolyRef, LongestPath> polygons;
    int count = 0;
    if (dtStatusFailed(query.findPath(startPolygon, endPolygon, &start.x, &end.x, &filter, polygons.data(), &count,
                                      LongestPath)) ||
        count == 0)
        return std::nullopt;

    std::array<Vec3, LongestPath> corners;
    int cornerCount = 0;
    query.findStraightPath(&start.x, &end.x, polygons.data(), count, &corners[0].x, nullptr, nullptr, &cornerCount,
                           LongestPath);
    return NavPath{{corners.begin(), corners.begin() + cornerCount}, polygons[count - 1] == endPolygon};
}

void NavMesh::OnEnable() {
    NavState::Loaded& slot = ProcessState<NavState>().ByAgentType[agentType];
    slot.World.reset();
    slot.Provider = this;
    slot.World = std::make_unique<NavWorld>(baked);
}

void NavMesh::OnDisable() {
    NavState& state = ProcessState<NavState>();
    const auto slot = state.ByAgentType.find(agentType);
    if (slot != state.ByAgentType.end() && slot->second.Provider == this) state.ByAgentType.erase(slot);
}

std::optional<NavPoint> Navigation::Nearest(Vec3 point, float maxDistance, NavAreas areas, int agentType) {
    NavWorld* const world = ProcessState<NavState>().WorldFor(agentType);
    const auto nearest = world ? world->Nearest(point, Vec3(maxDistance), areas) : std::nullopt;
    return nearest && Distance(nearest->Position, point) <= maxDistance ? nearest : std::nullopt;
}

std::optional<NavPath> Navigation::FindPath(Vec3 from, Vec3 to, NavAreas areas, int agentType) {
    NavWorld* const world = ProcessState<NavState>().WorldFor(agentType);
    return world ? world->FindPath(from, to, areas) : std::nullopt;
}

}  // namespace engine
