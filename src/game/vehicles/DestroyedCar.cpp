/*
 * Throws the wheels off a pooled wreck and puts them back just before the wreck returns to its
 * pool. `Init` records where each wheel belongs, and `PutWheelsBack` uses those records once and
 * empties them.
 */
#include "game/vehicles/DestroyedCar.h"

#include <utility>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace game {

void DestroyedCar::Init() {
    startedTranforms.clear();
    ThrowOff(LeftWheels, -GetNode()->Right());
    ThrowOff(RightWheels, GetNode()->Right());
}

void DestroyedCar::ThrowOff(const std::vector<Ref<RigidBody>>& wheels, Vec3 direction) {
    for (const auto& wheel : wheels) {
        const Ref<Node> node = wheel->GetNode();
        // Has to come before the wheel is detached, which changes its parent and its local pose.
        startedTranforms.push_back({wheel, node->Parent(), node->LocalPosition(), node->LocalRotation()});
        node->SetParent({});
        // A wheel used before may still carry the speed of its last flight, which would add to the
        // push.
        wheel->SetVelocity({});
        wheel->SetAngularVelocity({});
        wheel->AddForce(direction * WheelPushStrength);
    }
}

void DestroyedCar::DeInitWithDelay(float delay) {
    const auto pools = PoolManager::Instance();
    pools->AddBeforeReturnEvent(this, [this](Ref<Node>) { PutWheelsBack(); });
    pools->ReturnToPoolWithDelay(this, delay);
}

void DestroyedCar::PutWheelsBack() {
    for (const StartedTranform& start : std::exchange(startedTranforms, {})) {
        if (!start.Wheel) continue;
        start.Wheel->GetNode()->SetParent(start.Parent);
        start.Wheel->GetNode()->SetLocalPose(start.LocalPosition, start.LocalRotation);
    }
}

}  // namespace game
