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
constexpr std::uint32_t NoPiece = ~0u;

using Bytes = std::vector<std::uint8_t>;

struct Triangle {
    std::array<Vec3, 3> Corners;
    unsigned char Area;
    std::uint32_t Piece;  ///< Which solid piece of all the sources it bounds, if any.
};

/// Where a solid piece's surface crosses the upright line through a cell's middle: in from below, or out at the top.
struct Crossing {
    int Column;
    std::uint32_t Piece;
    float Height;
    bool Enters;
};

/// Whether a point in the plan lies in a triangle whose corners run anticlockwise there. Of two triangles that share
/// an edge, a point on it lies in just one.
bool InPlan(const std::array<glm::dvec2, 3>& corners, glm::dvec2 point) {
    for (int i = 0; i < 3; ++i) {
        const glm::dvec2 from = corners[i], along = corners[(i + 1) % 3] - from;
        const double side = along.x * (point.y - from.y) - along.y * (point.x - from.x);
        if (side < 0 || (side == 0 && !(along.y > 0 || (along.y == 0 && along.x < 0)))) return false;
    }
    return true;
}

/// The corners of a polygon alone give its heights. Cells of one area that join up become one polygon, so ground
/// that folds, such as a roof over its ridge or a pavement where a bank falls away from it, would be walked on as a
/// flat sheet between the corners, far under the fold. Ground steeper than this takes an area of its own for each
/// way it faces, so that its polygons end where it folds. Gentler slopes, like the ramps at the kerbs, stay with the
/// level ground: their folds are too slight to matter.
constexpr float FoldSlope = 15;  ///< Degrees.
constexpr int FacingWays = 8;

/// Every area from the ground's own up to its last facing way counts as ground where the mesh is used.
unsigned char GroundArea(Vec3 normal) {
    const unsigned char level = RecastArea(NavArea::Ground);
    if (normal.y >= std::cos(FoldSlope * DegToRad)) return level;
    const float heading = std::atan2(normal.x, normal.z) / (2 * Pi) * FacingWays;
    return static_cast<unsigned char>(level + 1 + (RoundToInt(heading) + FacingWays) % FacingWays);
}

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
        std::uint32_t pieces = 0;
        for (const NavSource& source : sources) {
            Sort(source, pieces);
            pieces += static_cast<std::uint32_t>(source.SolidEnds.size());
        }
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

    void Sort(const NavSource& source, std::uint32_t firstPiece) {
        const auto& [points, indices] = source.Triangles;
        const Vec3 margin(float(border) * settings.CellSize);
        std::size_t piece = 0;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 a = points[indices[i]], b = points[indices[i + 1]], c = points[indices[i + 2]];
            const Vec3 normal = Normalized(Cross(b - a, c - a));
            const bool walkable = normal.y >= std::cos(settings.MaxSlope * DegToRad);
            while (piece < source.SolidEnds.size() && source.SolidEnds[piece] <= i) ++piece;
            const std::uint32_t solid = piece < source.SolidEnds.size() ? firstPiece + std::uint32_t(piece) : NoPiece;
            const NavArea area = walkable ? source.Area : NavArea::Blocked;
            const Triangle triangle{{a, b, c}, area == NavArea::Ground ? GroundArea(normal) : RecastArea(area), solid};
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
        for (const auto& [corners, area, piece] : byTile[index]) {
            rcRasterizeTriangle(&context, &corners[0].x, &corners[1].x, &corners[2].x, area, *solid, step);
        }
        FillSolids(context, *solid, byTile[index], step);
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

    /// Rasterising leaves a closed solid hollow, with room inside it over the floor it stands on. This fills each
    /// piece from where a cell's upright line enters it to where that line leaves it. It comes after the surfaces,
    /// so that a filled span keeps the area of its own top, and covers whatever it merges with below that.
    static void FillSolids(rcContext& context, rcHeightfield& field, const std::vector<Triangle>& triangles, int step) {
        std::vector<Crossing> crossings;
        for (const auto& [corners, area, piece] : triangles) {
            if (piece == NoPiece) continue;
            const Vec3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]);
            // An upright face is crossed by no upright line.
            if (std::abs(normal.y) <= 1e-6f * Length(normal)) continue;
            std::array<glm::dvec2, 3> plan;
            for (int i = 0; i < 3; ++i) plan[i] = {corners[i].x, corners[i].z};
            if (normal.y > 0) std::swap(plan[1], plan[2]);  // Anticlockwise seen from above, as `InPlan` wants.
            const Vec3 low = glm::min(corners[0], glm::min(corners[1], corners[2]));
            const Vec3 high = glm::max(corners[0], glm::max(corners[1], corners[2]));
            const auto cellOf = [&](float at, int axis) { return (at - field.bmin[axis]) / field.cs - 0.5f; };
            const int x0 = std::max(0, int(std::ceil(cellOf(low.x, 0)))),
                      x1 = std::min(field.width - 1, int(std::floor(cellOf(high.x, 0))));
            const int z0 = std::max(0, int(std::ceil(cellOf(low.z, 2)))),
                      z1 = std::min(field.height - 1, int(std::floor(cellOf(high.z, 2))));
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    // In floats, as the corners are, so that a middle on a shared edge is found there exactly.
                    const Vec2 middle(field.bmin[0] + (float(x) + 0.5f) * field.cs,
                                      field.bmin[2] + (float(z) + 0.5f) * field.cs);
                    if (!InPlan(plan, middle)) continue;
                    const float height =
                        corners[0].y -
                        (normal.x * (middle.x - corners[0].x) + normal.z * (middle.y - corners[0].z)) / normal.y;
                    crossings.push_back({z * field.width + x, piece, height, normal.y < 0});
                }
            }
        }
        std::ranges::sort(crossings, {},
                          [](const Crossing& at) { return std::tuple(at.Column, at.Piece, at.Height, !at.Enters); });
        int depth = 0;
        float bottom = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const Crossing& at = crossings[i];
            if (i > 0 && (at.Column != crossings[i - 1].Column || at.Piece != crossings[i - 1].Piece)) depth = 0;
            if (at.Enters) {
                if (depth++ == 0) bottom = at.Height;
            } else if (depth > 0 && --depth == 0) {
                AddSolidSpan(context, field, at.Column, bottom, at.Height, step);
            }
        }
    }

    /// Rounded as the rasteriser rounds, so that the span's top meets that of the surface it fills up to.
    static void AddSolidSpan(rcContext& context, rcHeightfield& field, int column, float bottom, float top, int step) {
        const float floor = field.bmin[1], ceiling = field.bmax[1] - field.bmin[1];
        if (top < floor || bottom - floor > ceiling) return;
        const float inverse = 1 / field.ch;
        const int low = std::clamp(int(std::floor(std::max(bottom - floor, 0.0f) * inverse)), 0, RC_SPAN_MAX_HEIGHT);
        const int high =
            std::clamp(int(std::ceil(std::min(top - floor, ceiling) * inverse)), low + 1, RC_SPAN_MAX_HEIGHT);
        rcAddSpan(&context, field, column % field.width, column / field.width, static_cast<unsigned short>(low),
                  static_cast<unsigned short>(high), RC_NULL_AREA, step);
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

NavSource StaticSolids(Ref<Node> root, NavArea area) {
    NavSource source{.Area = area};
    TriangleMesh& triangles = source.Triangles;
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
        source.SolidEnds.push_back(triangles.Indices.size());
    }
    return source;
}

std::vector<std::uint8_t> BakeNavMesh(std::span<const NavSource> sources, const NavBakeSettings& settings) {
    return Baker(sources, settings).Bake();
}

}  // namespace engine
