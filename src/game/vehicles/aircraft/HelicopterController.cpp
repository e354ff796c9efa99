#include "game/vehicles/aircraft/HelicopterController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/frontend/InGameLogManager.h"
#include "game/input/Controls.h"
#include "game/input/panels/ControlPanels.h"
#include "game/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float EnterInAnimationLength = 5;
constexpr float GroundRayLift = 0.2f;
constexpr float GroundCheckRayDistance = 1;
constexpr float MaximumHelicopterY = 200;
constexpr float NoClimb = 0.05f;
constexpr float HoverDamping = 2;  ///< Per second: how fast a rise or a fall dies away once the buttons are let go.
constexpr float AimDistance = 100;
/// Degrees round from straight behind, toward the side that the view already looks from, at which the hero's own view
/// frames him in his seat while the cabin readies: from there the door and the cockpit show in the middle of the whole
/// machine, and the tail boom does not sweep across the picture.
constexpr float SeatViewQuarter = 65;
}  // namespace

void HelicopterController::Init(Ref<game::DrivableVehicle> drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    IsInitialized = false;
    toldOfSpinUp = false;
    currentHelicopter = drivableVehicle.As<DrivableHelicopter>();
    GroundCheck();
    OpenCabine(true);
    StartRoutine(DeferredInit());
}

Routine HelicopterController::DeferredInit() {
    co_await Seconds(EnterInAnimationLength);
    IsInitialized = true;
    followsSeat = false;
    MainRigidbody->SetAngularDrag(RigidbodyAngularDrag);
    VehicleController::SetCameraFollowTarget(DrivableVehicle);
}

void HelicopterController::SetCameraFollowTarget(Ref<game::DrivableVehicle>) {
    // The hero's own node stays at the door while his body is drawn over into the seat, so a view that followed it
    // looked past the cabin at where he had stood. It follows his body instead, and from far enough off to stand
    // clear of the hull and the rotor, which stop nothing from now on.
    const auto camera = SceneInstance<CameraManager>::Get();
    const auto mode = camera ? camera->GetCurrentCameraMode() : nullptr;
    if (!mode || !player) return;
    if (!seatView) seatView = GetNode()->AddChild("SeatView");
    const Vec3 eye = DrivableVehicle->GetNode()->PointToLocal(Camera::Main()->GetNode()->Position());
    seatViewSide = eye.x < 0 ? -1.0f : 1.0f;
    followsSeat = true;
    FollowSeat();
    camera->SetCameraTarget(seatView);
    mode->SetCameraConfigMode("Seated");
    mode->Reset();
}

void HelicopterController::FollowSeat() const {
    if (!followsSeat || !player || !DrivableVehicle) return;
    // Faced so that behind it lies the quarter on the side the view came from.
    const Quat quarter = FromEuler(0, -seatViewSide * SeatViewQuarter, 0);
    seatView->SetPose(player->GetHips()->Position(), DrivableVehicle->GetNode()->Rotation() * quarter);
}

void HelicopterController::DeInit(Callback callbackAfterDeInit) {
    StopAllRoutines();
    followsSeat = false;
    if (isGrounded) StopVehicle(false);
    currentHelicopter->Abandon(!isGrounded);
    currentHelicopter = nullptr;
    verticalForce = forwardTilt = forwardForce = rightTilt = rightForce = 0;
    OpenCabine(false);
    const auto part = VehicleSpecific.As<HelicopterSpecific>();
    DeInitAfter(part ? part->GetOutAnimationTime : 0, std::move(callbackAfterDeInit));
}

void HelicopterController::OpenCabine(bool getIn) const {
    const auto part = VehicleSpecific.As<HelicopterSpecific>();
    if (!part || !part->CabinAnimator || !DrivableVehicle->AnimateGetInOut) return;
    part->CabinAnimator->SetBool("EnterIn", getIn);
    part->CabinAnimator->SetTrigger("Open");
    if (OpenCabineSound) PointSoundManager::Instance()->PlayCustomClipAtPoint(GetNode()->Position(), OpenCabineSound);
}

void HelicopterController::StopVehicle(bool) {
    if (!currentHelicopter) return;
    float& rotor = currentHelicopter->CurrentBladesRotateSpeed;
    rotor = std::min(rotor, AvaibleToFlyBladesRotateSpeed);
}

void HelicopterController::OnStep() {
    if (!IsInitialized) {
        FollowSeat();
        return ShowSpinUp(0);
    }
    VehicleController::OnStep();
    float& rotor = currentHelicopter->CurrentBladesRotateSpeed;
    rotor = Clamp(rotor + Time::Step, 0, MaxBladesRotateSpeed);
    const bool avaibleToFly = rotor >= AvaibleToFlyBladesRotateSpeed;
    ShowSpinUp(rotor / AvaibleToFlyBladesRotateSpeed);
    GroundCheck();
    MainRigidbody->SetUsesGravity(!avaibleToFly);
    if (!avaibleToFly) return;

    VerticalControl();
    if (isGrounded) return;
    TiltControl();
    HorizontralRotateControl();
}

void HelicopterController::ShowSpinUp(float share) {
    if (const auto panel = SceneInstance<HelicopterControlPanel>::Get(); panel && panel->SpinUpIndicator)
        panel->SpinUpIndicator->FillAmount = Clamp01(share);
    if (share >= 1 || toldOfSpinUp || Controls::GetAxis("Vertical_Heli") <= 0) return;
    toldOfSpinUp = true;
    if (const auto feed = SceneInstance<InGameLogManager>::Get())
        feed->RegisterNewMessage(MessageType::Item, "The rotor is winding up");
}

void HelicopterController::GroundCheck() {
    const Ref<Node> body = DrivableVehicle->GetNode();
    isGrounded = Physics::Raycast({body->Position() + body->Up() * GroundRayLift, -body->Up()}, GroundCheckRayDistance,
                                  {GroundLayerMask, false})
                     .has_value();
}

void HelicopterController::VerticalControl() {
    const float input = Controls::GetAxis("Vertical_Heli");
    if (input == 0) {
        // Let go, it settles into a hover as briskly as it turns from climbing to sinking: it used to climb on for
        // ten times the height that it had gained while the button was held.
        verticalForce = Lerp(verticalForce, 0, Time::Step * float(VerticalMovementBrakeForce));
        MainRigidbody->AddForce(axis::Up * -MainRigidbody->Velocity().y * HoverDamping, Push::Acceleration);
    } else if (Sign(input) == Sign(verticalForce) || std::abs(verticalForce) <= NoClimb) {
        verticalForce += VerticalMovementVelocity * input;
    } else {
        verticalForce = Lerp(verticalForce, 0, Time::Step * float(VerticalMovementBrakeForce));
    }
    verticalForce = Clamp(verticalForce, -MaxVerticalVelocity, MaxVerticalVelocity);
    if (DrivableVehicle->GetNode()->Position().y >= MaximumHelicopterY) verticalForce = -MaxVerticalVelocity;
    MainRigidbody->AddLocalForce(axis::Up * verticalForce, Push::Acceleration);
}

void HelicopterController::TiltControl() {
    Sway(Controls::GetAxis("Vertical"), forwardTilt, forwardForce);
    Sway(Controls::GetAxis("Horizontal"), rightTilt, rightForce);
    const Ref<Node> body = DrivableVehicle->GetNode();
    body->SetEuler({forwardTilt, body->Euler().y, -rightTilt});
    // The tilt shows the way it flies, but the push stays level: along the tilted nose it drove the helicopter down
    // whenever it flew ahead, into the ground or the sea unless the player kept climbing.
    MainRigidbody->AddForce(FromEuler(0, body->Euler().y, 0) * Vec3(rightForce, 0, forwardForce), Push::Acceleration);
}

void HelicopterController::Sway(float input, float& tiltAngle, float& force) const {
    if (input == 0) {
        tiltAngle = Lerp(tiltAngle, 0, Time::Step);
        force = Lerp(force, 0, Time::Step);
    } else {
        tiltAngle = Clamp(tiltAngle + input * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
        force = Clamp(force + input * SideMovementForce, -MaximumSideForce, MaximumSideForce);
    }
}

void HelicopterController::HorizontralRotateControl() const {
    const Ref<Node> camera = Camera::Main()->GetNode();
    const Vec3 aim = DrivableVehicle->GetNode()->PointToLocal(camera->Position() + camera->Forward() * AimDistance);
    MainRigidbody->AddLocalTorque(axis::Up * TorqueForce * Normalized(aim).x);
}

}  // namespace game
