#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

enum class NavArea : std::uint8_t { Ground, Water, Blocked };

/// A set of areas.
enum class NavAreas : unsigned { Ground = 1, Water = 2, All = 3 };

/// World-space triangles that go into a bake.
struct NavSource {
    TriangleMesh Triangles;
    NavArea Area = NavArea::Ground;
    /// Cuts the triangles into solid pieces: each is where one piece ends in `Triangles.Indices` and the next begins.
    /// A piece that closes round its inside, wound outwards, is solid all through, so that nothing within it is walked
    /// on, whatever floor it stands on. An open piece, like the triangles after the last end, only bounds what it
    /// faces.
    std::vector<std::size_t> SolidEnds;
};

struct NavBakeSettings {
    float AgentRadius = 0.5f;  ///< Metres, like the next three.
    float AgentHeight = 2;
    float MaxStep = 0.45f;
    float CellSize = 0.25f;
    float MaxSlope = 45;  ///< Degrees.
};

/// The live, solid colliders without a body below a node, as bake input, each one a solid piece.
NavSource StaticSolids(Ref<Node> root, NavArea area = NavArea::Ground);

/// Goes up whenever the same sources and settings would bake otherwise, so that a stored bake can tell it is stale.
inline constexpr std::uint64_t NavBakeRevision = 2;

/// Slow for a large world: bake that at build time and ship the bytes.
std::vector<std::uint8_t> BakeNavMesh(std::span<const NavSource> sources, const NavBakeSettings& settings = {});

/// Makes baked data one of the scene's navigation meshes while it is live. Damaged data is logged and gives no mesh.
/// A scene may hold one mesh for each kind of agent, as agents of different sizes need different clearances.
class NavMesh final : public Component {
public:
    explicit NavMesh(std::shared_ptr<const std::vector<std::uint8_t>> baked, int agentType = 0)
        : baked(std::move(baked)), agentType(agentType) {}

    int CallOrder() const override { return Groundwork; }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const std::vector<std::uint8_t>> baked;
    int agentType;
};

struct NavPoint {
    Vec3 Position{};
    NavArea Area = NavArea::Ground;
};

struct NavPath {
    std::vector<Vec3> Corners;  ///< From the start to the end.
    bool Complete = false;      ///< False when it only gets as near as it can.
};

/// Questions to the scene's navigation mesh for a kind of agent. Without one, nothing is found.
class Navigation {
public:
    static std::optional<NavPoint> Nearest(Vec3 point, float maxDistance, NavAreas areas = NavAreas::All,
                                           int agentType = 0);
    /// Fails when either end is more than a few metres off the mesh.
    static std::optional<NavPath> FindPath(Vec3 from, Vec3 to, NavAreas areas = NavAreas::All, int agentType = 0);
};

}  // namespace engine
