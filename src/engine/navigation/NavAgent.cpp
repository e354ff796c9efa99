/*
 * Stores a path's corners and works out, from the node's present position, which corner comes next
 * and what velocity leads there. `SetDestination` plans through `PathTo` and stores the result
 * with `SetPath`. Steering and distance queries then go through `Ahead`, which moves `nextCorner`
 * past corners already reached. That index is mutable, so const queries advance it too, and it
 * goes back only when a path is set. Obstacles merely enter and leave the list in the shared
 * `NavState`.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/navigation/NavWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float OnMeshReach = 3;  ///< Metres.
constexpr float ProbeStep = 2;

}  // namespace

bool NavAgent::IsOnMesh() const {
    return IsLive() && Navigation::Nearest(GetNode()->Position(), OnMeshReach, Areas, AgentType);
}

std::optional<NavPath> NavAgent::PathTo(Vec3 point) const {
    if (!IsLive()) return std::nullopt;
    std::optional<NavPath> path = Navigation::FindPath(GetNode()->Position(), point, Areas, AgentType);
    if (path || DestinationReach <= 0) return path;
    const auto nearest = Navigation::Nearest(point, DestinationReach, Areas, AgentType);
    if (!nearest) return std::nullopt;
    path = Navigation::FindPath(GetNode()->Position(), nearest->Position, Areas, AgentType);
    // This path ends at the substitute point rather than the one asked for, so it is marked as
    // partial.
    if (path) path->Complete = false;
    return path;
}

bool NavAgent::SetDestination(Vec3 point) {
    std::optional<NavPath> path = PathTo(point);
    if (path) SetPath(std::move(*path));
    return path.has_value();
}

void NavAgent::SetPath(NavPath path) {
    corners = std::move(path.Corners);
    // Starting at 1 gives the first leg a corner behind it, which `Ahead` reads as `nextCorner -
    // 1`.
    nextCorner = corners.size() > 1 ? 1 : 0;
}

void NavAgent::ClearPath() { SetPath({}); }
bool NavAgent::HasPath() const { return !corners.empty(); }

std::span<const Vec3> NavAgent::Ahead() const {
    const Vec3 position = GetNode()->Position();
    // The last corner is never dropped, so a path with corners always leaves at least one for
    // `SteeringTarget` to take.
    for (; nextCorner + 1 < corners.size(); ++nextCorner) {
        const Vec3 toCorner = Flat(corners[nextCorner] - position);
        // What cuts a corner wide has passed it once it is beyond both its legs.
        const bool passed = Dot(toCorner, corners[nextCorner] - corners[nextCorner - 1]) < 0 &&
                            Dot(toCorner, corners[nextCorner + 1] - corners[nextCorner]) < 0;
        if (Length(toCorner) > CornerRadius && !passed) break;
    }
    return std::span(corners).subspan(nextCorner);
}

Vec3 NavAgent::Destination() const { return HasPath() ? corners.back() : GetNode()->Position(); }
Vec3 NavAgent::SteeringTarget() const { return HasPath() ? Ahead().front() : GetNode()->Position(); }

Vec3 NavAgent::DesiredVelocity() const {
    if (Stopped || RemainingDistance() <= StoppingDistance) return {};
    return Normalized(Flat(SteeringTarget() - GetNode()->Position())) * Speed;
}

float NavAgent::RemainingDistance() const {
    float length = 0;
    Vec3 from = GetNode()->Position();
    // The exchange yields the previous point and stores this corner as the start of the next leg.
    for (const Vec3& corner : Ahead()) length += Length(Flat(corner - std::exchange(from, corner)));
    return length;
}

float NavAgent::Straying() const {
    if (!HasPath()) return Infinity;
    const Vec3 position = Flat(GetNode()->Position());
    // Called for its effect: it brings `nextCorner` up to date before the leg is chosen.
    Ahead();
    const Vec3 end = Flat(corners[nextCorner]);
    const Vec3 start = nextCorner > 0 ? Flat(corners[nextCorner - 1]) : end;
    const Vec3 leg = end - start;
    // The fraction of the leg nearest the node, held to its ends. A leg of no length would divide
    // by zero, so it counts as 0.
    const float along = leg == Vec3() ? 0 : std::clamp(Dot(position - start, leg) / Dot(leg, leg), 0.0f, 1.0f);
    return Distance(position, start + leg * along);
}

NavAgent::Probe NavAgent::ProbePath(float distance, NavAreas allowed) const {
    Probe probe{GetNode()->Position()};
    for (const Vec3& corner : Ahead()) {
        while (probe.Position != corner && probe.Distance < distance) {
            const float step = std::min({ProbeStep, distance - probe.Distance, Distance(probe.Position, corner)});
            probe.Position = MoveTowards(probe.Position, corner, step);
            // Counting at least a millimetre makes the loop end even when a step is too small to
            // move the position.
            probe.Distance += std::max(step, 0.001f);
            // Searches all areas, not just `allowed`, so that a forbidden one is found and
            // reported. Where no ground is near, the last area stands.
            if (const auto ground = Navigation::Nearest(probe.Position, OnMeshReach, NavAreas::All, AgentType))
                probe.Area = ground->Area;
            // Each area owns the bit at its own number: area 2 is allowed when the bit worth 4 is
            // set.
            probe.Blocked = (static_cast<unsigned>(allowed) >> static_cast<int>(probe.Area) & 1) == 0;
            if (probe.Blocked) return probe;
        }
    }
    return probe;
}

void NavObstacle::OnEnable() { ProcessState<NavState>().Obstacles.emplace_back(this); }
void NavObstacle::OnDisable() { RemoveFirst(ProcessState<NavState>().Obstacles, this); }

}  // namespace engine
