#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/camera/CameraModeType.h"

namespace game {

/// The camera passes through this node's colliders.
class IgnoreCollision : public engine::Component {
public:
    std::vector<CameraModeType> NeededCameraMods;  ///< Empty for every mode.

    bool IsWorkingForCurrentCamera() const;
};

/// This node does not block the camera, but fades while it is in the way.
class TransparentCollision : public engine::Component {
public:
    /// It fades out altogether where the camera grazes it, as a tree's trunk, which even faded would darken half the
    /// picture from so near.
    bool FadesOutClose = false;
};

}  // namespace game
