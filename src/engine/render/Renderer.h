#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

namespace render {
class DrawList;
class Stage;
}  // namespace render

/// Something that cameras draw while it is live.
class Renderer : public Component {
public:
    /// One for each part of the mesh. A missing one is plain, lit white.
    std::vector<MaterialPtr> Materials;
    /// Drawn only between these distances in metres from the camera to its bounds, so that a simpler model can take
    /// over.
    float MinDistance = 0;
    float MaxDistance = Infinity;
    bool CastsShadow = true;
    /// Metres from the camera to its bounds, stretched like the distances above, beyond which it casts no sun shadow
    /// unless it is a merged static mesh.
    float ShadowWithin = Infinity;

    /// The material at this index, made this renderer's own copy first if it is shared.
    Material& OwnMaterial(std::size_t index = 0);
    /// Draws that part with another material from now on; a static mesh is merged afresh.
    void SetMaterial(std::size_t index, MaterialPtr material);
    virtual Bounds WorldBounds() const = 0;

    /// Adds what it shows to a view that is being drawn.
    virtual void Submit(render::DrawList& list) const = 0;

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;
    void OnTreeChanged() override;

private:
    friend class render::Stage;

    std::size_t placeOnStage = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr Shape;
    /// A promise, made before it is first enabled, that it will not move or change its mesh, and will change its
    /// materials only through `OwnMaterial` and `SetMaterial`. Such meshes are merged by neighbourhood and material;
    /// the others are instanced where they share both.
    bool Static = false;

    explicit MeshRenderer(MeshPtr shape = {}, MaterialPtr material = {});

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;
};

/// A mesh that bends with the nodes named by its bones. Mesh and materials can be swapped at any time.
class SkinnedRenderer final : public MeshRenderer {
public:
    /// The node at or below which the bones are looked up. They stay bound wherever they are moved.
    Ref<Node> Skeleton;
    /// A cheaper mesh drawn from `FarFrom` metres on, measured and stretched like `MinDistance`. Its bones are those of
    /// `Shape` of the same names, and a bone that `Shape` lacks stays at this node. Once it has been seen far, the
    /// figure must come a little nearer than that before it turns back, so that one standing about the distance does
    /// not flicker between the two.
    MeshPtr FarShape;
    float FarFrom = Infinity;
    /// The share of `FarFrom` by which it must come nearer again.
    static constexpr float FarMargin = 0.1f;
    /// The sun's shadow is cast by `FarShape` at every distance, where the shadow map's texels are coarser than what
    /// that leaves out.
    bool FarShapeCasts = false;

    using MeshRenderer::MeshRenderer;

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;

    void OnEnable() override;

private:
    /// One for each bone of the mesh; empty where the skeleton has none of that name.
    const std::vector<Ref<Node>>& Bones() const;
    /// The same for `FarShape`.
    const std::vector<Ref<Node>>& FarBones() const;
    void AddPose(render::DrawList& list, const MeshPtr& shape, const std::vector<Ref<Node>>& nodes) const;
    bool IsFar(const render::DrawList& list) const;

    mutable std::vector<Ref<Node>> bones;
    mutable MeshPtr boundShape;
    mutable Ref<Node> boundSkeleton;
    mutable int bindings = 0;
    mutable std::vector<Ref<Node>> farBones;
    mutable MeshPtr farBoundShape;
    mutable int farBoundAt = -1;
    mutable bool seenFar = false;
};

/// A flat, unlit picture in its node's x and y, seen from both sides.
class SpriteRenderer final : public Renderer {
public:
    SpritePtr Picture;
    Color Tint = colors::White;
    Vec2 Size{1, 1};  ///< Metres before the node's scale.
    bool FacesCamera = false;

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;
};

/// Centred, unlit text in its node's x and y, read from -z.
class WorldText final : public Renderer {
public:
    std::string Content;
    Color Tint = colors::White;
    float LineHeight = 0.3f;  ///< Metres.
    bool FacesCamera = false;

    Bounds WorldBounds() const override;
    void Submit(render::DrawList& list) const override;
};

}  // namespace engine
