/*
 * Works out where a lane of a link starts and ends. Each end is shifted sideways by the spacer and
 * the lane's number, pulled back if it lies at a crossing, and lifted. The neighbouring link
 * matters as well, so that lanes meet at a bend.
 */
#include "game/vehicles/traffic/RoadPoint.h"

using namespace engine;

namespace game {

namespace {

/// The side direction at one end of a link, and by how much lanes spread there to keep their width round a bend.
struct SideNormal {
    Vec3 Direction;
    float Spread;
};

// At a point with exactly two links, the side lies across the mean of the two headings. The spread
// is 1 on a straight road and about 1.41 at a right angle.
SideNormal LineNormal(const RoadPoint& point, const RoadPoint& opposite) {
    const Vec3 arriving = Normalized(point.Point - opposite.Point);
    if (point.RoadLinks.size() != 2) return {Cross(arriving, axis::Up), 1};
    const RoadPoint& next = *point.RoadLinks[point.RoadLinks[0].Link == &opposite ? 1 : 0].Link;
    const Vec3 leaving = Normalized(next.Point - point.Point);
    return {Cross(Normalized(arriving + leaving), axis::Up), std::max(1.0f, Length(arriving - leaving))};
}

float CalculateSpacerLineWidth(const RoadPoint& a, const RoadPoint& b) {
    const float sum = a.GetSpaceLineWidthToNode(b) + b.GetSpaceLineWidthToNode(a);
    // Widths of 2 and 4 give 3; with a link one way only, its width counts in full.
    return a.LinkTo(b) && b.LinkTo(a) ? sum / 2 : sum;
}

Vec3 CrossRoadShift(const RoadPoint& point, Vec3 direction, float setback) {
    return point.RoadLinks.size() > 2 ? direction * setback * float(point.LineCount) : Vec3();
}

}  // namespace

const RoadLink* RoadPoint::LinkTo(const RoadPoint& other) const {
    const auto found = std::ranges::find_if(RoadLinks, [&](const RoadLink& link) { return link.Link == &other; });
    return found == RoadLinks.end() ? nullptr : &*found;
}

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint& other) const {
    const RoadLink* link = LinkTo(other);
    return link ? link->SpacerLineWidth : 0;
}

Lane LaneGeometry::Between(const RoadPoint& from, const RoadPoint& to, int line) const {
    const Vec3 direction = Normalized(to.Point - from.Point);
    const float spacer = CalculateSpacerLineWidth(from, to);
    const auto sideways = [&](SideNormal normal) {
        // Aims for the middle of the lane: with a spacer of 1 and lanes 4 wide, lane 2 lies 1 + 4
        // * 1.5 = 7 metres out.
        return normal.Direction * (spacer + LaneWidth * (float(line) - 0.5f) * normal.Spread);
    };
    const Vec3 lift = axis::Up * Lift;
    // The two normals are taken facing opposite ways, so one is added and the other subtracted to
    // stay on the same side of the road.
    return {from.Point + CrossRoadShift(from, direction, CrossingSetback) + sideways(LineNormal(from, to)) + lift,
            to.Point - CrossRoadShift(to, direction, CrossingSetback) - sideways(LineNormal(to, from)) + lift};
}

}  // namespace game
