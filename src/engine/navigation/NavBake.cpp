#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/Recast.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "engine/navigation/NavData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr int TileCells = 96;
constexpr float CellHeight = 0.15f;
constexpr int MaxObstacles = 256;

using Bytes = std::vector<std::uint8_t>;

struct Triangle {
    std::array<Vec3, 3> Corners;
    unsigned char Area;
};

void Append(Bytes& bytes, const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

class Baker {
public:
    Baker(std::span<const NavSource> sources, const NavBakeSettings& settings)
        : settings(settings), border(int(std::ceil(settings.AgentRadius / settings.CellSize)) + 3) {
        for (const NavSource& source : sources) {
            for (const Vec3& point : source.Triangles.Points) extent.Include(point);
        }
        if (extent.Min.x > extent.Max.x) extent = {};
        tiles = TileAt(extent.Max) + 1;
        byTile.resize(std::size_t(tiles.x) * tiles.y);
        for (const NavSource& source : sources) Sort(source);
    }

    Bytes Bake() const {
        std::vector<std::vector<Bytes>> layers(byTile.size());
        std::atomic<int> next = 0;
        {
            std::vector<std::jthread> workers;
            for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
                workers.emplace_back([&] {
                    for (int tile; (tile = next++) < std::ssize(layers);) layers[tile] = BakeTile(tile);
                });
            }
        }
        NavHeader header;
        Bytes baked(sizeof header);
        for (const auto& ofTile : layers) {
            for (const Bytes& layer : ofTile) {
                const auto size = static_cast<std::uint32_t>(layer.size());
                Append(baked, &size, sizeof size);
                Append(baked, layer.data(), size);
                ++header.LayerCount;
            }
        }
        header.Params = {{extent.Min.x, extent.Min.y, extent.Min.z},
                         settings.CellSize,
                         CellHeight,
                         TileCells,
                         TileCells,
                         settings.AgentHeight,
                         settings.AgentRadius,
                         settings.MaxStep,
                         1.3f,
                         int(header.LayerCount) + 1,
                         MaxObstacles};
        std::memcpy(baked.data() + offsetof(NavHeader, Params), &header.Params, sizeof header.Params);
        header.Checksum = ChecksumOf(baked);
        std::memcpy(baked.data(), &header, offsetof(NavHeader, Params));
        return baked;
    }

private:
    float TileSize() const { return TileCells * settings.CellSize; }
    glm::ivec2 TileAt(Vec3 point) const {
        return glm::floor(Vec2(point.x - extent.Min.x, point.z - extent.Min.z) / TileSize());
    }

    void Sort(const NavSource& source) {
        const auto& [points, indices] = source.Triangles;
        const Vec3 margin(float(border) * settings.CellSize);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
            const bool walkable = Normalized(Cross(b - a, c - a)).y >= std::cos(settings.MaxSlope * DegToRad);
            const Triangle triangle{{a, b, c}, RecastArea(walkable ? source.Area : NavArea::Blocked)};
            const glm::ivec2 low = glm::max(TileAt(glm::min(a, glm::min(b, c)) - margin), 0);
            const glm::ivec2 high = glm::min(TileAt(glm::max(a, glm::max(b, c)) + margin), tiles - 1);
            for (int z = low.y; z <= high.y; ++z) {
                for (int x = low.x; x <= high.x; ++x) byTile[z * tiles.x + x].push_back(triangle);
            }
        }
    }

    std::vector<Bytes> BakeTile(int index) const {
        const glm::ivec2 tile(index % tiles.x, index / tiles.x);
        const int cells = TileCells + 2 * border;
        const Vec3 low =
            extent.Min + Vec3(tile.x * TileCells - border, 0, tile.y * TileCells - border) * settings.CellSize;
        const Vec3 high = WithY(low + float(cells) * settings.CellSize, extent.Max.y + 1);
        const int headroom = int(std::ceil(settings.AgentHeight / CellHeight));
        const int step = RoundToInt(settings.MaxStep / CellHeight);

        rcContext context(false);
        const std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid(rcAllocHeightfield(),
                                                                                 rcFreeHeightField);
        rcCreateHeightfield(&context, *solid, cells, cells, &low.x, &high.x, settings.CellSize, CellHeight);
        for (const auto& [corners, area] : byTile[index]) {
            rcRasterizeTriangle(&context, &corners[0].x, &corners[1].x, &corners[2].x, area, *solid, step);
        }
        rcFilterLowHangingWalkableObstacles(&context, step, *solid);
        rcFilterLedgeSpans(&context, headroom, step, *solid);
        rcFilterWalkableLowHeightSpans(&context, headroom, *solid);

        const std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> open(
            rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> set(
            rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        std::vector<Bytes> layers;
        if (!rcBuildCompactHeightfield(&context, headroom, step, *solid, *open) ||
            !rcErodeWalkableArea(&context, border - 3, *open) ||
            !rcBuildHeightfieldLayers(&context, *open, border, headroom, *set)) {
            return layers;
        }
        for (int i = 0; i < set->nlayers; ++i) layers.push_back(Pack(set->layers[i], tile, i));
        return layers;
    }

    static Bytes Pack(const rcHeightfieldLayer& layer, glm::ivec2 tile, int level) {
        using Byte = unsigned char;
        using Short = unsigned short;
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof header);  // Its padding is stored too.
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        std::tie(header.tx, header.ty, header.tlayer) = std::tuple(tile.x, tile.y, level);
        std::copy_n(layer.bmin, 3, header.bmin);
        std::copy_n(layer.bmax, 3, header.bmax);
        std::tie(header.hmin, header.hmax) = std::tuple(Short(layer.hmin), Short(layer.hmax));
        std::tie(header.width, header.height) = std::tuple(Byte(layer.width), Byte(layer.height));
        std::tie(header.minx, header.maxx) = std::tuple(Byte(layer.minx), Byte(layer.maxx));
        std::tie(header.miny, header.maxy) = std::tuple(Byte(layer.miny), Byte(layer.maxy));

        RunLengthCompressor compressor;
        Byte* data = nullptr;
        int size = 0;
        dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size);
        Bytes packed(data, data + size);
        dtFree(data);
        return packed;
    }

    NavBakeSettings settings;
    int border;  ///< Cells around a tile that still bear on it.
    Bounds extent = Bounds::Empty();
    glm::ivec2 tiles;
    std::vector<std::vector<Triangle>> byTile;
};

void AddTriangles(TriangleMesh& into, const TriangleMesh& from, const Mat4& placement) {
    const auto first = static_cast<std::uint32_t>(into.Points.size());
    for (const Vec3& point : from.Points) into.Points.emplace_back(placement * Vec4(point, 1));
    for (const std::uint32_t index : from.Indices) into.Indices.push_back(first + index);
}

const TriangleMesh& UnitBox() {
    static const TriangleMesh box{
        {{-.5, -.5, -.5},
         {.5, -.5, -.5},
         {-.5, .5, -.5},
         {.5, .5, -.5},
         {-.5, -.5, .5},
         {.5, -.5, .5},
         {-.5, .5, .5},
         {.5, .5, .5}},
        {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5}};
    return box;
}

}  // namespace

TriangleMesh StaticTriangles(Ref<Node> root) {
    TriangleMesh triangles;
    for (const Ref<Collider>& collider : root->GetAllInChildren<Collider>()) {
        if (!collider->Enabled() || collider->IsTrigger() || collider->Body()) continue;
        const Mat4 toWorld = collider->GetNode()->WorldMatrix();
        if (const auto mesh = collider.As<MeshCollider>()) {
            AddTriangles(triangles, *mesh->Triangles(), toWorld);
        } else if (const auto box = collider.As<BoxCollider>()) {
            AddTriangles(triangles, UnitBox(), toWorld * Compose(box->Center(), {}, box->Size()));
        } else {
            AddTriangles(triangles, UnitBox(),
                         Compose(collider->WorldBounds().Center(), {}, collider->WorldBounds().Size()));
        }
    }
    return triangles;
}

std::vector<std::uint8_t> BakeNavMesh(std::span<const NavSource> sources, const NavBakeSettings& settings) {
    return Baker(sources, settings).Bake();
}

}  // namespace engine
