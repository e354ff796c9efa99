/*
 * Borrows the game camera for a weapon stand and slides weapons along their local x axis.
 * InitCamera keeps the earlier camera mode and target for DeInitCamera to put back, and DeInitShop
 * also sends the last moved weapon home. A slide runs as a routine over several frames; the last
 * weapon and its task id are kept so that a new move of that weapon can replace the one in
 * progress.
 */
#include "game/shop/AmmoShop.h"

#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"

using namespace engine;

namespace game {

namespace {

constexpr float ArrivalDistance = 0.1f;  // Metres.

}  // namespace

void AmmoShop::InitCamera() {
    const Ref<Node> weaponObject = Weapons.at(currentWeapIndex).WeaponObject;
    const auto director = CameraManager::Instance();
    oldCameraMode = director->GetCurrentCameraMode();
    oldCameraTarget = director->CameraTarget;
    director->SetMode(cameraMode, false);
    director->SetCameraTarget(weaponObject);
}

void AmmoShop::DeInitCamera() {
    // The saved mode also marks the camera as borrowed. It is cleared on return, so a second call
    // does not touch the camera.
    if (!oldCameraMode) return;
    CameraManager::Instance()->SetCameraTarget(oldCameraTarget);
    CameraManager::Instance()->SetMode(std::exchange(oldCameraMode, nullptr), false);
}

void AmmoShop::DeInitShop() {
    if (lastMovableObject) MoveWeapon(lastMovableObject, false);
    DeInitCamera();
}

Vec3 AmmoShop::GoalOf(const Node& weaponObject, bool forward) const {
    Vec3 goal = weaponObject.LocalPosition();
    goal.x = forward ? float(PushStrength) : 0;
    return goal;
}

void AmmoShop::MoveWeapon(Ref<Node> weaponObject, bool forward) {
    // Two slides of one weapon with opposite goals would pull it both ways in each frame. Another
    // weapon's slide may run on, so that one goes back while the next comes out.
    if (weaponObject == lastMovableObject) StopRoutine(lastMove);
    lastMovableObject = weaponObject;
    lastMove = StartRoutine(Slide(weaponObject, GoalOf(*weaponObject, forward)));
}

void AmmoShop::MoveWeaponImmediatly(Ref<Node> weaponObject, bool forward) {
    StopAllRoutines();
    lastMovableObject = weaponObject;
    weaponObject->SetLocalPosition(GoalOf(*weaponObject, forward));
}

Routine AmmoShop::Slide(Ref<Node> weaponObject, Vec3 goal) {
    // The slide ends once the weapon is nearer than ArrivalDistance, so it can rest slightly short
    // of the goal.
    while (weaponObject && Distance(weaponObject->LocalPosition(), goal) >= ArrivalDistance) {
        weaponObject->SetLocalPosition(MoveTowards(weaponObject->LocalPosition(), goal, PushSpeed));
        co_await EndOfFrame();
    }
}

}  // namespace game
