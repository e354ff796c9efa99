/*
 * Builds shared meshes and reads them back. `Share` is the way in: it checks the mesh, measures
 * how far each bone reaches, takes the extent and moves the result behind a shared pointer. The
 * built-in shapes are put together from faces or rings and pass through the same `Share`, so they
 * meet the same rules. `Part` and `ToTriangles` then rely on what was checked and check nothing
 * again.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace engine {
namespace {

// Throws at the first rule that fails. `MeasureBones` and `Part` index without checks of their
// own, so this has to run before them.
void Validate(const Mesh& mesh) {
    const auto require = [&](bool holds, std::string_view fault) {
        if (!holds) throw Error(fmt::format("The mesh '{}' has {}", mesh.Name, fault));
    };
    require(std::ranges::all_of(mesh.Indices, [&](auto index) { return index < mesh.Vertices.size(); }),
            "an index beyond its vertices");
    require(mesh.Indices.size() % 3 == 0, "an unfinished triangle");
    // Sorted starts that end within the indices keep `end - begin` in `Part` from wrapping below
    // zero. Two equal starts are allowed and give an empty part.
    require(std::ranges::is_sorted(mesh.PartStarts) &&
                (mesh.PartStarts.empty() || mesh.PartStarts.back() <= mesh.Indices.size()),
            "parts out of order");
    require(mesh.Skin.empty() || mesh.Skin.size() == mesh.Vertices.size(), "vertices without a skin weight");
    require(mesh.Bones.size() <= Mesh::MaxBones, "too many bones");
    for (const SkinWeight& weight : mesh.Skin) {
        // Both bone indices are checked, even where `SecondShare` is 0, so an unused second index
        // must still name a bone.
        require(std::ranges::max(weight.Bones) < mesh.Bones.size(), "a weight for a bone that it lacks");
    }
}

void MeasureBones(Mesh& mesh) {
    constexpr float LeastReach = 0.01f;  // None marks an unused bone, and a vertex may sit right on its bone.
    for (std::size_t i = 0; i < mesh.Skin.size(); ++i) {
        const SkinWeight& weight = mesh.Skin[i];
        // The second bone counts only when it has a share. Otherwise its index, 0 by default,
        // would stretch the reach of bone 0 to vertices that it doesn't move.
        for (const std::uint8_t index : std::span(weight.Bones).first(weight.SecondShare > 0 ? 2 : 1)) {
            MeshBone& bone = mesh.Bones[index];
            const float distance = Length(Vec3(bone.InverseBind * Vec4(mesh.Vertices[i].Position, 1)));
            bone.Reach = std::max({bone.Reach, distance, LeastReach});
        }
    }
}

/// A rectangle whose picture runs along `right` and `down` as it is seen from its front.
void AddFace(Mesh& mesh, Vec3 center, Vec3 right, Vec3 down) {
    const auto first = std::uint32_t(mesh.Vertices.size());
    for (const Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        // With `right` (1, 0, 0) and `down` (0, -1, 0), uv (0, 0) lands at (-0.5, 0.5, 0) and the
        // normal is (0, 0, -1). The triangles wind the same way as that normal.
        mesh.Vertices.push_back(
            {center + right * (uv.x - 0.5f) + down * (uv.y - 0.5f), Normalized(Cross(right, down)), uv});
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.Indices.push_back(first + corner);
}

MeshPtr MakeFace(std::string name, Vec3 right, Vec3 down) {
    Mesh mesh{std::move(name)};
    AddFace(mesh, {}, right, down);
    return Share(std::move(mesh));
}

MeshPtr MakeCube() {
    Mesh mesh{"Cube"};
    for (const Vec3 out : {axis::Right, axis::Left, axis::Up, axis::Down, axis::Forward, axis::Back}) {
        // The top and bottom faces can't use `axis::Down`, which is parallel to their normal and
        // would make the cross product zero.
        const Vec3 down = out.y == 0 ? axis::Down : axis::Back;
        AddFace(mesh, out * 0.5f, Cross(down, out), down);
    }
    return Share(std::move(mesh));
}

MeshPtr MakeSphere() {
    constexpr std::uint32_t Rings = 12;
    constexpr std::uint32_t Sides = 20;
    Mesh mesh{"Sphere"};
    for (std::uint32_t ring = 0; ring <= Rings; ++ring) {
        // The last side repeats the first one's positions with u = 1 in place of 0, so the picture
        // closes without running backwards. That makes 13 x 21 = 273 vertices.
        for (std::uint32_t side = 0; side <= Sides; ++side) {
            const Vec2 uv(float(side) / Sides, float(ring) / Rings);
            const Vec3 out = FromEuler(uv.y * 180 - 90, -uv.x * 360, 0) * axis::Forward;
            const auto here = std::uint32_t(mesh.Vertices.size());
            const std::uint32_t below = here + Sides + 1;
            mesh.Vertices.push_back({out * 0.5f, out, uv});
            // The last ring and the last side have no neighbours below or beside them; they only
            // close the squares of those before.
            if (ring == Rings || side == Sides) continue;
            mesh.Indices.insert(mesh.Indices.end(), {here, here + 1, below + 1, here, below + 1, below});
        }
    }
    return Share(std::move(mesh));
}

struct Primitives {
    MeshPtr Cube = MakeCube();
    MeshPtr Sphere = MakeSphere();
    MeshPtr Quad = MakeFace("Quad", axis::Right, axis::Down);
    // Left x Forward points up, which turns the front of the plane upward.
    MeshPtr Plane = MakeFace("Plane", axis::Left * 10.0f, axis::Forward * 10.0f);
};

}  // namespace

// `part` must be below `PartCount()`. With 12 indices and `PartStarts` {6}, part 0 is 0 to 6 and
// part 1 is 6 to 12.
std::span<const std::uint32_t> Mesh::Part(std::size_t part) const {
    const std::size_t begin = part == 0 ? 0 : PartStarts[part - 1];
    const std::size_t end = part < PartStarts.size() ? PartStarts[part] : Indices.size();
    return std::span(Indices).subspan(begin, end - begin);
}

TriangleMesh Mesh::ToTriangles() const {
    TriangleMesh triangles{{}, Indices};
    triangles.Points.reserve(Vertices.size());
    for (const Vertex& vertex : Vertices) triangles.Points.push_back(vertex.Position);
    return triangles;
}

MeshPtr Share(Mesh mesh) {
    Validate(mesh);
    MeasureBones(mesh);
    // A mesh without vertices gets default bounds, since nothing would be included to grow
    // `Bounds::Empty()`.
    mesh.Extent = mesh.Vertices.empty() ? Bounds{} : Bounds::Empty();
    for (const Vertex& vertex : mesh.Vertices) mesh.Extent.Include(vertex.Position);
    return std::make_shared<Mesh>(std::move(mesh));
}

MeshPtr primitives::Cube() { return ProcessState<Primitives>().Cube; }
MeshPtr primitives::Sphere() { return ProcessState<Primitives>().Sphere; }
MeshPtr primitives::Quad() { return ProcessState<Primitives>().Quad; }
MeshPtr primitives::Plane() { return ProcessState<Primitives>().Plane; }

}  // namespace engine
