#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace game {

class AnimationController;

/// Puts an airborne hero back when one physics step has carried it through something solid.
class DontGoThroughThings : public engine::Component {
public:
    engine::LayerMask layerMask = engine::LayerMask::All();
    float skinWidth = 0.1f;  ///< The share of the body's half width that may sink into the obstacle.

    engine::Vec3 previousPosition{};  ///< Of the body's middle.

    void SetPrevPostion(engine::Vec3 position) { previousPosition = position; }
    /// Takes the node's position.
    void SetPrevPostion();
    /// Accepts the body where it is now, however it got there.
    void ForgetPath();

    void OnStart() override;
    void OnStep() override;

private:
    void CatchTunnelling();

    engine::Ref<engine::RigidBody> myRigidbody;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<AnimationController> controller;
    float partialExtent = 0;
    float previousTime = 0;
};

}  // namespace game
