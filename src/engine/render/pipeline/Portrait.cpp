/*
 * Draws a model by itself into a square picture, fitted to its vertices and lit by a fixed key
 * light with fill from above and below. The meshes are collected first with a view that has just
 * its rotation; their extent then completes the view from which the queue draws. The target is
 * larger than the picture asked for, and averaging it down smooths the edges and turns
 * premultiplied colours back into straight ones.
 */
#include "engine/render/pipeline/Portrait.h"

#include "engine/render/Renderer.h"
#include "engine/render/pipeline/DrawQueue.h"

namespace engine::render {
namespace {

constexpr int Oversampling = 2;
// Widens the view by 6 percent, so that the model does not touch the picture's edge.
constexpr float Margin = 1.06f;
/// In the view's own axes: from over the viewer's left shoulder.
constexpr Vec3 KeyLightDirection{0.45f, -0.6f, 0.65f};
constexpr Color KeyLight = Color::Hex(0xfff0d8);
constexpr Color FillFromAbove = Color::Hex(0xa9b4c8);
constexpr Color FillFromBelow = Color::Hex(0x8a8582);

/// Around the vertices themselves, as seen along the rotation's axes: the corners of a box would leave wide margins.
Bounds ExtentAlong(Quat rotation, const DrawList& list) {
    const Mat4 toView = glm::mat4_cast(Inverse(rotation));
    Bounds extent = Bounds::Empty();
    for (const DrawList::MeshDraw& draw : list.Meshes) {
        const Mesh& mesh = **draw.Shape;
        for (const std::uint32_t index : mesh.Part(draw.Part)) {
            const Vec4 local(mesh.Vertices[index].Position, 1);
            // Bone matrices keep their rows where glm keeps columns, hence the vector on the left.
            // Just the first bone counts, so the extent is approximate where a vertex follows two.
            const Vec3 world = draw.BoneCount > 0 ? local * list.Bones[draw.FirstBone + mesh.Skin[index].Bones[0]]
                                                  : Vec3(draw.Model * local);
            extent.Include(Vec3(toView * Vec4(world, 1)));
        }
    }
    return extent;
}

/// Averages blocks of premultiplied pixels into straight ones.
Texture Shrunk(const Texture& large) {
    // Both sides must be multiples of the oversampling, which DrawPortrait ensures by multiplying
    // the size.
    Texture small{"Portrait", large.Width / Oversampling, large.Height / Oversampling};
    for (int y = 0; y < large.Height; y += Oversampling) {
        for (int x = 0; x < large.Width; x += Oversampling) {
            Color sum = colors::Clear;
            for (int i = 0; i < Oversampling * Oversampling; ++i) {
                sum = sum + large.At(x + i % Oversampling, y + i / Oversampling);
            }
            const float alpha = sum.A / (Oversampling * Oversampling);
            // Dividing by the summed alpha undoes the premultiplying: two opaque red pixels and
            // two clear ones sum to red 2 and alpha 2, giving full red at alpha 2 / 4 = 0.5. A
            // wholly clear block would divide by zero.
            small.Pixels.push_back(alpha > 0 ? sum.Shaded(1 / sum.A).WithAlpha(alpha).Packed() : 0);
        }
    }
    return small;
}

}  // namespace

Texture DrawPortrait(Gpu& gpu, const Node& model, int size, Vec3 direction) {
    View view{.Rotation = LookRotation(direction), .Orthographic = true};
    DrawList list(view);
    for (const auto& renderer : model.GetAllInChildren<MeshRenderer>()) {
        if (!renderer->Enabled() || renderer->MinDistance > 0) continue;
        list.Current.Extent = renderer->WorldBounds();
        renderer->Submit(list);
    }
    // With no meshes the extent is empty and has no centre to look at, so the view keeps its
    // defaults.
    if (!list.Meshes.empty()) {
        const Bounds extent = ExtentAlong(view.Rotation, list);
        // The extent is in the view's axes, so its centre is turned back into the world.
        view.Eye = view.Rotation * extent.Center();
        view.HalfExtent = Vec2(std::max(extent.HalfSize().x, extent.HalfSize().y) * Margin);
        view.Far = Length(extent.Size());
        // The eye sits in the middle of the model, so the view must reach behind it too. The
        // diagonal covers the depth either way.
        view.Near = -view.Far;
    }

    Lighting lighting(view, {.SkyLight = FillFromAbove, .GroundLight = FillFromBelow}, false);
    // Turned along with the view, so the light falls from the same side whatever the direction.
    lighting.SetSun(view.Rotation * KeyLightDirection, KeyLight);
    DrawQueue queue(gpu, view, &lighting);
    queue.Add(list);
    const RenderTarget target(Pixels2(size * Oversampling), RenderTarget::Kind::WithDepth);
    target.Bind();
    ClearDepth();
    queue.Draw();
    return Shrunk(target.Read());
}

}  // namespace engine::render
