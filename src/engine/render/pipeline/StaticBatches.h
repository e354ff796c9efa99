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
/// A software driver shades every vertex it is sent, even those of triangles that it then culls, so each piece keeps
/// its triangles in runs by the axis that they face. A run that the eye sees only from behind is left out, and one
/// turned away from the sun is kept apart, as it needs no look into the shadow map and casts no shadow.
class StaticBatch {
public:
    /// Which triangles a view wants.
    struct Selection {
        /// Only the pieces that cast shadows, and of them only what faces the sun; nothing is culled for the eye.
        bool Casters = false;
        /// Toward the sun, or zero where the sun makes no difference.
        Vec3 ToSun{};
        /// Where shadows may fall, if anywhere: pieces wholly beyond are kept apart with what faces away from the sun.
        const Lighting* Shading = nullptr;
        /// Where the fog begins, if anywhere: pieces wholly nearer are kept apart.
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

    /// Brings the card's copy up to date with the pieces that are in range of the view and inside the volume drawn.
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
        Bounds Extent;
        std::vector<std::uint32_t> Indices{};  ///< Into the merged vertices, by facing.
        std::array<std::size_t, Facings + 1> RunStarts{};
        /// For each axis run, the least distance along its facing of its vertices: the eye sees the run's front only
        /// from further along.
        std::array<float, AxisFacings> Nearest{};
        /// The facings that were last sent, and whether the whole piece was unshaded or clear, or 0 when it was out
        /// of range.
        unsigned Sent = 0;
    };

    void MergeVertices();
    void SortByFacing(Piece& piece, std::span<const Vertex> vertices) const;
    unsigned FacingsWanted(const Piece& piece, const View& view, const Selection& selection, unsigned sunless) const;
    void GatherIndices(unsigned sunless);

    std::vector<Piece> pieces;
    std::shared_ptr<GpuMesh> merged;  ///< Dropped whenever a piece comes or goes.
    std::array<std::size_t, RunKinds> runSizes{};
    unsigned sentSunless = 0;  ///< And whether only casters were sent.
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
