/*
 * Gathers meshes, quads, static batches and sky scenery as Call records, then sorts them by tier
 * and distance and sends them to the driver. The adding methods append to `calls`; Draw sorts that
 * list, has SendStreams upload instances and quad corners in the sorted order, and passes the
 * records on to Execute. Quad index ranges and instance offsets are set in SendStreams, so the
 * list must not change between that and the drawing. A null `lighting` turns the same path into a
 * depth pass over shadow casters.
 */
#include "engine/render/pipeline/DrawQueue.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::render {
namespace {

// An opaque look with a tint alpha of 0.5 counts as blended, while a cutout one with the same tint
// does not.
bool IsBlended(const Material& look) {
    return look.Blending == Blend::Alpha || look.Blending == Blend::Additive ||
           (look.Blending == Blend::Opaque && look.Tint.A < 1);
}

/// Shadows are cast by whole triangles, so what has holes or lets light through casts none. A solid thing that only
/// fades for a while, as one in the camera's way, keeps its shadow, so that the shadow does not blink off and on.
bool BlocksLight(const Material& look) { return look.Blending == Blend::Opaque && !look.OnTop; }

/// Handed to the driver together, in a view that is lit.
constexpr std::size_t TrianglesPerPart = 16000;

// A static object, as a Call keeps the address of its look until it is drawn.
const Material& SceneryLook() {
    static const Material look{.Blending = Blend::Alpha, .Lit = false, .Fogged = false, .TwoSided = true};
    return look;
}

}  // namespace

// The view and the lighting are kept by reference and pointer, so both must outlive the queue; the
// volume is computed once, here.
DrawQueue::DrawQueue(Gpu& gpu, const View& view, const Lighting* lighting)
    : gpu(gpu), view(view), volume(view.Volume()), lighting(lighting) {}

DrawQueue::Call DrawQueue::CallFor(const Material& look, const TexturePtr& picture, const Bounds& extent,
                                   bool blended) {
    // What casts a shadow writes its depth into the sun's map, whether or not the eye sees it faded.
    const Tier tier = look.OnTop ? Tier::OnTop : blended && lighting ? Tier::Blended : Tier::Solid;
    // Solids are ranked by their nearest point, the rest by their centre. A box reaching from 4 to
    // 10 metres straight ahead ranks at 4 when solid and at 7 when blended.
    const Vec3 toIt = (tier == Tier::Solid ? extent.ClosestPoint(view.Eye) : extent.Center()) - view.Eye;
    // An orthographic view has parallel lines of sight, so depth along them counts there and not
    // the distance from the eye.
    Call call{tier, view.Orthographic ? Dot(toIt, view.Forward()) : Length(toIt), &look};
    // A depth pass leaves here without picture or shading features, so casters that differ in
    // those alone still use the same program.
    if (!lighting) {
        call.Features = feature::DepthOnly;
        return call;
    }
    if (picture) {
        call.Picture = gpu.Assets.Of(picture);
        call.PictureRepeats = gpu.Assets.Repeats(picture);
        call.Features |= feature::Textured;
    }
    if (look.Blending == Blend::Cutout) call.Features |= feature::Cutout;
    // This and the tests below ask for a feature only where the bounds may need it, so the choice
    // of program follows from where the thing stands as well as from its material.
    if (view.CrossesReach(extent)) call.Features |= feature::CutAtReach;
    if (look.Fogged && lighting->ReachesFog(extent)) call.Features |= feature::Fogged;
    if (!look.Lit) return call;
    if (look.Gloss > 0) call.Features |= feature::Glossy;
    if (lighting->MayBeShaded(extent)) call.Features |= feature::Shadowed;
    if (std::ranges::any_of(lighting->LampReaches, [&](const Bounds& reach) { return reach.Overlaps(extent); })) {
        call.Features |= feature::LampLit;
    }
    return call;
}

// A copy whose own tint is below full alpha is treated as blended even if its material is opaque.
DrawQueue::Call DrawQueue::CallFor(const DrawList::MeshDraw& draw) {
    const Mesh& mesh = **draw.Shape;
    const bool fades = Color::Unpack(draw.Tint).A < 1;
    Call call = CallFor(*draw.Look, draw.Look->Picture, draw.Where.Extent, IsBlended(*draw.Look) || fades);
    call.Buffers = &gpu.Assets.Of(*draw.Shape);
    // The part must be a view into the mesh's own index list, as its offset there is found by
    // subtracting pointers.
    call.FirstIndex = mesh.Part(draw.Part).data() - mesh.Indices.data();
    call.IndexCount = mesh.Part(draw.Part).size();
    call.Mirrored = Mirrors(draw.Model);
    call.Features |= draw.BoneCount > 0 ? feature::Skinned : feature::Instanced;
    return call;
}

void DrawQueue::Add(const DrawList& list) {
    AddMeshes(list);
    // Quads cast no shadows, so a depth pass ends with the meshes.
    if (!lighting) return;
    for (const DrawList::QuadRun& run : list.Runs) {
        if (run.CornerCount == 0) continue;
        Call call = CallFor(*run.Look, *run.Picture, run.Extent, true);
        // Replaces whatever tier the look gave, so that marks on the ground come before everything
        // blended.
        if (run.OnGround) call.Order = Tier::OnGround;
        call.Buffers = &gpu.Quads;
        // The corners are not copied yet, and the index range stays empty until SendStreams fills
        // it.
        call.Quads = std::span(list.Corners).subspan(run.FirstCorner, run.CornerCount);
        calls.push_back(std::move(call));
    }
}

void DrawQueue::AddMeshes(const DrawList& list) {
    // Blended copies go together only at one distance: they are the debris of one emitter.
    using Likeness = std::tuple<const GpuMesh*, std::size_t, const Material*, unsigned, bool, float>;
    // Holds positions in `calls` and not pointers, since the vector may move its elements as it
    // grows.
    std::map<Likeness, std::size_t> callOf;
    for (const DrawList::MeshDraw& draw : list.Meshes) {
        if (lighting ? !draw.Where.Seen : !draw.Where.CastsShadow || !BlocksLight(*draw.Look)) continue;
        Call call = CallFor(draw);
        // Each skinned mesh has bones of its own, so it gets a call to itself and no instances.
        if (draw.BoneCount > 0) {
            call.Bones = std::span(list.Bones).subspan(draw.FirstBone, draw.BoneCount);
            calls.push_back(std::move(call));
            continue;
        }
        const Likeness likeness{call.Buffers,  draw.Part,     call.Look,
                                call.Features, call.Mirrored, call.Order == Tier::Solid ? -Infinity : call.Distance};
        const auto [entry, isNew] = callOf.try_emplace(likeness, calls.size());
        Call& shared = isNew ? calls.emplace_back(call) : calls[entry->second];
        // A shared call is ranked by its nearest copy.
        shared.Distance = std::min(shared.Distance, call.Distance);
        // Transposed, the rows of the model matrix lie one after another, as Execute hands them
        // over as vertex attributes.
        shared.Instances.push_back({glm::transpose(draw.Model), draw.Tint});
    }
}

void DrawQueue::Add(StaticBatch& batch, const View& viewer) {
    const Material& look = batch.Look ? *batch.Look : Defaults::Get().Plain;
    if (!lighting && !BlocksLight(look)) return;
    const Call call = CallFor(look, look.Picture, batch.Extent, IsBlended(look));
    // A glint needs the shadow even where the sun is behind, so glossy batches keep the lookup throughout.
    const bool splitShade = !lighting || (call.Features & feature::Shadowed && look.Gloss == 0);
    const StaticBatch::Selection selection{.Casters = !lighting,
                                           .ToSun = !splitShade ? Vec3(0)
                                                    : lighting  ? Vec3(lighting->Uniforms.ToSun)
                                                                : -view.Forward(),
                                           .Shading = lighting && splitShade ? lighting : nullptr,
                                           .Fog = call.Features & feature::Fogged ? lighting : nullptr};
    const GpuMesh& buffers = batch.Prepare(viewer, volume, selection);
    // The runs lie one behind another in the index buffer, in order of kind. If the first three
    // kinds hold 300, 0 and 120 indices, the third starts at 300 and the fourth at 420.
    std::size_t first = 0;
    for (unsigned kind = 0; kind < StaticBatch::RunKinds; ++kind) {
        const std::size_t count = batch.RunSize(kind);
        if (count == 0) continue;
        Call& run = calls.emplace_back(call);
        // The kind is a set of flags, and each one lets its run do without a feature that the
        // batch as a whole needs.
        if (kind & StaticBatch::Sunless) run.Features &= ~feature::Shadowed;
        if (kind & StaticBatch::Clear) run.Features &= ~feature::Fogged;
        run.Buffers = &buffers;
        run.FirstIndex = first;
        run.IndexCount = count;
        first += count;
    }
}

// Centred on the eye, the scenery turns with `yaw` but comes no nearer as the camera moves.
void DrawQueue::AddSkyScenery(const MeshPtr& scenery, float yaw) {
    calls.push_back({.Order = Tier::SkyScenery,
                     .Distance = 0,
                     .Look = &SceneryLook(),
                     .Features = feature::Instanced | feature::Distant,
                     .Buffers = &gpu.Assets.Of(scenery),
                     .IndexCount = scenery->Indices.size(),
                     .Instances = {{glm::transpose(Compose(view.Eye, FromEuler(0, yaw, 0))), colors::White.Packed()}}});
}

void DrawQueue::Draw(bool withSky) {
    // Negating the distance reverses the order: solids at 3 and 8 metres are drawn as 3, 8 and
    // blended things as 8, 3. Equal keys stay in the order in which they were added.
    std::ranges::stable_sort(calls, {}, [](const Call& call) {
        return std::pair(call.Order, call.Order == Tier::Solid ? call.Distance : -call.Distance);
    });
    SendStreams();
    ViewUniforms uniforms = lighting ? lighting->Uniforms : ViewUniforms{};
    // Flipping y also reverses the winding of triangles, which Execute makes up for.
    uniforms.WorldToClip = Compose({}, {}, {1, upsideDown ? -1 : 1, 1}) * gpu.WorldToClip(view);
    gpu.SetView(uniforms);

    auto next = calls.begin();
    std::size_t unsent = 0;
    // `next` lives outside the lambda, so each use goes on where the last one stopped. That relies
    // on the tiers being sorted.
    const auto drawThrough = [&](Tier last) {
        for (; next != calls.end() && next->Order <= last; ++next) {
            Execute(*next);
            // A software driver fills pixels only once it is told to, so the picture is handed over in parts: its
            // threads fill the first while the next is still being set up.
            unsent += next->IndexCount / 3 * std::max<std::size_t>(next->Instances.size(), 1);
            if (lighting && unsent >= TrianglesPerPart) {
                glFlush();
                unsent = 0;
            }
        }
    };
    drawThrough(Tier::Solid);
    // Sky and scenery all land on depth 0, whatever their shape. The full range must be back
    // before the ground quads and blended things are tested against the solids.
    glDepthRangef(0, 0);
    if (withSky) DrawSky();
    drawThrough(Tier::SkyScenery);
    glDepthRangef(0, 1);
    drawThrough(Tier::OnTop);
    // A sampler left on the unit would override the sampling set on textures that are later bound
    // there.
    glBindSampler(0, 0);
}

/// Quads are laid out in the order of drawing, so that neighbours that look alike become one call.
void DrawQueue::SendStreams() {
    std::vector<Instance> instances;
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    // Distance is left out, as quads already lie in drawing order and may differ in it within one
    // call.
    const auto looks = [](const Call& call) { return std::tie(call.Order, call.Look, call.Picture, call.Features); };
    Call* open = nullptr;
    for (Call& call : calls) {
        call.FirstInstance = instances.size();
        instances.insert(instances.end(), call.Instances.begin(), call.Instances.end());
        if (call.Quads.empty()) {
            // A call without quads ends the run, since joining quads across it would change the
            // order of drawing.
            open = nullptr;
            continue;
        }
        // The first call of a run draws for all of it. Those that join keep an index count of 0,
        // which Execute skips.
        if (!open || looks(*open) != looks(call)) {
            open = &call;
            open->FirstIndex = indices.size();
        }
        // With 4 corners already laid out, the next quad gets the indices 4, 5, 6 and 4, 6, 7. The
        // corners are appended after the loop, as its bounds depend on their count.
        for (std::size_t quad = corners.size(); quad < corners.size() + call.Quads.size(); quad += 4) {
            for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint32_t(quad) + corner);
        }
        corners.insert(corners.end(), call.Quads.begin(), call.Quads.end());
        open->IndexCount = indices.size() - open->FirstIndex;
    }
    if (!instances.empty()) Upload<Instance>(GL_ARRAY_BUFFER, gpu.Instances, instances, GL_STREAM_DRAW);
    if (corners.empty()) return;
    gpu.Quads.SetVertices(corners, GL_STREAM_DRAW);
    gpu.Quads.SetIndices(indices, GL_STREAM_DRAW);
}

void DrawQueue::DrawSky() {
    // With no extent, every pixel of an orthographic view looks straight ahead and gets the same
    // sky.
    const Vec2 half = view.Orthographic ? Vec2(0) : view.HalfExtent;
    const glm::mat3 toDirection(view.Right() * half.x, view.Up() * (upsideDown ? -half.y : half.y), view.Forward());
    const Program& program = gpu.Programs.Sky();
    glUseProgram(program);
    glUniformMatrix3fv(program.Uniform("ClipToDirection"), 1, GL_FALSE, glm::value_ptr(toDirection));
    // Set here because the last call may have left other states, or there may have been no call at
    // all.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    gpu.DrawCoveringTriangle();
}

void DrawQueue::Execute(const Call& call) {
    if (call.IndexCount == 0) return;
    const WorldProgram& program = gpu.Programs.World(call.Features);
    glUseProgram(program);
    if (lighting) SetLook(program, call);
    Switch(GL_BLEND, call.Order != Tier::Solid);
    Switch(GL_DEPTH_TEST, call.Order != Tier::OnTop);
    Switch(GL_CULL_FACE, !call.Look->TwoSided && call.Quads.empty());
    glDepthMask(call.Order == Tier::Solid);
    // A mirrored model and an upside-down picture each reverse the winding. Both together cancel
    // out, so clockwise is the front when neither or both apply.
    glFrontFace(call.Mirrored == upsideDown ? GL_CW : GL_CCW);

    glBindVertexArray(call.Buffers->Array);
    if (!call.Bones.empty()) {
        glUniformMatrix3x4fv(program.Bones, GLsizei(call.Bones.size()), GL_FALSE, glm::value_ptr(call.Bones[0]));
    }
    if (!call.Instances.empty()) {
        // The draw call is given no first instance, so the attributes are pointed anew at this
        // call's share of the common buffer.
        const std::size_t start = call.FirstInstance * sizeof(Instance);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.Instances);
        SetAttribute(attribute::InstanceTint, 4, GL_UNSIGNED_BYTE, sizeof(Instance), start + offsetof(Instance, Tint),
                     true);
        for (GLuint row = 0; row < 3; ++row) {
            SetAttribute(attribute::ModelRows + row, 4, GL_FLOAT, sizeof(Instance), start + row * sizeof(Vec4), true);
        }
    }
    // Skinned meshes and quads have no instances but must still be drawn once.
    gpu.DrawIndexed(call.FirstIndex, call.IndexCount, std::max<std::size_t>(call.Instances.size(), 1));
}

void DrawQueue::SetLook(const WorldProgram& program, const Call& call) const {
    const Material& look = *call.Look;
    glUniform4f(program.Tint, look.Tint.R, look.Tint.G, look.Tint.B, look.Tint.A);
    glUniform3f(program.Emission, look.Emission.R, look.Emission.G, look.Emission.B);
    // The flags reach the shader as 0 or 1; the last is 0 for additive looks.
    glUniform4f(program.Finish, look.Lit, look.Fogged, look.Gloss, look.Blending != Blend::Additive);
    if (!call.Picture) return;
    glUniform4f(program.PictureMapping, look.PictureScale.x, look.PictureScale.y, look.PictureOffset.x,
                look.PictureOffset.y);
    glBindTexture(GL_TEXTURE_2D, call.Picture);
    gpu.ChooseSampling(call.PictureRepeats);
}

}  // namespace engine::render
