/*
 * Turns scene components into requests that a `DrawList` collects for one view. A renderer is on
 * the stage while it is enabled; `WorldBounds` says where it is, and `Submit` appends its mesh
 * parts, posed skin or quads. The list keeps the addresses of shapes, materials and pictures, so
 * `Submit` passes ones that outlive the call. Skinned meshes remember between calls which nodes
 * their bones follow and whether they were last seen far.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Text.h"
#include "engine/render/Font.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/render/pipeline/Stage.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr Typeface WorldTypeface = Typeface::Bold;
constexpr int WorldTextPixels = 48;

Bounds PointAt(const Node& node) { return {node.Position(), node.Position()}; }

// A picture that follows the camera may turn any way, so its diagonal serves for all three axes: 3
// by 4 m gives 5 m.
Bounds FlatBounds(const Node& node, Vec2 size, bool facesCamera) {
    if (facesCamera) return Bounds::Around(node.Position(), Vec3(Length(size * Vec2(node.Scale()))));
    return Bounds::Around({}, {size, 0}).Transformed(node.WorldMatrix());
}

Mat4 FlatMatrix(const Node& node, const render::View& view, bool facesCamera) {
    return Compose(node.DrawnPosition(), facesCamera ? view.Rotation : node.Rotation(), node.Scale());
}

struct PlacedGlyph {
    const Glyph* Shape;
    Vec2 Pen;
};

/// Centred lines of text, in pixels around the origin.
struct TextLayout {
    std::vector<PlacedGlyph> Glyphs;
    Vec2 Size{};
    float LinePixels = Font::LineHeight(WorldTypeface) * WorldTextPixels;

    explicit TextLayout(std::string_view text) {
        Size.y = float(std::ranges::count(text, '\n') + 1) * LinePixels;
        Vec2 pen(0, Size.y / 2 - Font::Ascent(WorldTypeface) * WorldTextPixels);
        std::size_t lineStart = 0;
        // The added newline closes the last line like the others. Empty text is therefore one line
        // high and has no width.
        for (const char32_t character : DecodeUtf8(text) + U'\n') {
            if (character != U'\n') {
                Glyphs.push_back({&Font::GlyphOf(WorldTypeface, character, WorldTextPixels), pen});
                pen.x += Glyphs.back().Shape->Advance;
                continue;
            }
            // A line is centred once its width is known: advances of 10, 20 and 30 put the pens at
            // 0, 10 and 30, and half of 60 moves them to -30, -20 and 0. `lineStart` carries on,
            // so no glyph moves twice.
            for (; lineStart < Glyphs.size(); ++lineStart) Glyphs[lineStart].Pen.x -= pen.x / 2;
            Size.x = std::max(Size.x, pen.x);
            pen = {0, pen.y - LinePixels};
        }
    }
};

}  // namespace

// Unmerging comes first, as the caller may change the material through the reference.
Material& Renderer::OwnMaterial(std::size_t index) {
    render::Stage::Get().Unmerge(*this);
    if (index >= Materials.size()) Materials.resize(index + 1);
    MaterialPtr& material = Materials[index];
    // A count of 0 is a missing material, and above 1 a shared one; both get a fresh copy.
    if (material.use_count() != 1) {
        const auto& defaults = render::Defaults::Get();
        material = Share(material ? *material : dynamic_cast<MeshRenderer*>(this) ? defaults.Plain : defaults.Unlit);
    }
    return *material;
}

void Renderer::SetMaterial(std::size_t index, MaterialPtr material) {
    render::Stage::Get().Unmerge(*this);
    if (index >= Materials.size()) Materials.resize(index + 1);
    Materials[index] = std::move(material);
}

void Renderer::OnEnable() { render::Stage::Get().Add(*this); }
void Renderer::OnDisable() { render::Stage::Get().Remove(*this); }
void Renderer::OnTreeChanged() { render::Stage::Get().Unmerge(*this); }

MeshRenderer::MeshRenderer(MeshPtr shape, MaterialPtr material) : Shape(std::move(shape)) {
    if (material) Materials.push_back(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    return Shape ? Shape->Extent.Transformed(GetNode()->WorldMatrix()) : PointAt(*GetNode());
}

void MeshRenderer::Submit(render::DrawList& list) const {
    if (Shape) list.AddMesh(Shape, Materials, render::DrawnMatrix(*GetNode()));
}

// Binding early catches the bones before they are moved out of the skeleton, where a lookup by
// name would miss them.
void SkinnedRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    if (Shape) Bones();
}

// Needs a `Shape`. Names are looked up again only when the mesh or the skeleton is another one, so
// a bone added to the same skeleton later stays unbound until then.
const std::vector<Ref<Node>>& SkinnedRenderer::Bones() const {
    if (boundShape == Shape && boundSkeleton == Skeleton) return bones;
    if (boundSkeleton != Skeleton) bones.clear();

    const Ref<Node> root = Skeleton ? Skeleton : GetNode();
    std::vector<Ref<Node>> found;
    for (const MeshBone& wanted : Shape->Bones) {
        // A bone of the previous mesh may since have been moved out of the skeleton.
        const auto known = std::ranges::find_if(bones, [&](auto& bone) { return bone && bone->Name() == wanted.Name; });
        found.push_back(known != bones.end()          ? *known
                        : root->Name() == wanted.Name ? root
                                                      : root->FindDescendant(wanted.Name));
    }
    boundShape = Shape;
    boundSkeleton = Skeleton;
    // Tells `FarBones` that its copies of these nodes are out of date.
    ++bindings;
    return bones = std::move(found);
}

Bounds SkinnedRenderer::WorldBounds() const {
    if (!Shape || Shape->Skin.empty()) return MeshRenderer::WorldBounds();
    Bounds bounds = Bounds::Empty();
    // Both shapes, as either may be drawn: the far one casts the shadow of the near.
    const auto include = [&](const Mesh& shape, const std::vector<Ref<Node>>& nodes) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const float reach = shape.Bones[i].Reach;
            if (reach == 0) continue;
            const Node* bone = nodes[i].Get();
            // `AddPose` leaves a missing bone's vertices at this node, so the unposed bounds stand
            // in for it.
            bounds.Include(bone ? Bounds::Around(bone->Position(), glm::abs(bone->Scale()) * (2 * reach))
                                : MeshRenderer::WorldBounds());
        }
    };
    include(*Shape, Bones());
    if (FarShape && !FarShape->Skin.empty()) include(*FarShape, FarBones());
    return bounds;
}

const std::vector<Ref<Node>>& SkinnedRenderer::FarBones() const {
    // Has to run before the comparison, as it may rebind and raise `bindings`.
    const auto& near = Bones();
    if (farBoundShape == FarShape && farBoundAt == bindings) return farBones;
    farBones.clear();
    for (const MeshBone& wanted : FarShape->Bones) {
        // Nodes come from the near list, at the index of the name in `Shape`, so both shapes
        // follow the same nodes even after these have moved.
        const auto same = std::ranges::find(Shape->Bones, wanted.Name, &MeshBone::Name);
        farBones.push_back(same == Shape->Bones.end() ? Ref<Node>() : near[same - Shape->Bones.begin()]);
    }
    farBoundShape = FarShape;
    farBoundAt = bindings;
    return farBones;
}

// `nodes` must match the bones of `shape` in number and order. Every matrix starts as this node's
// own, which a missing bone or one without reach keeps.
void SkinnedRenderer::AddPose(render::DrawList& list, const MeshPtr& shape, const std::vector<Ref<Node>>& nodes) const {
    std::vector<Mat4> matrices(nodes.size(), render::DrawnMatrix(*GetNode()));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const MeshBone& bone = shape->Bones[i];
        if (nodes[i] && bone.Reach > 0) matrices[i] = render::DrawnMatrix(*nodes[i]) * bone.InverseBind;
    }
    list.AddSkinned(shape, Materials, matrices);
}

bool SkinnedRenderer::IsFar(const render::DrawList& list) const {
    const render::View& viewer = list.Viewer;
    const float distance = viewer.DetailDistance(list.Current.Extent);
    // Only a picture on the screen keeps its choice; a view of another kind must not unsettle it.
    if (viewer.PixelsHigh <= 0 || viewer.Orthographic) return distance >= FarFrom;
    // With `FarFrom` at 20 it turns far at 20 m and back only below 18 m; in between, the last
    // choice stands.
    seenFar = distance >= (seenFar ? FarFrom * (1 - FarMargin) : FarFrom);
    return seenFar;
}

void SkinnedRenderer::Submit(render::DrawList& list) const {
    if (!Shape || Shape->Skin.empty()) return MeshRenderer::Submit(list);
    const bool hasFar = FarShape && !FarShape->Skin.empty();
    if (hasFar && IsFar(list)) return AddPose(list, FarShape, FarBones());
    if (!hasFar || !FarShapeCasts || !list.Current.CastsShadow) return AddPose(list, Shape, Bones());
    // Seen as it is, and casting in its far shape.
    const render::DrawList::Sighting sighting = list.Current;
    // Each draw copies `Current`, so changing it between the two poses gives them different roles.
    // It is restored at the end.
    list.Current.CastsShadow = false;
    if (sighting.Seen) AddPose(list, Shape, Bones());
    list.Current = {sighting.Extent, false, true};
    AddPose(list, FarShape, FarBones());
    list.Current = sighting;
}

Bounds SpriteRenderer::WorldBounds() const { return FlatBounds(*GetNode(), Size, FacesCamera); }

void SpriteRenderer::Submit(render::DrawList& list) const {
    if (!Picture) return;
    const Mat4 pose = FlatMatrix(*GetNode(), list.Viewer, FacesCamera);
    list.BeginQuads(Materials, &Picture->Picture);
    // The pose's first two columns carry the scale: a width of 2 at scale 3 gives a half side of 3
    // m.
    list.AddQuad(pose[3], pose[0] * (Size.x / 2), pose[1] * (Size.y / 2), Tint, Picture->Uv);
}

Bounds WorldText::WorldBounds() const {
    const TextLayout layout(Content);
    return FlatBounds(*GetNode(), layout.Size * (LineHeight / layout.LinePixels), FacesCamera);
}

void WorldText::Submit(render::DrawList& list) const {
    const TextLayout layout(Content);
    const Mat4 pose =
        glm::scale(FlatMatrix(*GetNode(), list.Viewer, FacesCamera), Vec3(LineHeight / layout.LinePixels));
    TexturePtr atlas;
    for (const auto& [glyph, pen] : layout.Glyphs) {
        // A run has one picture, so glyphs from pages A, A, B and A make three runs. The glyph's
        // own pointer is passed, since the list keeps its address.
        if (std::exchange(atlas, glyph->Atlas) != glyph->Atlas) list.BeginQuads(Materials, &glyph->Atlas);
        const Vec2 half = glyph->Box.Size / 2.0f;
        list.AddQuad(pose * Vec4(pen + glyph->Box.Center(), 0, 1), pose[0] * half.x, pose[1] * half.y, Tint, glyph->Uv);
    }
}

}  // namespace engine
