/*
 * Collects what one view is to draw into flat arrays, and does the view's geometry: its clip
 * matrix, volume and tests of distance. Each mesh part takes a copy of `Current`, while quads
 * extend the latest run, so `BeginQuads` must come before `AddQuad`. Shapes, materials and
 * pictures are kept by address and must stay in place until the list has been read.
 */
#include "engine/render/pipeline/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/ProcessState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine::render {
namespace {

constexpr int DiscSize = 64;

Texture PaintSoftDisc() {
    constexpr float SolidShare = 0.2f;
    Texture disc{"SoftDisc", DiscSize, DiscSize};
    for (int y = 0; y < DiscSize; ++y) {
        for (int x = 0; x < DiscSize; ++x) {
            const float radius = Length(Vec2(x, y) / float(DiscSize - 1) * 2.0f - 1.0f);
            // Opaque up to a radius of 0.2, half clear at 0.6 and clear from 1 on, which includes
            // the corners at about 1.41.
            disc.Pixels.push_back(colors::White.WithAlpha(1 - glm::smoothstep(SolidShare, 1.0f, radius)).Packed());
        }
    }
    return disc;
}

const Material& MaterialOr(const Material& fallback, std::span<const MaterialPtr> materials, std::size_t index) {
    return index < materials.size() && materials[index] ? *materials[index] : fallback;
}

}  // namespace

Mat4 View::WorldToClip() const {
    Mat4 projection(0);
    projection[0][0] = 1 / HalfExtent.x;
    projection[1][1] = 1 / HalfExtent.y;
    // With `Near` 1 and `Far` 101 in perspective, this is -0.01 and the next term 1.01: depth is 1
    // at 1 m and 0 at 101 m, after the division by w.
    projection[2][2] = (Orthographic ? -1 : -Near) / (Far - Near);
    projection[3][2] = -projection[2][2] * Far;
    projection[Orthographic ? 3 : 2][3] = 1;
    return projection * glm::translate(glm::mat4_cast(Inverse(Rotation)), -Eye);
}

Frustum View::Volume() const {
    Frustum volume = Frustum::FromMatrix(WorldToClip());
    // Set from the eye, the near and far planes do not depend on which way depth runs in the
    // matrix.
    volume.Planes[4] = Plane::Through(Eye + Forward() * Near, Forward());
    volume.Planes[5] = Plane::Through(Eye + Forward() * Far, -Forward());
    return volume;
}

float View::DetailDistance(const Bounds& bounds) const { return Distance(Eye, bounds.ClosestPoint(Eye)) / DetailReach; }

bool View::IsInRange(const Renderer& renderer, const Bounds& bounds) const {
    if (renderer.MinDistance == 0 && renderer.MaxDistance == Infinity) return true;
    const float distance = DetailDistance(bounds);
    // The upper end is left out, so of two models that meet at 30 m just one shows at exactly 30.
    return distance >= renderer.MinDistance && distance < renderer.MaxDistance;
}

bool View::IsWithinReach(const Bounds& bounds) const {
    if (Reach <= 0) return true;
    const Vec3 closest = bounds.ClosestPoint(Eye);
    return Length(Vec2(closest.x - Eye.x, closest.z - Eye.z)) < Reach;
}

bool View::CrossesReach(const Bounds& bounds) const {
    if (Reach <= 0) return false;
    // The farthest corner on the ground: from an eye at 0, a box with x from -2 to 3 and z from 1
    // to 4 gives (3, 4), 5 m away.
    const Vec2 farthest = glm::max(glm::abs(Vec2(bounds.Min.x, bounds.Min.z) - Vec2(Eye.x, Eye.z)),
                                   glm::abs(Vec2(bounds.Max.x, bounds.Max.z) - Vec2(Eye.x, Eye.z)));
    return Dot(farthest, farthest) > Reach * Reach;
}

Mat4 DrawnMatrix(const Node& node) { return Compose(node.DrawnPosition(), node.Rotation(), node.Scale()); }

Defaults::Defaults() : SoftDisc(LazyTexture("SoftDisc", DiscSize, DiscSize, PaintSoftDisc)) {}

const Defaults& Defaults::Get() { return ProcessState<Defaults>(); }

void DrawList::AddMesh(const MeshPtr& shape, std::span<const MaterialPtr> materials, const Mat4& model, Color tint) {
    for (std::size_t part = 0; part < shape->PartCount(); ++part) {
        // `part` still counts on, so the materials after an empty part keep their places.
        if (shape->Part(part).empty()) continue;
        const Material& material = MaterialOr(Defaults::Get().Plain, materials, part);
        Meshes.push_back({Current, &shape, part, &material, model, tint.Packed(), 0, 0});
    }
}

void DrawList::AddSkinned(const MeshPtr& shape, std::span<const MaterialPtr> materials, std::span<const Mat4> bones) {
    const std::size_t firstDraw = Meshes.size();
    AddMesh(shape, materials, Mat4(1));
    for (MeshDraw& draw : std::span(Meshes).subspan(firstDraw)) {
        // All parts share one block of matrices, whose start must be read before they are
        // appended: after 40 earlier bones, it is 40.
        draw.FirstBone = Bones.size();
        draw.BoneCount = bones.size();
    }
    // Transposing turns rows into columns, of which the conversion keeps three; the row lost is 0,
    // 0, 0, 1 in an affine matrix.
    for (const Mat4& bone : bones) Bones.emplace_back(glm::transpose(bone));
}

void DrawList::BeginQuads(std::span<const MaterialPtr> materials, const TexturePtr* picture, bool onGround) {
    const Material& material = MaterialOr(Defaults::Get().Unlit, materials, 0);
    Runs.push_back({Current.Extent, &material, picture ? picture : &material.Picture, onGround, Corners.size()});
}

void DrawList::AddQuad(const std::array<Vertex, 4>& corners) {
    Corners.insert(Corners.end(), corners.begin(), corners.end());
    Runs.back().CornerCount += corners.size();
}

void DrawList::AddQuad(Vec3 center, Vec3 halfRight, Vec3 halfUp, Color tint, Rect2 uv) {
    const std::uint32_t packed = tint.Packed();
    // v runs down as in the texture, so (0, 0) is the top left corner: minus `halfRight`, plus
    // `halfUp`.
    const auto corner = [&](float u, float v) {
        return Vertex{center + halfRight * (2 * u - 1) + halfUp * (1 - 2 * v), axis::Up, uv.Min + uv.Size * Vec2(u, v),
                      packed};
    };
    AddQuad({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

}  // namespace engine::render
