#pragma once

#include <optional>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/pipeline/Gl.h"

namespace engine::render {

/// The inputs of the vertex shaders. A model matrix takes three, one for each row.
namespace attribute {
enum : GLuint { Position, Normal, Uv, Tint, Bones, SecondShare, InstanceTint, ModelRows };
}

/// Vertices and indices on the card.
class GpuMesh {
public:
    GlVertexArray Array;

    void SetVertices(std::span<const Vertex> vertices, GLenum usage = GL_STATIC_DRAW);
    void SetIndices(std::span<const std::uint32_t> indices, GLenum usage = GL_STATIC_DRAW);
    void SetSkin(std::span<const SkinWeight> skin);

private:
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    GlBuffer skinBuffer;
};

/// The card's copies of meshes and textures, made on first use and dropped once their asset is gone.
class GpuAssets {
public:
    const GpuMesh& Of(const MeshPtr& mesh);
    /// Its colours are premultiplied by alpha, which keeps filtered edges clean. Painting a lazy texture may itself
    /// draw, so ask for textures before setting any state.
    GLuint Of(const TexturePtr& texture);
    /// For a camera to draw into, upside down, as the rows of a texture run from the top.
    const RenderTarget& TargetOf(const TexturePtr& texture);
    /// Whether the pixels sent for it repeat, which for a lazy texture only its painting tells.
    bool Repeats(const TexturePtr& texture) const;

    void Refresh(const TexturePtr& texture);
    /// Only the pixels of this rectangle, its corner at the top left, are sent again, with the smaller copies' pixels
    /// that they make up. A texture not yet sent is later sent whole.
    void Refresh(const TexturePtr& texture, Pixels2 corner, Pixels2 size);
    void DropUnused();

    /// Of all pictures, their smaller copies not counted, since this was last set to 0.
    std::int64_t PixelsSent = 0;

private:
    struct Area {
        Pixels2 Corner;
        Pixels2 Size;
    };

    struct MeshCopy {
        std::weak_ptr<const Mesh> Asset;
        GpuMesh Buffers;
    };

    struct TextureCopy {
        std::weak_ptr<const Texture> Asset;
        GlTexture Picture;
        std::optional<RenderTarget> Target;
        bool Stale = true;
        bool Repeats = false;
        std::vector<Area> StaleAreas;
        Pixels2 SentSize{};
        /// Its smaller copies as they were sent, premultiplied, for a texture that makes them itself; empty for others.
        std::vector<std::vector<std::uint32_t>> Smaller;
    };

    void SendWhole(const Texture& texture, TextureCopy& copy);
    void SendAreas(const Texture& texture, TextureCopy& copy);

    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture*, TextureCopy> textures;
};

}  // namespace engine::render
