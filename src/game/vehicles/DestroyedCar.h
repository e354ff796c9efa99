#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

/// A pooled wreck whose wheels fly off.
class DestroyedCar : public engine::Component {
public:
    std::vector<engine::Ref<engine::RigidBody>> LeftWheels;
    std::vector<engine::Ref<engine::RigidBody>> RightWheels;
    float WheelPushStrength = 10;  ///< Newtons, for one step.

    void Init();
    /// Puts the wheels back on and returns it to its pool.
    void DeInitWithDelay(float delay);

private:
    struct StartedTranform {
        engine::Ref<engine::RigidBody> Wheel;
        engine::Ref<engine::Node> Parent;
        engine::Vec3 LocalPosition;
        engine::Quat LocalRotation;
    };

    void ThrowOff(const std::vector<engine::Ref<engine::RigidBody>>& wheels, engine::Vec3 direction);
    void PutWheelsBack();

    std::vector<StartedTranform> startedTranforms;
};

}  // namespace game
