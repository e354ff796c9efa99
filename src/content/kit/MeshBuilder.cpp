/*
 * Collects solids and faces into one growing vertex list, from which a mesh can be copied out.
 * Settings, transforms and bones have to be set first, as a shape takes them as they stand when it
 * is added. `Loft` works out which way round its rings run and sends caps and side quads to
 * `AddPolygon`, as `Face` does with its one polygon; there they are cut into triangles and given a
 * flat normal. `SmoothFrom` then blends within a single loft. `Append` skips all this and copies
 * finished triangles.
 */
#include "content/kit/MeshBuilder.h"

#include <numeric>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace content {
namespace {

/// The cosine of the sharpest edge that smoothing rounds off.
constexpr float CreaseCosine = 0.45f;

/// Out of a polygon's front, and twice as long as its area.
Vec3 AreaNormal(std::span<const Vec3> points) {
    Vec3 sum{};
    // A fan from the first corner. In a concave outline the triangles that fall outside turn the
    // other way and cancel out. Fewer than three points give zero.
    for (std::size_t i = 2; i < points.size(); ++i) sum += Cross(points[i - 1] - points[0], points[i] - points[0]);
    return sum;
}

/// Cuts off ears until none is left.
std::vector<std::uint32_t> Triangulate(std::span<const Vec3> points, Vec3 normal) {
    std::vector<std::uint32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    const auto turn = [&](auto a, auto b, auto c) {
        return Dot(Cross(points[b] - points[a], points[c] - points[a]), normal);
    };
    const auto cornersAt = [&](std::size_t i) {
        return std::array{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
    };
    // A corner that turns the right way, with no other point in it or on its edge. Points in the
    // same place as its own corners are let through, or an outline that touches itself would block
    // its ears.
    const auto isEar = [&](std::size_t i) {
        const std::array ear = cornersAt(i);
        return turn(ear[0], ear[1], ear[2]) > 0 && std::ranges::none_of(left, [&](std::uint32_t other) {
                   return std::ranges::none_of(ear, [&](auto corner) { return points[corner] == points[other]; }) &&
                          turn(ear[0], ear[1], other) >= 0 && turn(ear[1], ear[2], other) >= 0 &&
                          turn(ear[2], ear[0], other) >= 0;
               });
    };

    std::vector<std::uint32_t> indices;
    while (left.size() >= 3) {
        // If no ear turns up, `i` stops at the last corner and that one is cut anyway, so each
        // round drops a point and the loop ends. A square gives (0, 1, 2), then (0, 2, 3).
        std::size_t i = 0;
        while (i + 1 < left.size() && !isEar(i)) ++i;
        std::ranges::copy(cornersAt(i), std::back_inserter(indices));
        left.erase(left.begin() + std::ptrdiff_t((i + 1) % left.size()));
    }
    return indices;
}

/// Six times the volume within the capped loft, negative when its rings run the other way round.
float SignedVolume(const std::vector<Ring>& rings) {
    // With the origin on the first ring, that ring's flat cap adds nothing and can be left out. In
    // a unit cube the far cap and the two sides away from the origin add 2 each, which makes 6.
    const Vec3 origin = rings.front().Points.front();
    float volume = Dot(rings.back().Points.front() - origin, AreaNormal(rings.back().Points));
    for (std::size_t band = 1; band < rings.size(); ++band) {
        const auto& from = rings[band - 1].Points;
        const auto& to = rings[band].Points;
        for (std::size_t i = 0; i < from.size(); ++i) {
            const std::size_t next = (i + 1) % from.size();
            volume += Dot(from[i] - origin, AreaNormal(std::array{from[i], from[next], to[next], to[i]}));
        }
    }
    return volume;
}

/// Where the lines through the two edges come closest to each other, or the middle of the points between them where
/// the edges are parallel.
Vec3 Meeting(Vec3 from1, Vec3 to1, Vec3 from2, Vec3 to2) {
    const Vec3 along1 = to1 - from1;
    const Vec3 along2 = to2 - from2;
    const Vec3 between = from1 - from2;
    const float a = Dot(along1, along1), b = Dot(along1, along2), c = Dot(along2, along2);
    const float denominator = a * c - b * b;
    // Edges within about 0.06 degrees of parallel, or without length, would make the division
    // below useless. A ring shrunk to a point, like a sphere's pole, ends here and stays a point.
    if (denominator <= 1e-6f * a * c) return (to1 + from2) / 2.0f;
    const float share = (b * Dot(along2, between) - c * Dot(along1, between)) / denominator;
    return from1 + along1 * share;
}

/// Half the corners: each second side is dropped, and its neighbours lengthened until they meet.
Ring Squared(const Ring& ring) {
    const auto& points = ring.Points;
    const std::size_t count = points.size();
    Ring squared = ring;
    squared.Points.clear();
    // Drops the sides from even to odd corners. In an octagon of radius 1, corner 0 moves to where
    // sides 7-0 and 1-2 meet, at (0.92, -0.92), so the flat bottom stays in place.
    for (std::size_t corner = 0; corner < count; corner += 2) {
        const Vec3 before = points[(corner + count - 1) % count];
        const Vec3 after = points[(corner + 2) % count];
        squared.Points.push_back(Meeting(before, points[corner], points[corner + 1], after));
    }
    return squared;
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) : name(std::move(name)) {}

MeshBuilder& MeshBuilder::Rough(bool on) {
    style.Rough = on;
    return *this;
}

MeshBuilder& MeshBuilder::Paint(Color color) {
    style.Tint = color;
    return *this;
}

MeshBuilder& MeshBuilder::Part(int index) {
    style.Part = index;
    return *this;
}

MeshBuilder& MeshBuilder::Smooth(bool on) {
    style.Smooth = on;
    return *this;
}

MeshBuilder& MeshBuilder::PlainUv(Vec2 uv) {
    style.Uv = uv;
    return *this;
}

MeshBuilder& MeshBuilder::Bone(const std::string& bone) {
    const std::uint8_t index = BoneIndex(bone);
    style.Weight = {{index, index}};
    return *this;
}

MeshBuilder& MeshBuilder::Push(Vec3 position, Vec3 euler, Vec3 scale) {
    transforms.push_back(transforms.back() * Compose(position, FromEuler(euler), scale));
    return *this;
}

MeshBuilder& MeshBuilder::Pop() {
    if (transforms.size() == 1) throw Error(fmt::format("'{}' pops more transforms than it pushed", name));
    transforms.pop_back();
    return *this;
}

MeshBuilder& MeshBuilder::At(Vec3 position, Vec3 euler, const Steps& steps) {
    Push(position, euler);
    steps();
    return Pop();
}

MeshBuilder& MeshBuilder::BothSides(const Steps& steps) {
    const Style before = style;
    steps();
    // Undoes what the first run set. What the second run sets stays in force afterwards.
    style = before;
    Push({}, {}, {-1, 1, 1});
    steps();
    return Pop();
}

// One mirror makes the determinant negative, and a mirror inside a mirror makes it positive again.
bool MeshBuilder::IsMirrored() const { return glm::determinant(glm::mat3(transforms.back())) < 0; }

MeshBuilder& MeshBuilder::DeclareBone(const std::string& bone, Vec3 position, Quat rotation) {
    inverseBinds[bone] = glm::inverse(Compose(position, rotation));
    return *this;
}

MeshBuilder& MeshBuilder::DeclareSkeleton(Ref<Node> root) {
    const auto declare = [&](const auto& self, Ref<Node> node) -> void {
        // Leads from the root's space to the node's, so the root's own place in the world drops
        // out. A name that is already declared keeps its earlier pose.
        inverseBinds.try_emplace(node->Name(), glm::inverse(node->WorldMatrix()) * root->WorldMatrix());
        for (const Ref<Node>& child : node->Children()) self(self, child);
    };
    declare(declare, root);
    return *this;
}

MeshBuilder& MeshBuilder::Loft(const std::vector<Ring>& given, Ends ends) {
    const std::size_t givenCount = given.empty() ? 0 : given.front().Points.size();
    if (given.size() < 2 || givenCount < 3 ||
        std::ranges::any_of(given, [&](auto& ring) { return ring.Points.size() != givenCount; })) {
        throw Error(fmt::format("A loft of '{}' needs two or more rings with equally many points", name));
    }
    constexpr std::size_t FewestToSquare = 8;
    std::vector<Ring> squared;
    // Only multiples of four, so that the halved ring still has an even number of corners: 12
    // become 6, while 10 stay 10.
    if (style.Rough && givenCount >= FewestToSquare && givenCount % 4 == 0)
        std::ranges::transform(given, std::back_inserter(squared), Squared);
    const std::vector<Ring>& rings = squared.empty() ? given : squared;
    const std::size_t count = rings.front().Points.size();
    std::vector<std::vector<Point>> placed;
    for (const Ring& ring : rings) {
        const SkinWeight weight = WeightOf(ring);
        placed.emplace_back();
        for (const Vec3 point : ring.Points) placed.back().push_back(Placed(point, weight));
    }

    // The volume is that of the rings before the transform, so a mirror has to be counted in
    // separately. Backward rings that are also mirrored need no reversal.
    const bool reversed = (SignedVolume(rings) < 0) != IsMirrored();
    const std::size_t firstVertex = vertices.size();
    // Carried from ring to ring, and read by `add` at each call. With rings of red, none and blue,
    // the first cap and both bands are red and the last cap is blue.
    Color tint = rings.front().Tint.value_or(style.Tint);
    const auto add = [&](std::vector<Point> points, bool backward) {
        for (Point& point : points) point.Vertex.Tint = tint.Packed();
        AddPolygon(std::move(points), backward);
    };
    if (ends == Ends::Capped) add(placed.front(), !reversed);
    for (std::size_t band = 0; band + 1 < rings.size(); ++band) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t next = (i + 1) % count;
            add({placed[band][i], placed[band][next], placed[band + 1][next], placed[band + 1][i]}, reversed);
        }
        tint = rings[band + 1].Tint.value_or(tint);
    }
    if (ends == Ends::Capped) add(placed.back(), reversed);
    if (style.Smooth) SmoothFrom(firstVertex);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, Color tint) {
    for (const MeshBone& bone : mesh.Bones) inverseBinds.try_emplace(bone.Name, bone.InverseBind);
    const auto first = std::uint32_t(vertices.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling:
    // stretched by 2 in x, (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transforms.back())));
    for (Vertex vertex : mesh.Vertices) {
        vertex.Position = transforms.back() * Vec4(vertex.Position, 1);
        vertex.Normal = glm::normalize(normalMatrix * vertex.Normal);
        vertex.Tint = (Color::Unpack(vertex.Tint) * tint).Packed();
        vertices.push_back(vertex);
    }
    for (SkinWeight weight : mesh.Skin) {
        for (std::uint8_t& bone : weight.Bones) bone = BoneIndex(mesh.Bones[bone].Name);
        weights.push_back(weight);
    }
    // A mesh without a skin follows the current bone. There must be one weight for each vertex.
    weights.resize(vertices.size(), style.Weight);

    // Mirrored triangles would face inward without this swap.
    const std::array order = IsMirrored() ? std::array{0, 2, 1} : std::array{0, 1, 2};
    for (std::size_t part = 0; part < mesh.PartCount(); ++part) {
        const auto source = mesh.Part(part);
        auto& indices = IndicesOf(int(part));
        for (std::size_t i = 0; i < source.size(); i += 3) {
            for (const int corner : order) indices.push_back(first + source[i + corner]);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Face(const std::vector<Corner>& corners) {
    std::vector<Point> points;
    for (const Corner& corner : corners) {
        Vertex& vertex = points.emplace_back(Placed(corner.Position, style.Weight)).Vertex;
        vertex.Uv = corner.Uv.value_or(style.Uv);
        vertex.Tint = corner.Tint.value_or(style.Tint).Packed();
    }
    AddPolygon(std::move(points), IsMirrored());
    return *this;
}

MeshPtr MeshBuilder::Build() const {
    Mesh mesh{.Name = name, .Vertices = vertices, .Bones = bones};
    if (!bones.empty()) mesh.Skin = weights;
    for (const auto& indices : parts) {
        // The first part starts at 0 and is not listed. Parts of 6, 0 and 9 indices give the
        // starts 6 and 6.
        if (&indices != &parts.front()) mesh.PartStarts.push_back(std::uint32_t(mesh.Indices.size()));
        mesh.Indices.insert(mesh.Indices.end(), indices.begin(), indices.end());
    }
    return Share(std::move(mesh));
}

MeshBuilder::Point MeshBuilder::Placed(Vec3 position, const SkinWeight& weight) const {
    // Leaves out the normal and the tint: `AddPolygon` sets the one, its callers the other.
    return {{.Position = transforms.back() * Vec4(position, 1), .Uv = style.Uv}, weight};
}

std::uint8_t MeshBuilder::BoneIndex(const std::string& bone) {
    const auto index = std::size_t(std::ranges::find(bones, bone, &MeshBone::Name) - bones.begin());
    if (index == bones.size()) {
        if (!inverseBinds.contains(bone)) throw Error(fmt::format("'{}' has no bone named '{}'", name, bone));
        // Numbered by first use, with the rest pose copied now: declaring the bone again later
        // does not change it.
        bones.push_back({bone, inverseBinds[bone]});
    }
    return std::uint8_t(index);
}

SkinWeight MeshBuilder::WeightOf(const Ring& ring) {
    if (ring.Bone.empty()) return style.Weight;
    const std::uint8_t first = BoneIndex(ring.Bone);
    if (ring.SecondBone.empty()) return {{first, first}};
    return {{first, BoneIndex(ring.SecondBone)}, ring.SecondShare};
}

std::vector<std::uint32_t>& MeshBuilder::IndicesOf(int part) {
    // Skipped numbers get empty lists, so that a part's place remains its number.
    if (std::size_t(part) >= parts.size()) parts.resize(part + 1);
    return parts[part];
}

void MeshBuilder::AddPolygon(std::vector<Point> points, bool reversed) {
    const auto coincide = [](const Point& a, const Point& b) {
        return NearlyEqual(a.Vertex.Position, b.Vertex.Position);
    };
    // Where a ring narrows to a point, a side quad has two corners in one place and becomes a
    // triangle here. `unique` compares neighbours in the list only, so the last and first need a
    // check of their own.
    points.erase(std::unique(points.begin(), points.end(), coincide), points.end());
    if (points.size() > 1 && coincide(points.front(), points.back())) points.pop_back();
    if (reversed) std::ranges::reverse(points);

    std::vector<Vec3> outline;
    outline.reserve(points.size());
    for (const Point& point : points) outline.push_back(point.Vertex.Position);
    const Vec3 area = AreaNormal(outline);
    // Drops what has shrunk to a line or a point, such as the cap at a cone's tip, which has no
    // direction to normalize.
    if (LengthSquared(area) == 0) return;
    const Vec3 normal = glm::normalize(area);

    auto& indices = IndicesOf(style.Part);
    // Has to precede the adding of vertices, as their present count is where this polygon's
    // corners begin.
    for (const std::uint32_t corner : Triangulate(outline, normal))
        indices.push_back(std::uint32_t(vertices.size()) + corner);
    for (const Point& point : points) {
        vertices.emplace_back(point.Vertex).Normal = normal;
        weights.push_back(point.Weight);
    }
}

void MeshBuilder::SmoothFrom(std::size_t firstVertex) {
    constexpr float StepsPerMetre = 2000;
    const auto placeOf = [](const Vertex& vertex) {
        const Vec3 place = glm::round(vertex.Position * StepsPerMetre);
        return std::tuple(place.x, place.y, place.z);
    };
    const auto added = std::span(vertices).subspan(firstVertex);
    std::map<std::tuple<float, float, float>, std::vector<Vec3>> normalsAt;
    // All are gathered before the first is changed, so that blended normals do not flow into later
    // sums.
    for (const Vertex& vertex : added) normalsAt[placeOf(vertex)].push_back(vertex.Normal);
    for (Vertex& vertex : added) {
        Vec3 sum{};
        for (const Vec3 normal : normalsAt[placeOf(vertex)]) {
            // Faces less than about 63 degrees apart blend: the sides of a ten-sided cylinder, 36
            // apart, do, and its caps, at 90, stay sharp. The vertex's own normal passes too, so
            // the sum cannot be zero.
            if (Dot(normal, vertex.Normal) > CreaseCosine) sum += normal;
        }
        vertex.Normal = Normalized(sum);
    }
}

}  // namespace content
