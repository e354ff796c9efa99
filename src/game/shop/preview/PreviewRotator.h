#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// The preview room's turntable. A swipe spins it, and it settles back to a slow turn.
class PreviewRotator : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> RotatableTransforms;
    float normalRotationSpeed = 0.1f;  ///< Degrees for each frame.

    void ResetRotators();

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<engine::Quat> startRotations;
    float startRotationSpeed = 0;
    float settled = 1;  ///< 0..1, from the end of a swipe to the slow turn.
};

}  // namespace game
