#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Layer.h"

namespace game {

enum class ObstacleType { None, ObstacleLow, ObstacleMedium, ObstacleHigh };

/// Something ahead that a character could vault onto.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    engine::Vec3 WallPoint{};  ///< On its top.
    engine::Vec3 WallNormal{};
    float Height = 0;  ///< Metres from the greatest height looked at down to its top.
    float Distance = 0;
};

class ObstacleHelper {
public:
    static Obstacle FindObstacle(engine::Vec3 pos, engine::Vec3 dir, float maxDistance, float maxHeight,
                                 engine::LayerMask mask);
    /// `None` when it is too high, or when there is no room to stand on it.
    static ObstacleType GetType(engine::Vec3 ground, engine::Vec3 wall);
};

}  // namespace game
