#pragma once

#include <array>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Geometry.h"

namespace engine {
struct Vertex;
}

namespace engine::render {

class GpuMesh;
struct Lighting;
struct View;

/// The static meshes of one neighbourhood, layer and material, as a single mesh in world space.
///
/// A software driver shades every vertex it is sent, and pays for each pixel by what its shader may do there. So the
/// triangles of each piece are cut into chunks by place, and each chunk keeps its triangles in runs by the axis that
/// they face. What the eye sees only from behind is left out; what lies in the sun's shade either way, or wholly beyond
/// the shadows, is kept apart from the rest, as it needs no look into the shadow map; and so is what lies wholly
/// nearer than the fog.
class StaticBatch {
public:
    /// Which triangles a view wants.
    struct Selection {
        /// Only the pieces that cast shadows, and of them only what faces the sun; nothing is culled for the eye.
        bool Casters = false;
        /// Toward the sun, or zero where the sun makes no difference.
        Vec3 ToSun{};
        /// Where shadows may fall, if anywhere: chunks wholly beyond go with what faces away from the sun.
        const Lighting* Shading = nullptr;
        /// Where the fog begins, if anywhere: chunks wholly nearer are kept apart.
        const Lighting* Fog = nullptr;
    };

    /// The triangles are sent in runs of four kinds, by what they can do without.
    enum RunKind : unsigned {
        Sunless = 1,  ///< In the sun's shade either way, so that they need no look into the shadow map.
        Clear = 2,    ///< Nearer than the fog.
    };
    static constexpr unsigned RunKinds = 4;

    MaterialPtr Look;  ///< Empty for the plain material.
    int Layer = 0;
    Bounds Extent = Bounds::Empty();

    void Add(const MeshRenderer& renderer, std::size_t part);
    void Remove(const Renderer& renderer);
    bool IsEmpty() const { return pieces.empty(); }

    /// Brings the card's copy up to date with the pieces that are in range of the view, and of them with the chunks
    /// inside the volume drawn.
    const GpuMesh& Prepare(const View& view, const Frustum& volume, const Selection& selection);
    /// The indices of each kind of run follow those of the kinds before it.
    std::size_t RunSize(unsigned kind) const { return runSizes[kind]; }

private:
    /// Six runs along and against x, y and z, and the rest.
    static constexpr std::size_t Facings = 7;
    static constexpr std::size_t AxisFacings = Facings - 1;

    struct Piece {
        const MeshRenderer* Source;
        MeshPtr Shape;
        std::size_t Part;
        Bounds Extent;  ///< Which the distances at which it shows are measured to, the same for all of its chunks.
    };

    struct Chunk {
        std::size_t Piece;
        Bounds Extent = Bounds::Empty();
        std::vector<std::uint32_t> Indices{};  ///< Into the merged vertices, by facing.
        std::array<std::size_t, Facings + 1> RunStarts{};
        /// For each axis run, the least distance along its facing of its vertices: the eye sees the run's front only
        /// from further along.
        std::array<float, AxisFacings> Nearest{};
        /// The facings that were last sent, and whether the whole chunk was unshaded or clear, or 0 when it was not
        /// sent.
        unsigned Sent = 0;
    };

    void MergeVertices();
    void CutIntoChunks(std::size_t piece, std::span<const std::uint32_t> indices, std::span<const Vertex> vertices);
    unsigned FacingsWanted(const Chunk& chunk, const View& view, const Selection& selection, unsigned sunless) const;
    void GatherIndices(unsigned sunless);

    std::vector<Piece> pieces;
    std::vector<Chunk> chunks;
    std::shared_ptr<GpuMesh> merged;  ///< Dropped whenever a piece comes or goes.
    std::array<std::size_t, RunKinds> runSizes{};
    unsigned sentSunless = 0;  ///< And whether only casters were sent.
    std::vector<bool> inRange;
};

/// Sorts static meshes into batches.
class StaticBatches {
public:
    void Add(const MeshRenderer& renderer);
    void Remove(const Renderer& renderer);
    bool Holds(const Renderer& renderer) const { return homes.contains(&renderer); }

    const std::vector<std::unique_ptr<StaticBatch>>& All() const { return batches; }
    /// Grows with each change.
    unsigned Revision() const { return revision; }

private:
    using Key = std::tuple<int, int, int, const Material*>;  ///< Cell along x and z, layer, material.

    std::vector<std::unique_ptr<StaticBatch>> batches;
    std::map<Key, StaticBatch*> byKey;
    std::unordered_map<const Renderer*, std::vector<Key>> homes;
    unsigned revision = 0;
};

}  // namespace engine::render
