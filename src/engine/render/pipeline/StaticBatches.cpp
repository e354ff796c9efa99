#include "engine/render/pipeline/StaticBatches.h"

#include "engine/render/Renderer.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/GpuAssets.h"
#include "engine/scene/Node.h"

namespace engine::render {
namespace {

constexpr float CellSize = 80;  ///< Metres. Larger cells mean fewer draw calls but more triangles out of sight.

}  // namespace

void StaticBatch::Add(const MeshRenderer& renderer, std::size_t part) {
    pieces.push_back({&renderer, renderer.Shape, part, renderer.WorldBounds()});
    Extent.Include(pieces.back().Extent);
    merged.reset();
}

void StaticBatch::Remove(const Renderer& renderer) {
    std::erase_if(pieces, [&](const Piece& piece) { return piece.Source == &renderer; });
    merged.reset();
}

const GpuMesh& StaticBatch::Prepare(const View& view, const Frustum& volume) {
    bool changed = !merged;
    if (!merged) MergeVertices();
    for (Piece& piece : pieces) {
        // A software driver shades and sets up every vertex that it is sent, so what is out of sight is left out.
        const bool inRange = view.IsInRange(*piece.Source, piece.Extent) && view.IsWithinReach(piece.Extent) &&
                             volume.Overlaps(piece.Extent);
        changed |= std::exchange(piece.InRange, inRange) != inRange;
    }
    if (changed) GatherIndices();
    return *merged;
}

void StaticBatch::MergeVertices() {
    constexpr std::uint32_t NotCopied = ~0u;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> copyOf;
    for (Piece& piece : pieces) {
        const Mat4 model = piece.Source->GetNode()->WorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        copyOf.assign(piece.Shape->Vertices.size(), NotCopied);
        piece.Indices.clear();
        for (const std::uint32_t index : piece.Shape->Part(piece.Part)) {
            if (copyOf[index] == NotCopied) {
                copyOf[index] = std::uint32_t(vertices.size());
                Vertex& vertex = vertices.emplace_back(piece.Shape->Vertices[index]);
                vertex.Position = model * Vec4(vertex.Position, 1);
                vertex.Normal = glm::normalize(normalMatrix * vertex.Normal);
            }
            piece.Indices.push_back(copyOf[index]);
        }
        if (!Mirrors(model)) continue;
        for (std::size_t i = 0; i < piece.Indices.size(); i += 3) std::swap(piece.Indices[i], piece.Indices[i + 1]);
    }
    merged = std::make_shared<GpuMesh>();
    merged->SetVertices(vertices);
}

void StaticBatch::GatherIndices() {
    std::vector<std::uint32_t> indices;
    const auto gather = [&](bool casters) {
        for (const Piece& piece : pieces) {
            if (!piece.InRange || piece.Source->CastsShadow != casters) continue;
            indices.insert(indices.end(), piece.Indices.begin(), piece.Indices.end());
        }
        return indices.size();
    };
    casterIndexCount = gather(true);
    indexCount = gather(false);
    merged->SetIndices(indices);
}

void StaticBatches::Add(const MeshRenderer& renderer) {
    const Vec3 cell = renderer.WorldBounds().Center() / CellSize;
    const int layer = renderer.GetNode()->Layer();
    std::vector<Key>& keys = homes[&renderer];
    for (std::size_t part = 0; part < renderer.Shape->PartCount(); ++part) {
        if (renderer.Shape->Part(part).empty()) continue;
        const MaterialPtr material = part < renderer.Materials.size() ? renderer.Materials[part] : nullptr;
        StaticBatch*& batch = byKey[keys.emplace_back(FloorToInt(cell.x), FloorToInt(cell.z), layer, material.get())];
        if (!batch) {
            batch = batches.emplace_back(std::make_unique<StaticBatch>()).get();
            batch->Look = material;
            batch->Layer = layer;
        }
        batch->Add(renderer, part);
    }
    ++revision;
}

void StaticBatches::Remove(const Renderer& renderer) {
    const auto home = homes.extract(&renderer);
    if (!home) return;
    for (const Key& key : home.mapped()) {
        const auto found = byKey.find(key);
        if (found == byKey.end()) continue;
        found->second->Remove(renderer);
        if (!found->second->IsEmpty()) continue;
        std::erase_if(batches, [&](const auto& batch) { return batch.get() == found->second; });
        byKey.erase(found);
    }
    ++revision;
}

}  // namespace engine::render
