#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// On an upper arm: bends the arm after the animation so that the hand reaches for a target.
class RealFixedJoint : public engine::Component {
public:
    engine::Ref<engine::Node> Forearm;
    engine::Ref<engine::Node> Hand;
    engine::Ref<engine::Node> Target;
    engine::Ref<engine::Node> RooTransform;       ///< Held at `OfsetRotation` while the arm is solved; may be empty.
    engine::Vec3 OfsetRotation{90, 0, 0};         ///< Degrees, like the next three.
    engine::Vec3 ForearmOfsetRotation{90, 0, 0};  ///< Added to the solved forearm.
    engine::Vec3 HandOfsetRotation{90, 0, 0};     ///< Added to the solved upper arm.
    float elbowAngle = 0;                         ///< The twist of the elbow about the line to the target.
    float Transition = 0.1f;                      ///< From the animated pose at 0 to the solved one at 1.

    void OnStart() override;
    void OnAfterAnimation() override;

private:
    void Solve(engine::Quat animatedUpperArm, engine::Quat animatedForearm);

    float upperArmLength = 0;
    float forearmLength = 0;
};

}  // namespace game
