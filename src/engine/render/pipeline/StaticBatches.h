#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Geometry.h"

namespace engine::render {

class GpuMesh;
struct View;

/// The static meshes of one neighbourhood, layer and material, as a single mesh in world space.
class StaticBatch {
public:
    MaterialPtr Look;  ///< Empty for the plain material.
    int Layer = 0;
    Bounds Extent = Bounds::Empty();

    void Add(const MeshRenderer& renderer, std::size_t part);
    void Remove(const Renderer& renderer);
    bool IsEmpty() const { return pieces.empty(); }

    /// Brings the card's copy up to date with the pieces that are in range of the view and inside the volume drawn.
    /// Shadow casters come first.
    const GpuMesh& Prepare(const View& view, const Frustum& volume);
    std::size_t IndexCount() const { return indexCount; }
    std::size_t CasterIndexCount() const { return casterIndexCount; }

private:
    struct Piece {
        const MeshRenderer* Source;
        MeshPtr Shape;
        std::size_t Part;
        Bounds Extent;
        std::vector<std::uint32_t> Indices{};  ///< Into the merged vertices.
        bool InRange = false;
    };

    void MergeVertices();
    void GatherIndices();

    std::vector<Piece> pieces;
    std::shared_ptr<GpuMesh> merged;  ///< Dropped whenever a piece comes or goes.
    std::size_t indexCount = 0;
    std::size_t casterIndexCount = 0;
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
