/*
 * Swings a car's doors through its animator, switches its tail lights, and on release puts the
 * animated nodes back into the prefab's pose.
 */
#include "game/vehicles/cars/CarSpecific.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/core/Utils.h"

using namespace engine;

namespace game {

void CarSpecific::OpenDoor(VehicleDoor door, bool isGettingIn) const {
    if (!CarAnimator) return;
    CarAnimator->SetBool("EnterInCar", isGettingIn);
    CarAnimator->SetTrigger(door == VehicleDoor::LeftDoor ? "LeftOpen" : "RightOpen");
}

void CarSpecific::ShowTaillights(bool lit) const {
    for (const auto& light : Taillights) light->SetActive(lit);
}

void CarSpecific::DeInit() {
    ShowTaillights(false);
    const Ref<Node> prefab = PoolManager::Instance()->PrefabOf(this);
    const auto original = prefab ? prefab->Get<CarSpecific>() : nullptr;
    // The last swing leaves the nodes where it moved them. Without a prefab or an animator on both
    // sides the pose stays as it is.
    if (original && original->CarAnimator && CarAnimator)
        Utils::CopyTransforms(original->CarAnimator->GetNode(), CarAnimator->GetNode());
}

}  // namespace game
