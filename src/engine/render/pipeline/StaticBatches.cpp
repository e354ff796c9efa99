#include "engine/render/pipeline/StaticBatches.h"

#include "engine/render/Renderer.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/GpuAssets.h"
#include "engine/render/pipeline/Lighting.h"
#include "engine/scene/Node.h"

namespace engine::render {
namespace {

constexpr float CellSize = 80;  ///< Metres. Larger cells mean fewer draw calls but more triangles out of sight.
/// Metres. A piece's triangles are sorted into cubes of this size, which are each sent or left out as a whole.
constexpr float ChunkSize = 16;
/// A triangle counts as facing along an axis when its normal is this close to it. The eye is then allowed to be
/// this much per metre short of its plane, so that a triangle slightly off the axis is never culled wrongly.
constexpr float AxisCosine = 0.99999f;
constexpr float AxisSlack = 0.005f;
constexpr float NearSlack = 0.01f;  ///< Metres.
/// What faces away from the sun by at least this much lies wholly in its own shade.
constexpr float SunlessSlack = 0.01f;

/// The facings are along and against x, y and z, and then the rest: these are their bits.
constexpr unsigned AllFacings = 0x7f;
/// Marks a chunk that lies wholly beyond the shadows, which goes with the sunless whichever way it faces.
constexpr unsigned Unshaded = 0x80;
/// Marks a chunk that lies wholly nearer than the fog.
constexpr unsigned Unfogged = 0x200;
/// Marks a selection of casters among the bits of the facings turned away from the sun.
constexpr unsigned CastersOnly = 0x100;

/// The distance of a point along an axis facing.
float Along(std::size_t facing, Vec3 point) { return facing % 2 ? -point[int(facing / 2)] : point[int(facing / 2)]; }

/// Along which axis a triangle faces, given the cross product of its edges, or 6 for none. A triangle whose corner
/// disagrees about its front counts as none.
std::size_t FacingOf(Vec3 across, Vec3 cornerNormal) {
    const float length = Length(across);
    if (!(length > 0) || Dot(across, cornerNormal) <= 0) return 6;
    const Vec3 normal = across / length;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(normal[axis]) >= AxisCosine) return std::size_t(axis * 2 + (normal[axis] < 0));
    }
    return 6;
}

unsigned SunlessFacings(Vec3 toSun) {
    unsigned sunless = 0;
    for (std::size_t facing = 0; facing < 6; ++facing) {
        if (Along(facing, toSun) < -SunlessSlack) sunless |= 1u << facing;
    }
    return sunless;
}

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

const GpuMesh& StaticBatch::Prepare(const View& view, const Frustum& volume, const Selection& selection) {
    bool changed = !merged;
    if (!merged) MergeVertices();
    const unsigned sunless = SunlessFacings(selection.ToSun) | (selection.Casters ? CastersOnly : 0);
    changed |= std::exchange(sentSunless, sunless) != sunless;
    inRange.resize(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        inRange[index] =
            (!selection.Casters || piece.Source->CastsShadow) && view.IsInRange(*piece.Source, piece.Extent);
    }
    for (Chunk& chunk : chunks) {
        // A software driver shades and sets up every vertex that it is sent, so what is out of sight is left out.
        const bool seen = inRange[chunk.Piece] && view.IsWithinReach(chunk.Extent) && volume.Overlaps(chunk.Extent);
        unsigned wanted = seen ? FacingsWanted(chunk, view, selection, sunless) : 0;
        if (wanted && selection.Shading && !selection.Shading->MayBeShaded(chunk.Extent)) wanted |= Unshaded;
        if (wanted && selection.Fog && !selection.Fog->ReachesFog(chunk.Extent)) wanted |= Unfogged;
        changed |= std::exchange(chunk.Sent, wanted) != wanted;
    }
    if (changed) GatherIndices(sunless);
    return *merged;
}

unsigned StaticBatch::FacingsWanted(const Chunk& chunk, const View& view, const Selection& selection,
                                    unsigned sunless) const {
    if (Look && Look->TwoSided) return AllFacings;
    // What faces away from the sun is culled when seen from it.
    if (selection.Casters) return AllFacings & ~sunless;
    if (view.Orthographic) return AllFacings;
    const Vec3 farthest = glm::max(glm::abs(view.Eye - chunk.Extent.Min), glm::abs(view.Eye - chunk.Extent.Max));
    const float slack = AxisSlack * Length(farthest) + NearSlack;
    unsigned wanted = 1u << AxisFacings;
    for (std::size_t facing = 0; facing < AxisFacings; ++facing) {
        if (Along(facing, view.Eye) > chunk.Nearest[facing] - slack) wanted |= 1u << facing;
    }
    return wanted;
}

void StaticBatch::MergeVertices() {
    constexpr std::uint32_t NotCopied = ~0u;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> copyOf;
    std::vector<std::uint32_t> indices;
    chunks.clear();
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        const Mat4 model = piece.Source->GetNode()->WorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        copyOf.assign(piece.Shape->Vertices.size(), NotCopied);
        indices.clear();
        for (const std::uint32_t original : piece.Shape->Part(piece.Part)) {
            if (copyOf[original] == NotCopied) {
                copyOf[original] = std::uint32_t(vertices.size());
                Vertex& vertex = vertices.emplace_back(piece.Shape->Vertices[original]);
                vertex.Position = model * Vec4(vertex.Position, 1);
                vertex.Normal = glm::normalize(normalMatrix * vertex.Normal);
            }
            indices.push_back(copyOf[original]);
        }
        if (Mirrors(model)) {
            for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
        }
        CutIntoChunks(index, indices, vertices);
    }
    merged = std::make_shared<GpuMesh>();
    merged->SetVertices(vertices);
}

void StaticBatch::CutIntoChunks(std::size_t piece, std::span<const std::uint32_t> indices,
                                std::span<const Vertex> vertices) {
    using Cell = std::tuple<int, int, int>;
    std::map<Cell, std::array<std::vector<std::uint32_t>, Facings>> cells;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = vertices[indices[i]].Position;
        const Vec3 b = vertices[indices[i + 1]].Position;
        const Vec3 c = vertices[indices[i + 2]].Position;
        const Vec3 middle = (a + b + c) / (3 * ChunkSize);
        auto& runs = cells[{FloorToInt(middle.x), FloorToInt(middle.y), FloorToInt(middle.z)}];
        std::vector<std::uint32_t>& run = runs[FacingOf(Cross(b - a, c - a), vertices[indices[i]].Normal)];
        run.insert(run.end(), &indices[i], &indices[i] + 3);
    }
    for (const auto& [cell, runs] : cells) {
        Chunk& chunk = chunks.emplace_back(Chunk{.Piece = piece});
        chunk.Nearest.fill(Infinity);
        for (std::size_t facing = 0; facing < Facings; ++facing) {
            chunk.RunStarts[facing] = chunk.Indices.size();
            chunk.Indices.insert(chunk.Indices.end(), runs[facing].begin(), runs[facing].end());
            for (const std::uint32_t corner : runs[facing]) {
                const Vec3 point = vertices[corner].Position;
                chunk.Extent.Include(point);
                if (facing < AxisFacings) chunk.Nearest[facing] = std::min(chunk.Nearest[facing], Along(facing, point));
            }
        }
        chunk.RunStarts[Facings] = chunk.Indices.size();
    }
}

void StaticBatch::GatherIndices(unsigned sunless) {
    std::array<std::vector<std::uint32_t>, RunKinds> runs;
    for (const Chunk& chunk : chunks) {
        for (std::size_t facing = 0; facing < Facings; ++facing) {
            if ((chunk.Sent >> facing & 1) == 0) continue;
            const bool shade = (chunk.Sent & Unshaded) || (sunless >> facing & 1);
            std::vector<std::uint32_t>& into = runs[(shade ? Sunless : 0u) | (chunk.Sent & Unfogged ? Clear : 0u)];
            into.insert(into.end(), chunk.Indices.begin() + std::ptrdiff_t(chunk.RunStarts[facing]),
                        chunk.Indices.begin() + std::ptrdiff_t(chunk.RunStarts[facing + 1]));
        }
    }
    std::vector<std::uint32_t> indices;
    for (unsigned kind = 0; kind < RunKinds; ++kind) {
        runSizes[kind] = runs[kind].size();
        indices.insert(indices.end(), runs[kind].begin(), runs[kind].end());
    }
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
