#pragma once

#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Layer.h"

namespace engine::render {

/// Where a picture is taken from.
struct View {
    Vec3 Eye{};
    Quat Rotation{};
    bool Orthographic = false;
    /// Half the view's width and height in metres: at a distance of 1 m, unless it is orthographic.
    Vec2 HalfExtent{1};
    float Near = 0.3f;
    float Far = 1000;
    LayerMask Layers = LayerMask::All();
    float DetailReach = 1;  ///< Stretches the distances between which renderers show.
    /// Metres across the ground from the eye beyond which nothing is drawn, or 0. A view without fog ends along this
    /// upright cylinder rather than along the far plane, which a lowered gaze tilts so that it cuts a distant house
    /// below before it cuts it above.
    float Reach = 0;
    float PixelsHigh = 0;  ///< Of the picture that it fills, where that is known, or 0.

    Vec3 Right() const { return Rotation * axis::Right; }
    Vec3 Up() const { return Rotation * axis::Up; }
    Vec3 Forward() const { return Rotation * axis::Forward; }
    Vec3 TowardEye(Vec3 point) const { return Orthographic ? -Forward() : Eye - point; }
    /// How many metres across a pixel of the picture spans at a point, or 0 where its size in pixels is not known.
    float MetresPerPixel(Vec3 point) const {
        return PixelsHigh > 0 ? 2 * HalfExtent.y * Length(TowardEye(point)) / PixelsHigh : 0;
    }
    /// Depth runs from 1 at the near plane to 0 at the far one, where floats are densest.
    Mat4 WorldToClip() const;
    Frustum Volume() const;
    /// Metres from the eye to the nearest of the bounds, divided by `DetailReach`: what renderers' distances mean.
    float DetailDistance(const Bounds& bounds) const;
    bool IsInRange(const Renderer& renderer, const Bounds& bounds) const;
    /// Whether some of it lies within `Reach`.
    bool IsWithinReach(const Bounds& bounds) const;
    /// Whether some of it lies beyond `Reach`, so that it must be cut where the reach ends.
    bool CrossesReach(const Bounds& bounds) const;
};

/// Whether the matrix turns triangles inside out.
inline bool Mirrors(const Mat4& matrix) { return glm::determinant(glm::mat3(matrix)) < 0; }

/// The node's pose with its draw offset.
Mat4 DrawnMatrix(const Node& node);

/// What stands in for a missing material or picture.
struct Defaults {
    Material Plain;
    Material Unlit{.Blending = Blend::Alpha, .Lit = false};
    TexturePtr SoftDisc;

    Defaults();
    static const Defaults& Get();
};

/// What the renderers ask to have drawn in one view. It points into them, so it lasts only while that view is drawn.
class DrawList {
public:
    /// What was found out about the renderer that is being submitted.
    struct Sighting {
        Bounds Extent;
        bool Seen = true;
        bool CastsShadow = false;
    };

    /// One part of a mesh in one place.
    struct MeshDraw {
        Sighting Where;
        const MeshPtr* Shape;
        std::size_t Part;
        const Material* Look;
        Mat4 Model;
        std::uint32_t Tint;
        std::size_t FirstBone;
        std::size_t BoneCount;
    };

    /// A run of blended, two-sided quads in world space, four of `Corners` each.
    struct QuadRun {
        Bounds Extent;
        const Material* Look;
        const TexturePtr* Picture;
        bool OnGround;  ///< It goes under all else that is blended.
        std::size_t FirstCorner;
        std::size_t CornerCount = 0;
    };

    const View& Viewer;
    Sighting Current;
    std::vector<MeshDraw> Meshes;
    std::vector<glm::mat3x4> Bones;  ///< The top three rows of each matrix.
    std::vector<QuadRun> Runs;
    std::vector<Vertex> Corners;

    explicit DrawList(const View& view) : Viewer(view) {}

    void AddMesh(const MeshPtr& shape, std::span<const MaterialPtr> materials, const Mat4& model, Color tint = {});
    /// Each matrix goes from the mesh's space to the world.
    void AddSkinned(const MeshPtr& shape, std::span<const MaterialPtr> materials, std::span<const Mat4> bones);

    /// Starts a run with the first material, unlit if there is none. A picture given here replaces the material's.
    void BeginQuads(std::span<const MaterialPtr> materials, const TexturePtr* picture = nullptr, bool onGround = false);
    /// The corners go round the quad.
    void AddQuad(const std::array<Vertex, 4>& corners);
    void AddQuad(Vec3 center, Vec3 halfRight, Vec3 halfUp, Color tint, Rect2 uv = {{0, 0}, {1, 1}});
};

}  // namespace engine::render
