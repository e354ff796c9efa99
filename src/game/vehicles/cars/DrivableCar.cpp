/*
 * Lets a driver into a car, steadies the car against roll and lends it a detailed part with doors
 * for the length of one swing. OpenVehicleDoor borrows that part and starts a routine that lifts
 * the entry lock halfway and returns the part at the end; Drive and DeInit return it early. The
 * transformer's variant also hurts a player at the wheel when it sinks.
 */
#include "game/vehicles/cars/DrivableCar.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/player/DamageType.h"
#include "game/player/Player.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleType.h"
#include "game/vehicles/cars/CarSpecific.h"

using namespace engine;

namespace game {

namespace {
constexpr float PlainDoorTime = 1;
constexpr float DamagePerDrow = 10;  // Per second.
constexpr float DrowningHeight = -14;
}  // namespace

void DrivableCar::OnCreate() {
    DrivableVehicle::OnCreate();
    if (!GetNode()->Get<SteeringWheels>()) Log::Warning("Drivable car without steeringWheels");
    wheels = GetNode()->GetAllInChildren<SprungWheel>(Inactive::Include);
    if (wheels.empty()) Log::Error("Drivable car without wheels");
}

void DrivableCar::DeInit() {
    ReturnDoorPart();
    DrivableVehicle::DeInit();
}

void DrivableCar::Drive(Ref<Player> driver) {
    ReturnDoorPart();
    DrivableVehicle::Drive(driver);
}

bool DrivableCar::IsAbleToEnter() const {
    return !whileDoorOpenLock && !DeepInWater && DrivableVehicle::IsAbleToEnter();
}

void DrivableCar::CheckLocationOnGround() { OnGround = std::ranges::any_of(wheels, &SprungWheel::IsGrounded); }

void DrivableCar::ApplyStabilization(float force) {
    if (!OnGround) return;
    const Vec3 center = (VehiclePoints.CenterOfMass ? VehiclePoints.CenterOfMass : GetNode())->Position();
    float imbalance = 0;
    for (const auto& wheel : wheels) {
        const Vec3 mount = wheel->GetNode()->Position();
        // 0 with the hub at the mount and 1 at the full suspension distance: 0.15 of 0.3 gives
        // 0.5.
        const float extension = InverseLerp(0, wheel->SuspensionDistance, Distance(wheel->HubPosition(), mount));
        // Wheels left of the centre count positive and those on the right negative, so equal
        // extension at equal distances cancels out. With wheels 0.8 to either side, 0.75 on the
        // left and 0.25 on the right leave 0.4.
        imbalance += extension * Dot(center - mount, GetNode()->Right());
    }
    MainRigidbody()->AddLocalTorque(axis::Forward * imbalance * force);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    if (controller || vehicleSpecific || !VehicleSpecificPrefab) return;
    vehicleSpecific = BorrowSpecific(GetNode());
    whileDoorOpenLock = true;
    ShowSimpleModel(false);

    const auto carPart = vehicleSpecific.As<CarSpecific>();
    if (carPart) carPart->OpenDoor(door, isGettingIn);
    doorRoutine = StartRoutine(ReturnToPoolVehicleSpecific(carPart ? carPart->GetOutAnimationTime : PlainDoorTime));
}

Routine DrivableCar::ReturnToPoolVehicleSpecific(float timeDelay) {
    co_await Seconds(timeDelay / 2);
    whileDoorOpenLock = false;
    co_await Seconds(timeDelay / 2);
    ReturnDoorPart();
}

void DrivableCar::ReturnDoorPart() {
    // Emptied first, so a second call finds nothing and the part goes back to the pool once.
    const auto part = std::exchange(vehicleSpecific, nullptr);
    if (!part) return;
    // After an early return the routine would otherwise run on and give back a part borrowed
    // later.
    StopRoutine(doorRoutine);
    whileDoorOpenLock = false;
    PoolManager::Instance()->ReturnToPool(part);
    if (!controller) ShowSimpleModel(true);
}

void DrivableCarForTransformer::OnStep() {
    // Tests half a height above the node: at a height of 2 it is submerged once y is below -15.
    const bool submerged = GetNode()->Position().y + VehicleSpecificPrefab->MaxHeight / 2 < DrowningHeight;
    if (submerged && CurrentDriver && CurrentDriver->IsPlayer)
        CurrentDriver->OnHit(DamageType::Water, {}, DamagePerDrow * Time::Step, {}, {});
    DrivableCar::OnStep();
}

}  // namespace game
