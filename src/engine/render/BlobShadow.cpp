/*
 * Lays a dark, soft-edged quad under a node. With ground layers set, a ray straight down decides
 * where the quad lies, how it tilts and how faint it is; without them it keeps to the node's own
 * plane at full strength. The bounds must reach wherever that ray can put the quad.
 */
#include "engine/render/BlobShadow.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/DrawList.h"

namespace engine {
namespace {

constexpr Color Shade = Color::Hex(0x0b1226);
constexpr float SeenWithin = 90;    ///< Metres.
constexpr float Lift = 0.03f;       ///< Metres over the ground, which clears road paint.
constexpr float ProbeAbove = 0.5f;  ///< Metres over the node at which the search for ground starts.
/// The soft disc looks smaller than its quad.
constexpr float Spill = 1.4f;

}  // namespace

BlobShadow::BlobShadow(Vec2 size, LayerMask ground) : Size(size), Ground(ground) { MaxDistance = SeenWithin; }

Bounds BlobShadow::WorldBounds() const {
    const Vec3 scale = GetNode()->Scale();
    // The footprint's diagonal covers the oval however the node is turned.
    Bounds bounds = Bounds::Around(GetNode()->Position(), Vec3(Length(Size * Vec2(scale.x, scale.z)) * Spill));
    if (Ground != LayerMask()) bounds.Min.y -= FadeHeight;
    return bounds;
}

void BlobShadow::Submit(render::DrawList& list) const {
    const Node& node = *GetNode();
    // Without ground layers this stands in for the hit, and its distance of ProbeAbove counts as
    // height zero below.
    RayHit spot{node.DrawnPosition(), node.Up(), ProbeAbove};
    if (Ground != LayerMask()) {
        const Ray down{spot.Point + axis::Up * ProbeAbove, axis::Down};
        const auto hit = Physics::Raycast(down, ProbeAbove + FadeHeight, {Ground, false});
        if (!hit) return;
        spot = *hit;
    }
    const Vec3 right = Normalized(ProjectOnPlane(node.Right(), spot.Normal));
    const Vec2 half = Size * Vec2(node.Scale().x, node.Scale().z) * (Spill / 2);
    // With the node 3 metres up the ray measures 3.5, which leaves half of Strength at the default
    // FadeHeight.
    const float strength = Strength * InverseLerp(FadeHeight, 0, spot.Distance - ProbeAbove);
    list.BeginQuads({}, &render::Defaults::Get().SoftDisc, true);
    list.AddQuad(spot.Point + spot.Normal * Lift, right * half.x, Cross(right, spot.Normal) * half.y,
                 Shade.WithAlpha(strength));
}

}  // namespace engine
