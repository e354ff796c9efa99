/*
 * Holds what both two-wheelers share: the ways a rider gets thrown off, and the wheel pair through
 * which the controllers brake, reverse and park. Triggers and contacts lead to the controller when
 * the hero rides, or to DropRider when a dummy driver does. A ridden motorcycle stays upright
 * because its roll is frozen, so the paths on which it loses its rider have to end in LetFall,
 * unless a controller still holds it.
 */
#include "game/vehicles/bikes/TwoWheeler.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "game/vehicles/traffic/DummyDriver.h"

using namespace engine;

namespace game {

namespace {

constexpr float RiddenMass = 500;
constexpr float RiddenMaxAngularSpeed = 2;
constexpr float IdleThrottle = 0.05f;
constexpr float IdleBrakeShare = 1.0f / 25;
constexpr float FrontBrakeShare = 1.0f / 5;
constexpr float MaxReverseSpeed = 10;  // Kilometres per hour.

constexpr float ParkingBrakeTorque = 400;
constexpr float SpeedForDrop = 5;
constexpr float DamageForDropMultipler = 0.003f;
constexpr float LeanPerSteer = -0.5f;
constexpr float LeanRate = 15;  // Per second.

}  // namespace

void BikeTrigger::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Node> node = other->GetNode();
    // The hero's own colliders are skipped, or the rider's body would throw itself off.
    if (!Enabled() || node->Layer() == layers::CollisionSensor || node->GetInParents<Player>()) return;
    const auto controller = GetNode()->GetInParents<DrivableVehicle>()->controller;
    if (controller && controller->IsLive()) controller->DropFrom();
}

Ref<Animator> TwoWheeler::animator() const { return GetNode()->Get<Animator>(); }

void TwoWheeler::Drive(Ref<Player> driver) {
    DrivableVehicle::Drive(driver);
    if (BikeTrigger) BikeTrigger->SetEnabled(true);
}

void TwoWheeler::GetOut() {
    DrivableVehicle::GetOut();
    if (BikeTrigger) BikeTrigger->SetEnabled(false);
}

WheelPair WheelPair::Mount(const DrivableVehicle& vehicle) {
    const auto body = vehicle.MainRigidbody();
    // Physics can't tip the bike over now; a motorcycle's controller sets the roll by hand.
    body->SetFrozen(Freeze::RotationZ);
    body->SetMass(RiddenMass);
    body->SetMaxAngularSpeed(RiddenMaxAngularSpeed);

    WheelPair pair;
    const auto steering = vehicle.GetNode()->GetInChildren<SteeringWheels>();
    if (steering && !steering->Wheels.empty()) pair.Front = steering->Wheels.front();
    for (const auto& wheel : vehicle.GetNode()->GetAllInChildren<SprungWheel>()) {
        // The last wheel that isn't the front one wins, so the order of the nodes matters if there
        // are more than two.
        if (wheel != pair.Front) pair.Rear = wheel;
    }
    // The other methods, except Park, use both wheels unchecked and rely on this.
    if (!pair.Front || !pair.Rear) throw Error(vehicle.GetNode()->Name() + " needs a steering wheel and a rear wheel");
    return pair;
}

bool WheelPair::AnyGrounded() const { return Front->IsGrounded() || Rear->IsGrounded(); }

// With a torque of 2500, input within 0.05 of zero drags both wheels with 100. Half a pull back
// while rolling forward puts 1250 on the rear and 250 on the front, which keeps the front wheel
// from taking the main load. Throttle and reversing release both brakes.
bool WheelPair::Brake(float motorInput, bool reversing, float brakeTorque) const {
    if (std::abs(motorInput) <= IdleThrottle) {
        Front->BrakeTorque = Rear->BrakeTorque = brakeTorque * IdleBrakeShare;
        return false;
    }
    const bool braking = motorInput < 0 && !reversing;
    Rear->BrakeTorque = braking ? -motorInput * brakeTorque : 0;
    Front->BrakeTorque = Rear->BrakeTorque * FrontBrakeShare;
    return braking;
}

void WheelPair::Reverse(float torque, float speed) const {
    // The speed is signed, hence the absolute value; at 10 km/h either way the torque is cut and
    // the bike coasts.
    Rear->MotorTorque = std::abs(speed) < MaxReverseSpeed ? torque : 0;
}

void WheelPair::Park(float brakeTorque) const {
    // A pair that was never mounted is empty, and parking it does nothing.
    if (!Front || !Rear) return;
    Rear->MotorTorque = 0;
    Front->BrakeTorque = Rear->BrakeTorque = brakeTorque;
}

void DrivableBike::OnContactBegin(const Contact& contact) {
    if (const auto rider = controller.As<BikeController>(); rider && !contact.Points.empty())
        rider->DropFromSpeed(ImpactOf(contact));
}

void DrivableMotorcycle::DeInit() {
    TwoWheeler::DeInit();
    LetFall();
}

void DrivableMotorcycle::Drive(Ref<Player> driver) {
    TwoWheeler::Drive(driver);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass);
    ConstraintsSetup(true);
}

bool DrivableMotorcycle::IsDoorBlockedOffset(LayerMask blockedLayerMask, Ref<Node> driver, Vec3& offset, bool) const {
    const bool left = IsSideBlocked(-1, ExitLeftMinDistance, blockedLayerMask);
    const bool right = IsSideBlocked(1, ExitRightMinDistance, blockedLayerMask);
    // A blocked left side picks entry 0 and a blocked right side entry 1, so the order of
    // EnterFromPositions matters. With both sides free, or the entry missing, the offset stays
    // zero.
    const std::size_t freeSide = left ? 0 : 1;
    offset = {};
    if (left && right) {
        offset = axis::Up * ExitUpMinDistance;
    } else if ((left || right) && freeSide < VehiclePoints.EnterFromPositions.size()) {
        offset = VehiclePoints.EnterFromPositions[freeSide]->Position() - driver->Position();
    }
    return left && right;
}

void DrivableMotorcycle::StopVehicle() {
    // Inactive wheels are included so that they get the parking brake too.
    for (const auto& wheel : GetNode()->GetAllInChildren<SprungWheel>(Inactive::Include)) {
        wheel->MotorTorque = 0;
        wheel->BrakeTorque = ParkingBrakeTorque;
    }
    MainRigidbody()->SetVelocity({});
}

void DrivableMotorcycle::SteerStabilization(float steer) {
    const Vec3 angles = GetNode()->Euler();
    // A steer of 30 aims at a roll of -15 degrees; a step of 0.02 s covers 0.3 of the way, so an
    // upright bike goes to -4.5.
    GetNode()->SetEuler({angles.x, angles.y, LerpAngle(angles.z, steer * LeanPerSteer, LeanRate * Time::Step)});
}

void DrivableMotorcycle::ConstraintsSetup(bool isIn) {
    MainRigidbody()->SetFrozen(isIn ? Freeze::RotationZ : Freeze::None);
}

void DrivableMotorcycle::LetFall() {
    ConstraintsSetup(false);
    MainRigidbody()->ResetInertia();
}

void DrivableMotorcycle::SetDummyDriver(Ref<game::DummyDriver> driver) {
    TwoWheeler::SetDummyDriver(driver);
    if (!driver || !CurrentDriver) return;
    CurrentDriver->DamageEvent.Subscribe(this, &DrivableMotorcycle::OnDriverStatusDamageEvent);
    // The driver is pooled, so the subscription must end before it is reused. The seat is captured
    // because CurrentDriver may have changed by then, and self is checked because the motorcycle
    // may be gone.
    PoolManager::Instance()->AddBeforeReturnEvent(driver, [self = Ref(this), seat = CurrentDriver](Ref<Node>) {
        if (!self) return;
        if (seat) seat->DamageEvent.Unsubscribe(self);
        // With a controller present the hero is riding, and the roll must stay frozen.
        if (!self->controller) self->LetFall();
    });
}

void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, Ref<HitEntity> owner) {
    if (!DummyDriver || !owner) return;
    // The push points from the attacker to the driver and grows with the damage: 100 gives a
    // length of 0.3.
    DropRider(owner, Normalized(DummyDriver->GetNode()->Position() - owner->GetNode()->Position()) * damage *
                         DamageForDropMultipler);
}

void DrivableMotorcycle::OnContactBegin(const Contact& contact) {
    if (contact.Points.empty() || !contact.Other) return;
    TwoWheeler::OnContactBegin(contact);
    const float impact = ImpactOf(contact);
    if (const auto rider = controller.As<MotorcycleController>()) rider->DropFromSpeed(impact);
    // A dummy driver falls above an impact of 5, while the hero's limit is in DropFromSpeed.
    if (!DummyDriver || impact <= SpeedForDrop) return;
    const auto other = OtherVehicle(contact);
    DropRider(other ? other->GetVehicleDriver() : nullptr, contact.Points.front().Normal);
}

void DrivableMotorcycle::DropRider(Ref<HitEntity> disturber, Vec3 direction) {
    // Callers must have checked DummyDriver.
    DummyDriver->DropRagdoll(disturber, direction, !DummyDriver->DriverDead, false, 0);
    if (!controller) LetFall();
}

}  // namespace game
