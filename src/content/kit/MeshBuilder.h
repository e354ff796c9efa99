#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"

namespace content {

/// The direction in which a ring faces, or an outline is extruded. An outline's two coordinates are (z, y) along X,
/// as seen from the side; (x, z) along Y, as on a map; and (x, y) along Z, as seen from behind.
enum class Along { X, Y, Z };

/// One cross-section of a loft.
struct Ring {
    std::vector<engine::Vec3> Points;
    std::optional<engine::Color> Tint{};  ///< Of the band that starts here and of those after it.
    std::string Bone{};                   ///< The builder's current bone, if empty.
    std::string SecondBone{};
    float SecondShare = 0;

    static Ring Of(const std::vector<engine::Vec2>& outline, engine::Vec3 center, Along along = Along::Y);
    /// With a flat side toward its second coordinate's low end.
    static Ring Oval(engine::Vec3 center, engine::Vec2 radii, int sides = 8, Along along = Along::Y);
    /// A rectangle with its corners cut: eight points, like the default oval, so that the two can be joined.
    static Ring Chamfered(engine::Vec3 center, engine::Vec2 size, float chamfer, Along along = Along::Y);

    Ring Painted(engine::Color color) const;
    Ring On(std::string bone, std::string secondBone = {}, float secondShare = 0.5f) const;
};

/// Models a flat-shaded, vertex-coloured mesh out of simple solids. Solids face outward whichever way round their
/// points are given.
///
///     MeshBuilder cart("Cart");
///     cart.Paint(palette::Red).Part(part::Glossy).BevelBox({0, 0.6f, 0}, {1, 0.4f, 2}, 0.05f);
///     cart.Paint(palette::Rubber).Part(part::Matte);
///     cart.BothSides([&] { cart.Cylinder({0.5f, 0.3f, 0}, {0.7f, 0.3f, 0}, 0.3f); });
///     AddModel(root, "Body", cart.Build());
class MeshBuilder {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Steps = std::function<void()>;

    enum class Ends { Capped, Open };

    struct Corner {
        Vec3 Position;
        std::optional<Vec2> Uv{};
        std::optional<engine::Color> Tint{};
    };

    explicit MeshBuilder(std::string name = "Model");

    // How what follows is made

    MeshBuilder& Paint(engine::Color color);
    /// The index of its material.
    MeshBuilder& Part(int index);
    /// Blends the shading across all but the sharp edges of each solid.
    MeshBuilder& Smooth(bool on = true);
    /// For models seen only from afar: rings of eight, twelve or more corners in fours keep every other side, which is
    /// lengthened to meet the next, so that an octagon becomes the square around it; and bevels are left off.
    MeshBuilder& Rough(bool on = true);
    bool IsRough() const { return style.Rough; }
    /// The point of the material's picture that untextured faces take: a white one, in an atlas.
    MeshBuilder& PlainUv(Vec2 uv);
    /// Throws for a bone that was not declared.
    MeshBuilder& Bone(const std::string& name);

    /// Moves, turns (by Euler degrees) and scales what follows, up to the matching `Pop`.
    MeshBuilder& Push(Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3(1));
    MeshBuilder& Pop();
    MeshBuilder& At(Vec3 position, Vec3 euler, const Steps& steps);
    /// Runs the steps as they are, and then mirrored in x. Both runs start with the same paint, part and bone.
    MeshBuilder& BothSides(const Steps& steps);
    /// During the second run of `BothSides`, for choosing the other side's bone.
    bool IsMirrored() const;

    // Skinning

    /// A bone's rest pose in the mesh's space. Only those that get vertices end up in the mesh.
    MeshBuilder& DeclareBone(const std::string& name, Vec3 position, engine::Quat rotation = {});
    /// The node and all below it, as they are posed now, in that node's space.
    MeshBuilder& DeclareSkeleton(engine::Ref<engine::Node> root);

    // Solids

    MeshBuilder& Box(Vec3 center, Vec3 size);
    MeshBuilder& BevelBox(Vec3 center, Vec3 size, float bevel);
    /// Stands on `base`. Sizes and the shift of its top are in x and z; a top of no width makes a roof or a pyramid.
    MeshBuilder& TaperedBox(Vec3 base, Vec2 baseSize, Vec2 topSize, float height, Vec2 topShift = {});
    /// A bar of this width and height between two points.
    MeshBuilder& Beam(Vec3 from, Vec3 to, Vec2 section);
    MeshBuilder& Cylinder(Vec3 from, Vec3 to, float radius, int sides = 10);
    MeshBuilder& Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius = 0, int sides = 10);
    /// A pipe that bends through the points.
    MeshBuilder& Tube(const std::vector<Vec3>& path, float radius, int sides = 6);
    MeshBuilder& Sphere(Vec3 center, float radius, int sides = 10);
    MeshBuilder& Ellipsoid(Vec3 center, Vec3 radii, int sides = 10);
    MeshBuilder& Torus(Vec3 center, Vec3 axis, float radius, float tubeRadius, int sides = 14, int tubeSides = 6);
    /// Turns a profile of (radius, distance along the axis) about the axis through `base`.
    MeshBuilder& Lathe(Vec3 base, Vec3 axis, const std::vector<Vec2>& profile, int sides = 12,
                       Ends ends = Ends::Capped);
    /// The outline may be concave. It is pulled from one coordinate to another along the direction.
    MeshBuilder& Extrude(const std::vector<Vec2>& outline, Along along, float from, float to);
    /// A skin over two or more rings. Throws unless they have equally many points.
    MeshBuilder& Loft(const std::vector<Ring>& rings, Ends ends = Ends::Capped);
    /// With its own colours, parts and bones; its colours are multiplied by the tint.
    MeshBuilder& Append(const engine::Mesh& mesh, engine::Color tint = {});

    // Single faces, which show from the side on which their corners run clockwise

    MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c);
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// Shows that part of the material's picture.
    MeshBuilder& Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, engine::Rect2 uv);
    /// An upright rectangle that faces along `normal`; one that faces up has its top toward +z.
    MeshBuilder& Panel(Vec3 center, Vec3 normal, Vec2 size, std::optional<engine::Rect2> uv = {});
    /// Flat, and possibly concave.
    MeshBuilder& Face(const std::vector<Corner>& corners);

    bool IsEmpty() const { return vertices.empty(); }
    engine::MeshPtr Build() const;

private:
    struct Style {
        engine::Color Tint{};
        int Part = 0;
        bool Smooth = false;
        bool Rough = false;
        Vec2 Uv{};
        engine::SkinWeight Weight{};
    };

    /// A corner in the mesh's space.
    struct Point {
        engine::Vertex Vertex;
        engine::SkinWeight Weight;
    };

    Point Placed(Vec3 position, const engine::SkinWeight& weight) const;
    std::uint8_t BoneIndex(const std::string& name);
    engine::SkinWeight WeightOf(const Ring& ring);
    std::vector<std::uint32_t>& IndicesOf(int part);
    void AddPolygon(std::vector<Point> points, bool reversed);
    void SmoothFrom(std::size_t firstVertex);

    std::string name;
    Style style;
    std::vector<engine::Mat4> transforms{engine::Mat4(1)};
    std::map<std::string, engine::Mat4> inverseBinds;
    std::vector<engine::MeshBone> bones;
    std::vector<engine::Vertex> vertices;
    std::vector<engine::SkinWeight> weights;
    std::vector<std::vector<std::uint32_t>> parts;
};

}  // namespace content
