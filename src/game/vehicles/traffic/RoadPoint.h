#pragma once

#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace game {

class RoadPoint;

struct RoadLink {
    engine::Ref<RoadPoint> Link;
    float SpacerLineWidth = 0;  ///< Metres added to the side offset of every lane, as for a central strip.
};

/// Where one lane of a link begins and ends.
struct Lane {
    engine::Vec3 Start{};
    engine::Vec3 End{};
};

/// A point of the graph of roads or of sidewalks. Links are mirrored; more than two make a crossing.
class RoadPoint : public engine::Tracked {
public:
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    engine::Vec3 Point{};
    std::vector<RoadLink> RoadLinks;
    int LineCount = 1;                ///< Lanes in each direction, counted from 1 in the middle of the road.
    float SpeedLimit = NoSpeedLimit;  ///< Kilometres per hour.

    /// Null when there is none.
    const RoadLink* LinkTo(const RoadPoint& other) const;
    /// 0 without a link.
    float GetSpaceLineWidthToNode(const RoadPoint& other) const;
};

/// The shape of the lanes of one graph. Traffic keeps to the right.
struct LaneGeometry {
    float LaneWidth = 0;        ///< Metres.
    float CrossingSetback = 0;  ///< Metres, for each lane of a crossing, by which lanes stop short of it.
    float Lift = 0;             ///< Metres above the points.

    Lane Between(const RoadPoint& from, const RoadPoint& to, int line) const;
};

}  // namespace game
