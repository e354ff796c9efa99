#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <map>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavData.h"

namespace engine {

/// A loaded navigation mesh. Its tiles are only built, and its obstacles only carved, where and when somebody asks.
class NavWorld {
public:
    /// Throws for damaged data.
    explicit NavWorld(std::shared_ptr<const std::vector<std::uint8_t>> baked);

    std::optional<NavPoint> Nearest(Vec3 point, Vec3 reach, NavAreas areas);
    std::optional<NavPath> FindPath(Vec3 from, Vec3 to, NavAreas areas);

private:
    struct AreaFlags : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override;
    };

    struct Carving {
        Ref<NavObstacle> Obstacle;
        dtObstacleRef Hole = 0;
        Vec3 Center{};
        float Heading = 0;
        float Since = 0;
    };

    void Prepare(Bounds region);
    void Carve(Ref<NavObstacle> obstacle);
    void FinishRebuilds();
    /// Builds the tiles at a place of the grid, once.
    void BuildTiles(glm::ivec2 tile);
    dtPolyRef NearestPolygon(Vec3& point, Vec3 reach, const dtQueryFilter& filter) const;
    /// Prepares the ground about a point and moves the point onto it.
    dtPolyRef Snap(Vec3& point, Vec3 reach, const dtQueryFilter& filter);

    std::shared_ptr<const std::vector<std::uint8_t>> baked;
    dtTileCacheAlloc allocator;
    RunLengthCompressor compressor;
    AreaFlags areaFlags;
    dtTileCache cache;
    dtNavMesh mesh;
    dtNavMeshQuery query;
    /// The part of the grid that has baked tiles, and which of its places are built.
    glm::ivec2 lowestTile{0}, highestTile{-1};
    std::vector<bool> builtTiles;
    /// Counts the changes to the polygons, each of which may renumber them.
    unsigned rebuilds = 0;
    std::vector<Carving> carvings;
};

struct NavState {
    struct Loaded {
        std::unique_ptr<NavWorld> World;
        Ref<NavMesh> Provider;
    };

    std::map<int, Loaded> ByAgentType;
    std::vector<Ref<NavObstacle>> Obstacles;

    NavWorld* WorldFor(int agentType) {
        const auto found = ByAgentType.find(agentType);
        return found == ByAgentType.end() ? nullptr : found->second.World.get();
    }
};

}  // namespace engine
