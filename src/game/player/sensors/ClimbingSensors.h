#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace game {

/// Two forward rays that tell a wall from its upper edge.
class ClimbingSensors : public engine::Component {
public:
    struct Reading {
        bool HasWall = false;
        bool ShouldClimbToTop = false;  ///< Only the lower ray still meets the wall.
    };

    float RaycastLength = 1;                    ///< Metres.
    engine::Ref<engine::Node> TopPoint;         ///< At the head.
    engine::Ref<engine::Node> BottomPoint;      ///< At the hips.
    engine::Ref<engine::Node> playerTransform;  ///< The rays run along its forward axis.
    engine::LayerMask HookLayerMask;            ///< What can be climbed.
    int maxNoWallTick = 10;  ///< Checks for which a lost wall still counts, to get past windows and pipes.
    float disableTime = 1;   ///< Seconds without a grip after jumping off.
    bool DrawDebug = false;

    Reading CheckWall();
    /// Whether both rays meet a wall square enough to grip, now, without the memory that bridges windows.
    bool FacesWall() const;
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }

private:
    bool SeesWallFrom(engine::Ref<engine::Node> point) const;

    bool disabled = false;
    bool prevHasWall = false;
    int timer = 0;
    float lastCheckTime = 0;
};

}  // namespace game
