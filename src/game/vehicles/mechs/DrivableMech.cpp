/*
 * Feeds a pilot's inputs to a walking mech's animator, and limits the mech's rigid body to yaw
 * from Drive until GetOut. Move passes on walking and turning, and for mechs other than spiders
 * also triggers turns on the spot and the shooting pose. StandUp and Down switch the animator on
 * and off around a ride.
 */
#include "game/vehicles/mechs/DrivableMech.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/player/Player.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/vehicles/mechs/MechGunController.h"

using namespace engine;

namespace game {

namespace {
constexpr float TurnBackInputValue = -0.9f;
constexpr float StandingInput = 0.1f;
constexpr float SitDownTime = 2.8f;
}  // namespace

void MechAnimationController::OnCreate() { animator = GetNode()->GetInChildren<Animator>(); }

void MechAnimationController::Move(const MechInputs& inputs) {
    animator->SetFloat("Forward", inputs.move.y);
    animator->SetFloat("Turn", inputs.move.x);
    if (isSpider) return;
    TurnOnTheSpot(inputs);
    const bool standing = std::abs(inputs.move.x) < StandingInput && inputs.move.y < StandingInput;
    animator->SetBool("MakeShoot", standing && inputs.fire && CanAim());
}

void MechAnimationController::TurnOnTheSpot(const MechInputs& inputs) {
    const bool wanted = inputs.right90 || inputs.left90 || inputs.move.y <= TurnBackInputValue;
    // The exchange stores whether the inputs are released now and yields whether they were
    // released at the last call. A held button so triggers one turn, and must be let go before the
    // next.
    if (!std::exchange(buttonsAvailableForUse, !wanted) || !wanted) return;
    animator->SetTrigger(inputs.right90 ? "Right90" : inputs.left90 ? "Left90" : "Turn180");
}

bool MechAnimationController::CanAim() const {
    const auto guns = GetNode()->Get<DrivableMech>()->GunController().As<MechGunController>();
    // Uses the guns' own sector rule, with the camera's direction; without mech guns there is no
    // pose.
    return guns && guns->DirectionPermittedForShooting(Camera::Main()->GetNode()->Forward());
}

void MechAnimationController::StandUp() {
    // A Down less than 2.8 seconds ago would otherwise still switch the animator off after the
    // mech has risen.
    CancelAllCalls();
    // Upright again, but still facing where it was parked: a mech that swung round as the hero got in would leave him
    // looking the other way.
    GetNode()->SetEuler({0, GetNode()->Euler().y, 0});
    animator->SetEnabled(true);
    // A "Down" that is still pending would sit the mech down again.
    animator->ResetTrigger("Down");
    animator->SetTrigger("Up");
}

void MechAnimationController::Down() {
    animator->SetTrigger("Down");
    CallAfter(SitDownTime, [this] { animator->SetEnabled(false); });
}

void DrivableMech::Init() {
    ArmedVehicle::Init();
    MainRigidbody()->ResetInertia();
    if (!AnimationController) AnimationController = GetNode()->Get<MechAnimationController>();
}

void DrivableMech::DeInit() {
    ArmedVehicle::DeInit();
    MainRigidbody()->ResetInertia();
}

void DrivableMech::FreezeRotation(bool freeze) const {
    MainRigidbody()->SetFrozen(freeze ? Freeze::RotationX | Freeze::RotationZ : Freeze::None);
}

void DrivableMech::Drive(Ref<Player> driver) {
    ArmedVehicle::Drive(driver);
    FreezeRotation(true);
}

void DrivableMech::GetOut() {
    ArmedVehicle::GetOut();
    FreezeRotation(false);
}

}  // namespace game
