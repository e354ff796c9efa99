#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Geometry.h"

namespace engine {

struct Vertex {
    Vec3 Position{};
    Vec3 Normal = axis::Up;
    Vec2 Uv{};
    std::uint32_t Tint = 0xffffffff;  ///< `Color::Packed`.
};

/// The two bones that move a vertex, as indices into `Mesh::Bones`.
struct SkinWeight {
    std::array<std::uint8_t, 2> Bones{};
    float SecondShare = 0;
};

struct MeshBone {
    std::string Name;
    Mat4 InverseBind{1};  ///< From the mesh's space to the bone's, in the rest pose.
    float Reach = 0;      ///< Metres to the furthest vertex that it moves. Filled in by `Share`.
};

/// Triangles to draw. Cross(b - a, c - a) points out of a triangle's front.
struct Mesh {
    static constexpr std::size_t MaxBones = 72;

    std::string Name;
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
    /// Where in `Indices` each further material's triangles begin; empty for a mesh of one material.
    std::vector<std::uint32_t> PartStarts;
    /// One for each vertex of a skinned mesh.
    std::vector<SkinWeight> Skin;
    std::vector<MeshBone> Bones;
    Bounds Extent;  ///< Filled in by `Share`.

    std::size_t PartCount() const { return PartStarts.size() + 1; }
    /// The indices of one material's triangles.
    std::span<const std::uint32_t> Part(std::size_t part) const;
    TriangleMesh ToTriangles() const;
};

/// Finishes a mesh for use. Throws when its indices, parts or bones do not fit together.
MeshPtr Share(Mesh mesh);

/// White shapes around the origin, for markers and tests.
namespace primitives {
MeshPtr Cube();    ///< 1 on each side.
MeshPtr Sphere();  ///< 1 across.
MeshPtr Quad();    ///< 1 x 1 in x and y, facing -z.
MeshPtr Plane();   ///< 10 x 10 in x and z, facing up; u runs toward -x and v toward +z.
}  // namespace primitives

}  // namespace engine
