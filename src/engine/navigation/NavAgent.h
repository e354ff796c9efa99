#pragma once

#include "engine/navigation/NavMesh.h"

namespace engine {

/// Keeps a path from wherever its node is and says where to head next. It never moves the node.
/// Disabling it drops the path; off the mesh or disabled, its operations fail quietly.
class NavAgent final : public Component {
public:
    /// What lies along the path.
    struct Probe {
        Vec3 Position{};
        float Distance = 0;
        NavArea Area = NavArea::Ground;
        bool Blocked = false;  ///< It stopped early, at an area that was not asked for.
    };

    float Speed = 3.5f;          ///< Metres per second; the length of `DesiredVelocity`.
    float StoppingDistance = 0;  ///< Metres from the end at which `DesiredVelocity` becomes zero.
    float CornerRadius = 0.4f;   ///< Metres within which a corner counts as passed.
    NavAreas Areas = NavAreas::All;
    bool Stopped = false;  ///< Keeps the path but desires no velocity.
    int AgentType = 0;     ///< Which of the scene's meshes it keeps to.
    /// Metres: a destination farther off the mesh than a path allows is taken to the mesh's nearest point within
    /// this, as for a car sent after someone on foot.
    float DestinationReach = 0;

    bool IsOnMesh() const;
    /// A path from here, without taking it.
    std::optional<NavPath> PathTo(Vec3 point) const;
    /// Plans at once and tells whether there is a path, if only a partial one.
    bool SetDestination(Vec3 point);
    void SetPath(NavPath path);
    void ClearPath();
    bool HasPath() const;

    /// The three give the node's own position, or zero, when there is no path.
    Vec3 Destination() const;
    Vec3 SteeringTarget() const;
    Vec3 DesiredVelocity() const;
    float RemainingDistance() const;
    /// Metres across from the node to the leg of the path that it walks, over the ground; infinite without a path.
    float Straying() const;
    /// Walks the path for a distance, to its end, or up to the first area outside `allowed`.
    Probe ProbePath(float distance, NavAreas allowed = NavAreas::All) const;

    void OnDisable() override { ClearPath(); }

private:
    /// The corners still ahead, once those that the node has reached are dropped.
    std::span<const Vec3> Ahead() const;

    std::vector<Vec3> corners;
    mutable std::size_t nextCorner = 0;
};

/// A box that is cut out of the mesh while it is live, and follows its node.
class NavObstacle final : public Component {
public:
    Vec3 Size{1};
    Vec3 Center{};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
