#pragma once

#include "engine/render/pipeline/Gpu.h"
#include "engine/render/pipeline/Lighting.h"
#include "engine/render/pipeline/StaticBatches.h"

namespace engine::render {

/// Turns what is to be drawn into as few draw calls as it can, in the right order. Adding may paint lazy textures and
/// so disturb the context: add everything, then bind the target, then draw.
class DrawQueue {
public:
    /// Without lighting it takes only what casts shadows, and draws only depth.
    DrawQueue(Gpu& gpu, const View& view, const Lighting* lighting);

    /// Of one list at most, which must outlive the queue.
    void Add(const DrawList& list);
    /// Pieces are chosen by their distance from the `viewer`.
    void Add(StaticBatch& batch, const View& viewer);
    void AddSkyScenery(const MeshPtr& scenery, float yaw);

    /// For a camera's target texture.
    void TurnUpsideDown() { upsideDown = true; }
    /// Into the bound target: solids from front to back, the sky if asked for, and the blended from back to front.
    void Draw(bool withSky = false);

private:
    /// The order of drawing.
    enum class Tier { Solid, SkyScenery, OnGround, Blended, OnTop };

    struct Instance {
        glm::mat3x4 Rows;
        std::uint32_t Tint;
    };

    struct Call {
        Tier Order;
        float Distance;
        const Material* Look;
        unsigned Features = 0;
        GLuint Picture = 0;
        bool PictureRepeats = false;
        const GpuMesh* Buffers = nullptr;
        std::size_t FirstIndex = 0;
        std::size_t IndexCount = 0;
        bool Mirrored = false;
        std::vector<Instance> Instances{};
        std::size_t FirstInstance = 0;
        std::span<const glm::mat3x4> Bones{};
        std::span<const Vertex> Quads{};
    };

    Call CallFor(const Material& look, const TexturePtr& picture, const Bounds& extent, bool blended);
    Call CallFor(const DrawList::MeshDraw& draw);
    void AddMeshes(const DrawList& list);
    void SendStreams();
    void DrawSky();
    void Execute(const Call& call);
    void SetLook(const WorldProgram& program, const Call& call) const;

    Gpu& gpu;
    const View& view;
    const Frustum volume;
    const Lighting* lighting;
    std::vector<Call> calls;
    bool upsideDown = false;
};

}  // namespace engine::render
