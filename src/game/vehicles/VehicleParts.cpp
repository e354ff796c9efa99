/*
 * Small components that sit on the parts of a vehicle: two lookups, a contact relay and the wheel
 * logic. The wheel logic changes the physical radius on a slowed fixed update, and places the
 * visible model on each frame from the hub that results.
 */
#include "game/vehicles/VehicleParts.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/input/widgets/Wheel.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {
constexpr float RadiusUpdatePeriod = 0.1f;
constexpr float MaxRadiusFactor = 1.5f;
}  // namespace

Ref<BoxCollider> VehicleSource::SourceCollider() const { return GetNode()->Get<BoxCollider>(); }

Ref<DrivableVehicle> VehicleSource::RootVehicle() const { return GetNode()->GetInParents<DrivableVehicle>(); }

void OnCollisionEnterRerouting::OnContactBegin(const Contact& contact) {
    if (Reciever) Reciever->OnContactBegin(contact);
}

void SimpleWheelController::OnCreate() {
    if (!WheelModel) WheelModel = GetNode()->Child(0);
    if (!Wheel) Wheel = GetNode()->Get<SprungWheel>();
    startWheelRadius = Wheel->Radius;
    slowUpdateProc = SlowUpdateProc([this] { AdjustRadius(); }, RadiusUpdatePeriod);
}

void SimpleWheelController::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

void SimpleWheelController::OnFrame() {
    if (!Wheel->IsLive()) return;
    const Vec3 hub = Wheel->HubPosition();
    WheelModel->SetPose(IsBikeWheel && WheelPoint ? WithY(WheelPoint->Position(), hub.y) : hub, Wheel->HubRotation());
}

// Grows the wheel in the air and shrinks it twice as fast on the ground, down to its starting
// size. A radius of 0.4 stops growing once it reaches 0.6; the last addition may overshoot
// slightly.
void SimpleWheelController::AdjustRadius() {
    if (!Wheel->IsLive()) return;
    if (Wheel->IsGrounded()) {
        Wheel->Radius = std::max(startWheelRadius, Wheel->Radius - 2 * Time::Step);
    } else if (Wheel->Radius < startWheelRadius * MaxRadiusFactor) {
        Wheel->Radius += Time::Step;
    }
}

void SimpleWheelController::ResetWheelCollider() {
    // The stored radius is 0 until OnCreate has run, and must not be applied then.
    if (startWheelRadius > 0) Wheel->Radius = startWheelRadius;
}

}  // namespace game
