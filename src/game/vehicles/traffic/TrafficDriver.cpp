#include "game/vehicles/traffic/TrafficDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/Layers.h"
#include "game/core/SectorManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

// Following the lane
constexpr float LaneEndReach = 3;           // Metres.
constexpr float LineFollowAccuracy = 0.1f;  // As a share of the lane's width.
constexpr float ReturnToLineSpeed = 3;

// Speed
constexpr int MinCruisePercent = 20;  // Of the car's top speed.
constexpr int MaxCruisePercent = 39;
constexpr float SpeedAccuracy = 0.1f;  // Metres per second.
constexpr float MinSpeedShare = 0.2f;
constexpr float SpeedLimitDistance = 30;  // Metres.
constexpr float OnBrakeForceRate = 3;     // Per second, like the next.
constexpr float AccelerationImitationRate = 0.4f;
constexpr float CalculateStartSpeedTime = 0.2f;  // Seconds.

// Looking ahead
constexpr float StayTimeout = 0.3f;  // Seconds.
constexpr float LookAheadTime = 1.2f;
constexpr float MinTriggerSize = 2;        // Metres.
constexpr float TriggerClearance = 0.51f;  // As a share of its size.

// Sound
constexpr float KlaxonTimeoutMin = 3;  // Seconds.
constexpr float KlaxonTimeoutMax = 15;
constexpr float MinPitch = 0.35f;
constexpr float MaxPitch = 1.1f;

constexpr float GraceTime = 2;  // Seconds in which a new car may stray from the active sectors.

}  // namespace

void TrafficDriver::Init(Ref<DrivableVehicle> car, Ref<RoadPoint> from, Ref<RoadPoint> to, int startLine) {
    TakeWheel(car);
    car->ConstraintsSetup(true);
    fromPoint = from;
    toPoint = to;
    line = startLine;
    lane = TrafficManager::Instance()->CalcTargetPoint(from, to, line);
    initPoint = from->Point;
    initTime = Time::Now();
    controlled = true;
    stayTimeout = 0;
    klaxonTimeout = KlaxonTimeoutMin;
    cruiseVel = std::min(car->MaxSpeed * float(Random().Int(MinCruisePercent, MaxCruisePercent + 1)) / 100, SpeedLimit);

    const Ref<Node> seat = car->VehiclePoints.TrafficDriverPosition;
    GetNode()->SetPose(seat->Position(), seat->Rotation());
    trigger = GetNode()->Get<BoxCollider>();
    trigger->SetCenter(Vec3(0, trigger->Size().y, trigger->Size().z) * TriggerClearance);
    slowUpdateProc = SlowUpdateProc(
        [this] {
            ResizeTrigger();
            LeaveIfOutOfRange();
        },
        SlowUpdatePeriod);
    StartRoutine(CalculateStartSpeed());
}

void TrafficDriver::DeInit() {
    controlled = false;
    AiDriver::DeInit();
}

void TrafficDriver::DisableControll() {
    controlled = false;
    if (drivableVehicle) SetBrakes(drivableVehicle->VehicleSpecificPrefab->BrakeTorque);
}

Routine TrafficDriver::CalculateStartSpeed() {
    lastVehicle = nullptr;
    sawTrafficLight = false;
    const auto followsAnother = [this] {
        return lastVehicle && NearlyEqual(lastVehicle->GetNode()->Forward(), rootBody->GetNode()->Forward());
    };
    while (controlled && Time::Now() - initTime < CalculateStartSpeedTime && !followsAnother() && !sawTrafficLight)
        co_await EndOfFrame();
    if (!controlled) co_return;

    Vec3 velocity = Normalized(lane.End - lane.Start) * cruiseVel / KmhPerMetrePerSecond;
    if (sawTrafficLight) velocity = {};
    if (followsAnother()) velocity = lastVehicle->MainRigidbody()->Velocity();
    rootBody->SetVelocity(velocity);
}

void TrafficDriver::OnTriggerStay(Ref<Collider> other) {
    if (!controlled) return;
    stayTimeout = StayTimeout;
    if (Time::Now() - initTime > CalculateStartSpeedTime) return;
    if (const auto vehicle = other->GetNode()->GetInParents<DrivableVehicle>()) lastVehicle = vehicle;
    sawTrafficLight |= other->GetNode()->Layer() == layers::TrafficPseudoObstacles;
}

void TrafficDriver::OnFrame() {
    if (!controlled || Time::Delta() == 0) return;
    if (drivableVehicle->OnGround) Drive();
    slowUpdateProc.ProceedOnFixedUpdate(Time::Delta());  // Last: it may return the car.
}

void TrafficDriver::Drive() {
    const float delta = Time::Delta();
    Klaxon();
    stayTimeout = std::max(0.0f, stayTimeout - delta);
    const Course course = FollowLane();
    MeasureSpeed();

    const float cruise = CalcCurrentCruiseVel();
    const float shortfall = cruise * course.SpeedShare - speed;
    const float throttle = std::abs(shortfall) > SpeedAccuracy ? Sign(shortfall) : 0;
    const bool braking = IsBraking(throttle);
    accelerationImitation = cruise == 0 ? 0 : Lerp(accelerationImitation, 1, delta * AccelerationImitationRate);
    onBrakeForceMultiplier =
        braking ? Lerp(onBrakeForceMultiplier, OnBrakeForceMultiplier, delta * OnBrakeForceRate) : 0;
    if (EngineAudioSource) {
        EngineAudioSource->Pitch =
            Clamp(Lerp(EngineAudioSource->Pitch, accelerationImitation + MinPitch, delta), MinPitch, MaxPitch);
    }

    const VehicleSpecific& tuning = *drivableVehicle->VehicleSpecificPrefab;
    Pull(tuning.PullForce * throttle * (braking ? onBrakeForceMultiplier : accelerationImitation),
         tuning.EngineTorque * throttle * accelerationImitation);
    const float angle = Steer(ToLocal(course.Direction).x, tuning.RotateForce, tuning.SteerMaxAngle);
    if (!steeringWheels.empty()) drivableVehicle->SteerStabilization(angle);
    drivableVehicle->ApplyStabilization(delta * StabilizationForce);
}

TrafficDriver::Course TrafficDriver::FollowLane() {
    const auto traffic = TrafficManager::Instance();
    const Ref<Node> car = rootBody->GetNode();
    if (Distance(car->Position(), lane.End) < LaneEndReach) {
        TrafficManager::GetNextRoute(fromPoint, toPoint, line);
        lane = traffic->CalcTargetPoint(fromPoint, toPoint, line);
    }
    const Vec3 along = Normalized(lane.End - lane.Start);
    const Vec3 toEnd = lane.End - car->Position();
    Vec3 direction = Normalized(toEnd);
    float alignment = Dot(direction, car->Forward());
    // Level, or the lane's lift above the road would count as straying from it.
    if (Length(Cross(Flat(toEnd), Flat(along))) > traffic->RoadLineSize * LineFollowAccuracy) {
        const Vec3 side = Cross(along, axis::Up);
        direction = Normalized(direction + side * ReturnToLineSpeed * Dot(side, direction));
        alignment /= 2;
    }
    return {direction, std::max(std::abs(alignment), MinSpeedShare)};
}

float TrafficDriver::CalcCurrentCruiseVel() const {
    if (RoadBlocked()) return 0;
    const bool limited = Distance(rootBody->GetNode()->Position(), toPoint->Point) < SpeedLimitDistance;
    return (limited ? std::min(cruiseVel, toPoint->SpeedLimit) : cruiseVel) / KmhPerMetrePerSecond;
}

void TrafficDriver::Klaxon() {
    klaxonTimeout = RoadBlocked() ? klaxonTimeout - Time::Delta() : KlaxonTimeoutMin;
    if (klaxonTimeout >= 0) return;
    klaxonTimeout = Random().Float(KlaxonTimeoutMin, KlaxonTimeoutMax);
    if (const auto sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetNode()->Position(), TypeOfSound::Klaxon);
}

void TrafficDriver::ResizeTrigger() {
    const float length = std::max(std::abs(speed) * LookAheadTime, MinTriggerSize);
    trigger->SetSize({Vec2(trigger->Size()), length});
    trigger->SetCenter({Vec2(trigger->Center()), length / 2});
}

void TrafficDriver::LeaveIfOutOfRange() {
    const auto sectors = SectorManager::Instance();
    const Vec3 position = rootBody->GetNode()->Position();
    if (sectors->IsInActiveSector(position)) return;
    if (Time::Now() - initTime < GraceTime && sectors->IsInActiveSector(initPoint)) return;
    if (!CameraManager::Instance()->IsInCameraFrustrum(position))
        TrafficManager::Instance()->TrafficVehicleOutOfRange(drivableVehicle);
}

}  // namespace game
