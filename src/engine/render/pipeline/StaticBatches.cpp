#include "engine/render/pipeline/StaticBatches.h"

#include "engine/render/Renderer.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/GpuAssets.h"
#include "engine/render/pipeline/Lighting.h"
#include "engine/scene/Node.h"

namespace engine::render {
namespace {

constexpr float CellSize = 80;  ///< Metres. Larger cells mean fewer draw calls but more triangles out of sight.
/// A triangle counts as facing along an axis when its normal is this close to it. The eye is then allowed to be
/// this much per metre short of its plane, so that a triangle slightly off the axis is never culled wrongly.
constexpr float AxisCosine = 0.99999f;
constexpr float AxisSlack = 0.005f;
constexpr float NearSlack = 0.01f;  ///< Metres.
/// What faces away from the sun by at least this much lies wholly in its own shade.
constexpr float SunlessSlack = 0.01f;

/// The facings are along and against x, y and z, and then the rest: these are their bits.
constexpr unsigned AllFacings = 0x7f;
/// Marks a piece that lies wholly beyond the shadows, which goes with the sunless whichever way it faces.
constexpr unsigned Unshaded = 0x80;
/// Marks a piece that lies wholly nearer than the fog.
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
    for (Piece& piece : pieces) {
        // A software driver shades and sets up every vertex that it is sent, so what is out of sight is left out.
        const bool inRange = (!selection.Casters || piece.Source->CastsShadow) &&
                             view.IsInRange(*piece.Source, piece.Extent) && view.IsWithinReach(piece.Extent) &&
                             volume.Overlaps(piece.Extent);
        unsigned wanted = inRange ? FacingsWanted(piece, view, selection, sunless) : 0;
        if (wanted && selection.Shading && !selection.Shading->MayBeShaded(piece.Extent)) wanted |= Unshaded;
        if (wanted && selection.Fog && !selection.Fog->ReachesFog(piece.Extent)) wanted |= Unfogged;
        changed |= std::exchange(piece.Sent, wanted) != wanted;
    }
    if (changed) GatherIndices(sunless);
    return *merged;
}

unsigned StaticBatch::FacingsWanted(const Piece& piece, const View& view, const Selection& selection,
                                    unsigned sunless) const {
    if (Look && Look->TwoSided) return AllFacings;
    // What faces away from the sun is culled when seen from it.
    if (selection.Casters) return AllFacings & ~sunless;
    if (view.Orthographic) return AllFacings;
    const Vec3 farthest = glm::max(glm::abs(view.Eye - piece.Extent.Min), glm::abs(view.Eye - piece.Extent.Max));
    const float slack = AxisSlack * Length(farthest) + NearSlack;
    unsigned wanted = 1u << AxisFacings;
    for (std::size_t facing = 0; facing < AxisFacings; ++facing) {
        if (Along(facing, view.Eye) > piece.Nearest[facing] - slack) wanted |= 1u << facing;
    }
    return wanted;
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
        if (Mirrors(model)) {
            for (std::size_t i = 0; i < piece.Indices.size(); i += 3) std::swap(piece.Indices[i], piece.Indices[i + 1]);
        }
        SortByFacing(piece, vertices);
    }
    merged = std::make_shared<GpuMesh>();
    merged->SetVertices(vertices);
}

void StaticBatch::SortByFacing(Piece& piece, std::span<const Vertex> vertices) const {
    std::array<std::vector<std::uint32_t>, Facings> runs;
    piece.Nearest.fill(Infinity);
    for (std::size_t i = 0; i + 2 < piece.Indices.size(); i += 3) {
        const std::uint32_t* corners = &piece.Indices[i];
        const Vec3 first = vertices[corners[0]].Position;
        const std::size_t facing =
            FacingOf(Cross(vertices[corners[1]].Position - first, vertices[corners[2]].Position - first),
                     vertices[corners[0]].Normal);
        runs[facing].insert(runs[facing].end(), corners, corners + 3);
        if (facing == AxisFacings) continue;
        for (int corner = 0; corner < 3; ++corner) {
            piece.Nearest[facing] = std::min(piece.Nearest[facing], Along(facing, vertices[corners[corner]].Position));
        }
    }
    piece.Indices.clear();
    for (std::size_t facing = 0; facing < Facings; ++facing) {
        piece.RunStarts[facing] = piece.Indices.size();
        piece.Indices.insert(piece.Indices.end(), runs[facing].begin(), runs[facing].end());
    }
    piece.RunStarts[Facings] = piece.Indices.size();
}

void StaticBatch::GatherIndices(unsigned sunless) {
    std::array<std::vector<std::uint32_t>, RunKinds> runs;
    for (const Piece& piece : pieces) {
        for (std::size_t facing = 0; facing < Facings; ++facing) {
            if ((piece.Sent >> facing & 1) == 0) continue;
            const bool shade = (piece.Sent & Unshaded) || (sunless >> facing & 1);
            std::vector<std::uint32_t>& into = runs[(shade ? Sunless : 0u) | (piece.Sent & Unfogged ? Clear : 0u)];
            into.insert(into.end(), piece.Indices.begin() + std::ptrdiff_t(piece.RunStarts[facing]),
                        piece.Indices.begin() + std::ptrdiff_t(piece.RunStarts[facing + 1]));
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
