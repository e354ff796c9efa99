#include "game/vehicles/traffic/TrafficDriver.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/Layers.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/TrafficLight.h"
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

// Locks: cars that wait on one another round a crossing, or nose to nose
constexpr float GiveWayAfter = 3;                       // Seconds of waiting on other traffic alone.
constexpr float StallSpeed = 1;                         // Metres per second, below which a car counts as waiting.
constexpr float LockMemory = 1;                         // Seconds for which a car in the way still counts.
constexpr std::uint64_t Back = std::uint64_t(1) << 48;  // Added to the turn order of a car that failed to get by.
constexpr float PassTime = 4;                           // Seconds.
constexpr float CreepSpeed = 10;                        // Kilometres per hour.
constexpr float SqueezeSpeed = 14;         // Kilometres per hour, of a car that steers round another which backs away.
constexpr int LongestLock = 8;             // Cars.
constexpr float FacingEachOther = -0.5f;   // Cosine of the angle between two cars' headings.
constexpr float ClearlyFurtherOut = 0.5f;  // Metres off its lane by which a car counts as the one to go.
constexpr float BackOffTime = 4;           // Seconds.
constexpr float BackOffDistance = 7;       // Metres.
constexpr float BackOffSpeed = 8;          // Kilometres per hour.
constexpr float RearClearance = 1.5f;      // Metres that must be free behind a car that backs up.
constexpr float GoRoundAfter = 5;          // Seconds held up by a vehicle that nobody drives, or a person who stands.
constexpr float GoRoundTime = 10;          // Seconds at most.
constexpr float GoRoundClearance = 0.8f;   // Metres between the two sides.
constexpr float RoomToPullOut = 2.5f;      // Seconds of backing up first, to have room to turn.
constexpr float PersonSize = 0.8f;         // Metres across, and along, that a car leaves a person.
constexpr float StuckTimeout = 15;  // Seconds held up by traffic alone, after which a car that nobody sees leaves.

// Signals
constexpr float TowardsTheCrossing = 0.5f;  // Cosine of the angle between a car's heading and the way to a crossing.

Ref<TrafficDriver> TrafficDriverOf(const Ref<DrivableVehicle>& car) {
    const auto driver = car->GetNode()->GetInChildren<TrafficDriver>();
    return driver && driver->IsControlled() ? driver : nullptr;
}

/// Whether a signal's stop box bars the way of a car with that heading: only while it heads into the crossing that the
/// box guards. A car that turns inside a crossing sweeps over the stop lines of the other ways, which are not for it.
bool StopsFor(const Collider& stop, Vec3 heading) {
    const auto light = stop.GetNode()->GetInParents<TrafficLight>();
    if (!light) return true;
    const Vec3 towards = Flat(light->GetNode()->Position() - stop.WorldBounds().Center());
    return Dot(Normalized(Flat(heading)), Normalized(towards)) > TowardsTheCrossing;
}

/// Left standing in the road: by a driver who was thrown off or pulled out, or who died at the wheel.
bool NobodyDrives(const DrivableVehicle& vehicle) {
    const auto pilot = vehicle.GetNode()->GetInChildren<Autopilot>();
    return !vehicle.controller && !(pilot && pilot->IsWorking()) &&
           Length(vehicle.MainRigidbody()->Velocity()) < StallSpeed;
}

/// A person who stands in the road: one who does not step aside for a car that waits on him, as his own way may lie
/// past it, so that the two would wait on each other for good. The hero is not among them: a car waits for him.
Ref<Node> PersonStandingStill(const Collider& collider) {
    if (collider.GetNode()->Layer() != layers::Character) return nullptr;
    const auto person = collider.GetNode()->GetInParents<BaseNPC>();
    if (!person || !person->NPCRigidbody || Length(person->NPCRigidbody->Velocity()) >= StallSpeed) return nullptr;
    return person->GetNode();
}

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
    blockingCars.clear();
    passing.clear();
    lastOtherBlock = passUntil = backUntil = holdUntil = standingSeen = roundUntil = -1;
    givingWayTo = nullptr;
    standingInTheWay = goingRound = {};
    stalledSince = initTime;
    turnOrder = car->GetNode().Id();
    klaxonTimeout = KlaxonTimeoutMin;
    cruiseVel = std::min(car->MaxSpeed * float(Random().Int(MinCruisePercent, MaxCruisePercent + 1)) / 100, SpeedLimit);

    const Ref<Node> seat = car->VehiclePoints.TrafficDriverPosition;
    GetNode()->SetPose(seat->Position(), seat->Rotation());
    trigger = GetNode()->Get<BoxCollider>();
    trigger->SetCenter(Vec3(0, trigger->Size().y, trigger->Size().z) * TriggerClearance);
    slowUpdateProc = SlowUpdateProc(
        [this] {
            ResizeTrigger();
            GiveWayIfLocked();
            LeaveIfOutOfRange();
        },
        SlowUpdatePeriod);
    StartRoutine(CalculateStartSpeed());
}

void TrafficDriver::DeInit() {
    controlled = false;
    blockingCars.clear();
    passing.clear();
    givingWayTo = nullptr;
    standingInTheWay = goingRound = {};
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
    const float now = Time::Now();
    const bool signal = other->GetNode()->Layer() == layers::TrafficPseudoObstacles;
    if (signal && !StopsFor(*other, rootBody->GetNode()->Forward())) return;
    const auto vehicle = other->GetNode()->GetInParents<DrivableVehicle>();
    if (vehicle && vehicle != drivableVehicle && TrafficDriverOf(vehicle)) {
        const auto known = std::ranges::find(blockingCars, vehicle, &Blocker::Car);
        if (known == blockingCars.end())
            blockingCars.push_back({vehicle, now});
        else
            known->Seen = now;
        if (PassesBy(vehicle)) return;
    } else if (vehicle && vehicle != drivableVehicle && NobodyDrives(*vehicle)) {
        if (vehicle->GetNode() == goingRound.Body) return;
        const VehicleSpecific& size = *vehicle->VehicleSpecificPrefab;
        standingInTheWay = {vehicle->GetNode(), size.MaxWidth, size.MaxLength};
        standingSeen = now;
    } else if (const auto person = PersonStandingStill(*other)) {
        if (person == goingRound.Body) return;
        standingInTheWay = {person, PersonSize, PersonSize};
        standingSeen = now;
    } else {
        lastOtherBlock = now;
    }
    stayTimeout = StayTimeout;
    if (now - initTime > CalculateStartSpeedTime) return;
    if (vehicle) lastVehicle = vehicle;
    sawTrafficLight |= signal;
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
    if (std::abs(speed) > StallSpeed) stalledSince = Time::Now();
    const Course course = FollowLane();
    MeasureSpeed();

    const bool backing = BacksOff();
    const float cruise = backing ? -BackOffSpeed / KmhPerMetrePerSecond : CalcCurrentCruiseVel();
    const float shortfall = (backing ? cruise : cruise * course.SpeedShare) - speed;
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
    // Backing up, it keeps straight, so as to leave the way it came clear.
    const float angle = Steer(backing ? 0 : ToLocal(course.Direction).x, tuning.RotateForce, tuning.SteerMaxAngle);
    if (!steeringWheels.empty()) drivableVehicle->SteerStabilization(angle);
    drivableVehicle->ApplyStabilization(delta * StabilizationForce);
}

TrafficDriver::Course TrafficDriver::FollowLane() {
    const auto traffic = TrafficManager::Instance();
    const Ref<Node> car = rootBody->GetNode();
    if (Distance(car->Position(), lane.End) < LaneEndReach) {
        // Out beyond where traffic comes in, a car turns back toward the viewer where it can, so that those that the
        // caps allow keep about him rather than wander the edges of the live city until they leave it.
        const auto sectors = SectorManager::Instance();
        const Vec3 viewer = sectors->DynamicWorldCenter();
        if (Distance(Flat(car->Position()), Flat(viewer)) > sectors->DynamicSectorSize()) {
            TrafficManager::GetNextRouteToward(fromPoint, toPoint, line, viewer);
        } else {
            TrafficManager::GetNextRoute(fromPoint, toPoint, line);
        }
        lane = traffic->CalcTargetPoint(fromPoint, toPoint, line);
    }
    const Vec3 along = Normalized(lane.End - lane.Start);
    if (const auto round = GoRound(along)) return *round;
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
    if (RoadBlocked() || HoldsFor()) return 0;
    const bool limited = Distance(rootBody->GetNode()->Position(), toPoint->Point) < SpeedLimitDistance;
    float kmh = limited ? std::min(cruiseVel, toPoint->SpeedLimit) : cruiseVel;
    if (Time::Now() < passUntil) kmh = std::min(kmh, passSpeed);
    if (goingRound.Body) kmh = std::min(kmh, CreepSpeed);
    return kmh / KmhPerMetrePerSecond;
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

bool TrafficDriver::WaitsOn(Ref<DrivableVehicle> car) const {
    if (!controlled || std::abs(speed) > StallSpeed || PassesBy(car)) return false;
    const auto known = std::ranges::find(blockingCars, car, &Blocker::Car);
    return known != blockingCars.end() && Time::Now() - known->Seen <= LockMemory;
}

bool TrafficDriver::BacksOff() const {
    return Time::Now() < backUntil && Distance(rootBody->GetNode()->Position(), backedFrom) < BackOffDistance &&
           !BlockedBehind();
}

float TrafficDriver::OffLane() const {
    const Vec3 along = Normalized(Flat(lane.End - lane.Start));
    return Length(Cross(Flat(lane.End - rootBody->GetNode()->Position()), along));
}

bool TrafficDriver::BlockedBehind() const {
    const Ref<Node> car = rootBody->GetNode();
    const VehicleSpecific& size = *drivableVehicle->VehicleSpecificPrefab;
    const Vec3 half(size.MaxWidth / 2, 0.5f, RearClearance / 2);
    const Vec3 centre = car->Position() - car->Forward() * (size.MaxLength / 2 + half.z) + car->Up();
    for (const auto& collider : Physics::OverlapBox(centre, half, car->Rotation(), {LayerMask::Castable(), false})) {
        if (collider->GetNode()->Layer() == layers::Terrain) continue;
        if (collider->GetNode()->GetInParents<DrivableVehicle>() != drivableVehicle) return true;
    }
    return false;
}

bool TrafficDriver::PassesBy(Ref<DrivableVehicle> car) const {
    return Time::Now() < passUntil && std::ranges::find(passing, car) != passing.end();
}

void TrafficDriver::GiveWayIfLocked() {
    const float now = Time::Now();
    std::erase_if(blockingCars,
                  [&](const Blocker& blocker) { return now - blocker.Seen > LockMemory || !blocker.Car; });
    if (now < passUntil) return;
    // A car that could not get by goes to the back of the order, so that another in the ring tries.
    const auto stillInTheWay = [&](const Ref<DrivableVehicle>& car) {
        return std::ranges::find(blockingCars, car, &Blocker::Car) != blockingCars.end();
    };
    if (std::ranges::any_of(passing, stillInTheWay)) turnOrder += Back;
    passing.clear();
    if (now < holdUntil || now - std::max(stalledSince, lastOtherBlock) < GiveWayAfter) return;
    if (SettleNoseToNose()) return;
    if (!goingRound.Body && standingInTheWay.Body && now - standingSeen <= LockMemory &&
        now - stalledSince > GoRoundAfter) {
        goingRound = standingInTheWay;
        roundUntil = now + GoRoundTime;
        BackOff(goingRound.Body, now + RoomToPullOut, now + RoomToPullOut);
        return;
    }
    if (IsFirstInALock()) {
        passUntil = now + PassTime;
        passSpeed = CreepSpeed;
    }
}

bool TrafficDriver::SettleNoseToNose() {
    const Vec3 heading = rootBody->GetNode()->Forward();
    for (const Blocker& blocker : blockingCars) {
        const auto other = TrafficDriverOf(blocker.Car);
        if (!other || !WaitsOn(blocker.Car) || !other->WaitsOn(drivableVehicle)) continue;
        if (Dot(Flat(heading), Flat(blocker.Car->GetNode()->Forward())) > FacingEachOther) continue;
        const float mine = OffLane(), theirs = other->OffLane();
        const bool goesOn = std::abs(mine - theirs) > ClearlyFurtherOut ? mine > theirs : turnOrder < other->turnOrder;
        TrafficDriver& goer = goesOn ? *this : *other;
        TrafficDriver& giver = goesOn ? *other : *this;
        // The one edges on as the other backs away. Out of its lane it goes at half its speed at most, which is slower
        // than the other backs, so they do not touch.
        const float until = Time::Now() + BackOffTime + PassTime;
        giver.BackOff(goer.drivableVehicle->GetNode(), Time::Now() + BackOffTime, until);
        goer.PassBy(giver.drivableVehicle, until, SqueezeSpeed);
        return true;
    }
    return false;
}

std::optional<TrafficDriver::Course> TrafficDriver::GoRound(Vec3 along) {
    if (goingRound.Body && Time::Now() > roundUntil) goingRound = {};
    if (!goingRound.Body) return std::nullopt;
    const Ref<Node> car = rootBody->GetNode();
    const Vec3 obstacle = goingRound.Body->Position();
    const VehicleSpecific& mine = *drivableVehicle->VehicleSpecificPrefab;
    if (Dot(obstacle - car->Position(), along) < -(mine.MaxLength + goingRound.Length) / 2) {
        goingRound = {};  // Past it: back into the lane.
        return std::nullopt;
    }
    // First for the near corner of it, then along its side.
    const Vec3 beside = obstacle + Cross(along, axis::Up) * ((mine.MaxWidth + goingRound.Width) / 2 + GoRoundClearance);
    const Vec3 corner = beside - along * (goingRound.Length / 2);
    // Along the side it heads for a point well ahead, which a person, being short, is not.
    const Vec3 ahead = beside + along * std::max(goingRound.Length, mine.MaxLength);
    const Vec3 aim = Dot(car->Position() - corner, along) < 0 ? corner : ahead;
    const Vec3 direction = Normalized(Flat(aim - car->Position()));
    return Course{direction, std::max(Dot(direction, car->Forward()), MinSpeedShare)};
}

void TrafficDriver::PassBy(Ref<DrivableVehicle> car, float until, float kmh) {
    passing = {car};
    passUntil = until;
    passSpeed = kmh;
}

void TrafficDriver::BackOff(Ref<Node> other, float backTill, float holdTill) {
    givingWayTo = other;
    backUntil = backTill;
    holdUntil = holdTill;
    backedFrom = rootBody->GetNode()->Position();
}

bool TrafficDriver::HoldsFor() const {
    if (Time::Now() >= holdUntil || !givingWayTo) return false;
    const Ref<Node> car = rootBody->GetNode();
    return Dot(givingWayTo->Position() - car->Position(), car->Forward()) > 0;
}

// A lock is a ring of cars each waiting on the next. Of those in it, the one first in the turn order goes: each finds
// the same one, so only one of them moves.
bool TrafficDriver::IsFirstInALock() {
    std::vector<const TrafficDriver*> path{this};
    const auto leadsBack = [&](auto& self, const TrafficDriver& driver) -> bool {
        if (int(path.size()) >= LongestLock) return false;
        for (const Blocker& blocker : driver.blockingCars) {
            if (!driver.WaitsOn(blocker.Car)) continue;
            if (blocker.Car == drivableVehicle) return true;
            const auto next = TrafficDriverOf(blocker.Car);
            if (!next || next->turnOrder < turnOrder || std::ranges::find(path, next.Get()) != path.end()) continue;
            path.push_back(next.Get());
            const bool found = self(self, *next);
            path.pop_back();
            if (found) return true;
        }
        return false;
    };
    for (const Blocker& blocker : blockingCars) {
        const auto next = TrafficDriverOf(blocker.Car);
        if (!next || !WaitsOn(blocker.Car) || next->turnOrder < turnOrder) continue;
        path.push_back(next.Get());
        if (leadsBack(leadsBack, *next)) passing.push_back(blocker.Car);
        path.pop_back();
    }
    return !passing.empty();
}

void TrafficDriver::LeaveIfOutOfRange() {
    const auto sectors = SectorManager::Instance();
    const Vec3 position = rootBody->GetNode()->Position();
    const bool stuck = Time::Now() - std::max(stalledSince, lastOtherBlock) > StuckTimeout;
    if (stuck && !CameraManager::Instance()->IsInCameraFrustrum(position))
        return TrafficManager::Instance()->TrafficVehicleOutOfRange(drivableVehicle);
    if (sectors->IsInActiveSector(position)) return;
    if (Time::Now() - initTime < GraceTime && sectors->IsInActiveSector(initPoint)) return;
    if (!CameraManager::Instance()->IsInCameraFrustrum(position))
        TrafficManager::Instance()->TrafficVehicleOutOfRange(drivableVehicle);
}

}  // namespace game
