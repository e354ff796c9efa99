#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/vehicles/traffic/RoadPoint.h"

namespace game {

/// Owns the points of one graph, and reads and writes its text.
class RoadMap {
public:
    /// Throws for a text that is not a sound array of road points.
    static RoadMap FromJson(std::string_view text);
    std::string ToJson() const;

    RoadPoint& AddPoint(engine::Vec3 position);
    const std::vector<engine::Ref<RoadPoint>>& Points() const { return points; }

private:
    std::vector<std::unique_ptr<engine::Tracked>> owned;
    std::vector<engine::Ref<RoadPoint>> points;
};

}  // namespace game
