#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Tilts a flat mark that hovers over the hero toward the main camera, about the camera's right hand. The camera
/// looks at such a mark from nearly level, and would see it edge on; leaning so, a mark that points away raises its
/// tip and one that points back lowers it, so that up on the screen still means ahead.
class LeanTowardCamera : public engine::Component {
public:
    float Lean = 40;  ///< Degrees.

    void OnAfterAnimation() override;
};

}  // namespace game
