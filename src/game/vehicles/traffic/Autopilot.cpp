#include "game/vehicles/traffic/Autopilot.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/combat/powers/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"

using namespace engine;

namespace game {

namespace {

// Driving
constexpr float PullForce = 300'000;
constexpr float EngineTorque = 10'000;
constexpr float RotateForce = 10'000;
constexpr float BrakeTorque = 10;
constexpr float SteerMaxAngle = 60;  // Degrees.
constexpr float SpeedAccuracy = 5;   // Kilometres per hour of shortfall that take full throttle.
constexpr float TurnAroundSpeedShare = 0.1f;
constexpr float TurnAroundSpeedMargin = 2;  // Times that speed, above which the car only brakes.

// The chase
constexpr float TargetForwardShift = 5;  // Metres, like the next three.
constexpr float NavigatorToUseDistance = 30;
constexpr float CheckChaseDistance = 2;
constexpr float DropProbeDistance = 50;
constexpr float OneWayTime = 1;  // Seconds between two routes.
constexpr float ExitBlockedCheckFreq = 2;
constexpr float MaxTargetVelocityToDrop = 5;  // Kilometres per hour.
constexpr float MaxOwnSpeedToDrop = 5;        // Metres per second.
// At full speed a car cannot take the turns of the streets, and leaves them: it slows as it nears a corner.
constexpr float CornerSpeed = 25;         // Kilometres per hour, at the corner itself.
constexpr float CornerSpeedPerMetre = 2;  // Kilometres per hour more for each metre to go.

// The tour
constexpr float CheckDistance = 10;  // Metres.
constexpr int MinCruisePercent = 20;
constexpr int MaxCruisePercent = 69;

// Sensors
constexpr float SensorSizeVelocityFactor = 0.6f;
constexpr float MaxSensorVelocity = 50;   // Metres per second.
constexpr float BlockingSensorShift = 3;  // Metres.
constexpr float ShortestSensor = 0.01f;
constexpr float ClosingMargin = 5;
constexpr float ObstacleSpeedShare = 0.95f;
constexpr float Swerve = 0.5f;

// Getting unstuck
constexpr float StackVelocity = 3;      // Kilometres per hour.
constexpr float StackTimeToAction = 3;  // Seconds.
constexpr float StackForwardTime = 1;
constexpr float WedgedDistance = 1;  // Metres moved between two manoeuvres, below which backing out did not help.
constexpr int FruitlessManoeuvresToDrop = 2;

bool IsBlocking(Sensor sensor) { return sensor == Sensor::RightBlocking || sensor == Sensor::LeftBlocking; }

Ref<RigidBody> HeroBody() {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (interactions->IsDrivingAVehicle()) return interactions->LastDrivableVehicle->MainRigidbody();
    return interactions->Player()->rigidbody;
}

}  // namespace

void CollisionTrigger::OnTriggerStay(Ref<Collider> other) {
    if (const auto autopilot = GetNode()->GetInParents<Autopilot>()) autopilot->OnSensorStay(other, SensorType);
}

void Autopilot::Init(Tactic newTactic, Ref<DrivableVehicle> car) {
    if (!NavMeshAgent) throw Error("NavMeshAgent not found");
    tactic = newTactic;
    TakeWheel(car);
    InitSensors();
    slowUpdateProc = SlowUpdateProc([this] { UpdateSensors(); }, SlowUpdatePeriod);
    NavMeshAgent->GetNode()->SetLocalPosition({});
    NavMeshAgent->GetNode()->SetActive(true);
    NavMeshAgent->Stopped = false;
    isWorking = true;
}

void Autopilot::InitChase(Ref<DrivableVehicle> car) {
    Init(Tactic::Chase, car);
    cruiseVel = car->MaxSpeed;
    rootBody->SetVelocity(car->GetNode()->Forward() * std::min(cruiseVel, SpeedLimit) / KmhPerMetrePerSecond);
}

void Autopilot::InitWaypointTour(std::vector<Ref<Node>> route, Ref<DrivableVehicle> car) {
    Init(Tactic::WaypointTour, car);
    cruiseVel = std::min(car->MaxSpeed * float(Random().Int(MinCruisePercent, MaxCruisePercent + 1)) / 100, SpeedLimit);
    waypoints = std::move(route);
    const auto distanceTo = [&](Ref<Node> waypoint) {
        return Distance(waypoint->Position(), car->GetNode()->Position());
    };
    waypointIndex = std::ranges::min_element(waypoints, {}, distanceTo) - waypoints.begin();
    if (!waypoints.empty()) SetDestination(waypoints[waypointIndex]->Position());
}

void Autopilot::DeInit() {
    ForgetOccupant();
    NavMeshAgent->GetNode()->SetActive(false);
    SetBrakes(0);
    for (const auto& wheel : steeringWheels) {
        if (wheel) wheel->SteerAngle = 0;
    }
    AiDriver::DeInit();
    waypoints.clear();
    isWorking = isStacked = DriverExit = DriverWasKilled = false;
    stackTimer = stackSteerSign = exitBlockTime = 0;
    fruitlessManoeuvres = 0;
    leaveByFarSide = false;
    stuckAt = Vec3(Infinity);
    lastTimeSetDestination = -Infinity;
}

void Autopilot::InitSensors() const {
    const float width = drivableVehicle->VehicleSpecificPrefab->MaxWidth;
    const float height = drivableVehicle->VehicleSpecificPrefab->MaxHeight;
    for (const auto& trigger : Triggers->GetAllInChildren<CollisionTrigger>()) {
        const Sensor sensor = trigger->SensorType;
        const auto box = trigger->GetNode()->Get<BoxCollider>();
        // Three share the car's width, and the two blocking ones run along its flanks.
        const float ownWidth = IsBlocking(sensor) ? box->Size().x : sensor == Sensor::Front ? width / 2 : width / 4;
        const float inner = IsBlocking(sensor) ? width : width / 2;
        const float side = sensor == Sensor::Front                                      ? 0.0f
                           : sensor == Sensor::Right || sensor == Sensor::RightBlocking ? 1.0f
                                                                                        : -1.0f;
        box->SetSize({ownWidth, height, box->Size().z});
        trigger->GetNode()->SetLocalPosition(
            {side * (inner + ownWidth) / 2, height / 2, trigger->GetNode()->LocalPosition().z});
    }
}

void Autopilot::UpdateSensors() const {
    const float reach = std::min(std::abs(speed), MaxSensorVelocity) * SensorSizeVelocityFactor;
    for (const auto& trigger : Triggers->GetAllInChildren<CollisionTrigger>()) {
        const Sensor sensor = trigger->SensorType;
        const float length = sensor == Sensor::Front ? 2 * reach
                             : IsBlocking(sensor)    ? reach + BlockingSensorShift
                                                     : reach;
        const auto box = trigger->GetNode()->Get<BoxCollider>();
        box->SetSize({Vec2(box->Size()), std::max(length, ShortestSensor)});
        box->SetCenter({Vec2(box->Center()), length / 2});
    }
}

void Autopilot::OnSensorStay(Ref<Collider> other, Sensor sensor) {
    if (!isWorking) return;
    if (const auto body = other->Body()) {
        const Ref<Node> car = rootBody->GetNode();
        const float receding = Dot(body->Velocity() - rootBody->Velocity(), car->Forward());
        if (receding > ClosingMargin - Distance(body->GetNode()->Position(), car->Position())) return;
    }
    sensed |= 1u << static_cast<int>(sensor);
}

void Autopilot::OnStep() {
    if (!isWorking) return;
    if (drivableVehicle->DeepInWater) return Halt();
    slowUpdateProc.ProceedOnFixedUpdate();
    MeasureSpeed();
    DetectStack();
    const Command command = tactic == Tactic::Chase ? ChaseStep() : WaypointStep();
    if (!isWorking) {  // It has dropped its passengers, and may be back in its pool.
        sensed = 0;
        return;
    }

    Pull(command.Throttle * PullForce * (IsBraking(command.Throttle) ? OnBrakeForceMultiplier : 1),
         command.Throttle * EngineTorque);
    Steer(command.Steer, RotateForce, SteerMaxAngle);
    drivableVehicle->ApplyStabilization(Time::Step * StabilizationForce);
    exitBlockTime -= Time::Step;
    sensed = 0;
}

Autopilot::Command Autopilot::ChaseStep() {
    const Ref<RigidBody> quarry = HeroBody();
    const Ref<Node> target = quarry->GetNode();
    const Vec3 position = NavMeshAgent->GetNode()->Position();
    const float distance = Length(Flat(target->Position() - position));

    // Wedged where backing out frees nothing, it would wait there for ever: the chase goes on on foot, by the far side
    // when the driver's door is blocked. Boxed in on both sides, the car gives up the chase as soon as nobody sees it,
    // which frees its place for another.
    if (fruitlessManoeuvres >= FruitlessManoeuvresToDrop && exitBlockTime <= 0) {
        exitBlockTime = ExitBlockedCheckFreq;
        if (const WayOut way = FindWayOut(true); way != WayOut::None) {
            leaveByFarSide = way == WayOut::FarSide;
            DropPassangers();
            return {};
        }
        if (!CameraManager::Instance()->IsInCameraFrustrum(rootBody->GetNode()->Position())) {
            TrafficManager::Instance()->TrafficVehicleOutOfRange(drivableVehicle);
            return {};
        }
    }
    if (distance < MaxDistanceToDrop && Length(quarry->Velocity()) * KmhPerMetrePerSecond < MaxTargetVelocityToDrop) {
        const Command stop = ProceedSensors(0, ToLocal(target->Forward()).x);
        if (speed < MaxOwnSpeedToDrop && exitBlockTime <= 0) {
            exitBlockTime = ExitBlockedCheckFreq;
            if (FindWayOut(false) != WayOut::None) DropPassangers();
        }
        return stop;
    }

    const Vec3 aim = target->Position() + target->Forward() * TargetForwardShift;
    Vec3 direction = Flat(aim - position);
    const bool arrived = Length(direction) < CheckChaseDistance;
    float topSpeed = cruiseVel;
    if (distance > NavigatorToUseDistance) {
        SetDestination(aim);
        // A route may end at the street nearest to a target off the streets; from there it drives straight on.
        if (NavMeshAgent->HasPath() && NavMeshAgent->RemainingDistance() > CheckChaseDistance) {
            direction = NavMeshAgent->DesiredVelocity();
            topSpeed = CorneringSpeed();
        }
    }
    const float wantedSpeed = arrived                    ? 0
                              : ToLocal(direction).z < 0 ? cruiseVel * TurnAroundSpeedShare
                                                         : std::min(cruiseVel, topSpeed);
    return ProceedStack(ProceedSensors(wantedSpeed, SteerToward(direction)));
}

Autopilot::Command Autopilot::WaypointStep() {
    if (waypoints.empty()) return {};
    if (Distance(rootBody->GetNode()->Position(), waypoints[waypointIndex]->Position()) < CheckDistance) {
        waypointIndex = (waypointIndex + 1) % waypoints.size();
    }
    SetDestination(waypoints[waypointIndex]->Position());
    return ProceedStack(ProceedSensors(cruiseVel, SteerToward(NavMeshAgent->DesiredVelocity())));
}

float Autopilot::CorneringSpeed() const {
    const Vec3 corner = NavMeshAgent->SteeringTarget();
    if (NearlyEqual(corner, NavMeshAgent->Destination())) return Infinity;
    return CornerSpeed + CornerSpeedPerMetre * Length(Flat(corner - NavMeshAgent->GetNode()->Position()));
}

Autopilot::WayOut Autopilot::FindWayOut(bool wedged) const {
    Vec3 offset;
    const bool blocked = drivableVehicle->IsDoorBlockedOffset(DropPassengersBlockingLayer, GetNode(), offset);
    // The way out found instead runs over the roof when the far side is blocked too.
    const bool farSideFree = blocked && Dot(Normalized(offset), drivableVehicle->GetNode()->Right()) > 0.5f;
    if (blocked && !(wedged && farSideFree)) return WayOut::None;
    const NavAgent::Probe ahead = NavMeshAgent->ProbePath(DropProbeDistance);
    if (ahead.Blocked || ahead.Area == NavArea::Water) return WayOut::None;
    return blocked ? WayOut::FarSide : WayOut::OwnDoor;
}

void Autopilot::SetDestination(Vec3 point) {
    if (Time::Now() - lastTimeSetDestination < OneWayTime) return;
    lastTimeSetDestination = Time::Now();
    NavMeshAgent->SetDestination(point);
}

float Autopilot::SteerToward(Vec3 direction) const {
    const Vec3 local = ToLocal(direction);
    if (local.z >= 0) return local.x;
    // Turned at speed, the car would skid off the street: it brakes with the wheel straight first.
    const bool tooFast = speed * KmhPerMetrePerSecond > cruiseVel * TurnAroundSpeedShare * TurnAroundSpeedMargin;
    if (tooFast) return 0;
    // Cars keep to the right, so the width of the road lies to the left: turning round, it swings over the middle of
    // the road rather than over the kerb beside it, unless the way lies to its right more than behind it.
    return local.x > -local.z ? 1 : -1;
}

Autopilot::Command Autopilot::ProceedSensors(float wantedSpeed, float steer) const {
    if (isStacked) return {0, steer};
    const float kmh = speed * KmhPerMetrePerSecond;
    if (Senses(Sensor::Front)) wantedSpeed = kmh * ObstacleSpeedShare;
    if (Senses(Sensor::RightBlocking)) steer = std::min(steer, 0.0f);
    if (Senses(Sensor::LeftBlocking)) steer = std::max(steer, 0.0f);
    if (Senses(Sensor::Left) && !Senses(Sensor::RightBlocking)) {
        steer += Swerve;
    } else if (Senses(Sensor::Right) && !Senses(Sensor::LeftBlocking)) {
        steer -= Swerve;
    }
    return {Clamp((wantedSpeed - kmh) / SpeedAccuracy, -1, 1), Clamp(steer, -1, 1)};
}

void Autopilot::DetectStack() {
    if (isStacked || Length(rootBody->Velocity()) * KmhPerMetrePerSecond >= StackVelocity) return;
    stackTimer += Time::Step;
    isStacked = stackTimer > StackTimeToAction;
    if (!isStacked) return;
    const Vec3 here = rootBody->GetNode()->Position();
    fruitlessManoeuvres = Distance(here, stuckAt) < WedgedDistance ? fruitlessManoeuvres + 1 : 0;
    stuckAt = here;
}

Autopilot::Command Autopilot::ProceedStack(Command command) {
    if (!isStacked) return command;
    if (stackTimer <= 0) {
        isStacked = false;
        stackSteerSign = 0;
        return command;
    }
    stackTimer -= Time::Step;
    if (stackSteerSign == 0) stackSteerSign = -Sign(command.Steer);
    // Back out with the wheel turned the other way, then pull forward.
    return stackTimer > StackForwardTime ? Command{-1, stackSteerSign} : Command{1, -stackSteerSign};
}

void Autopilot::Halt() {
    isWorking = false;
    rootBody->SetVelocity({});
    SetBrakes(BrakeTorque);
    NavMeshAgent->Stopped = true;
}

void Autopilot::ForgetOccupant() {
    if (instanceDriver) std::exchange(instanceDriver, nullptr)->DiedEvent.Unsubscribe(this);
}

void Autopilot::WatchOccupant(Ref<HitEntity> occupant) {
    instanceDriver = occupant;
    occupant->DiedEvent.Subscribe(this, &Autopilot::DropedCopKillEvent);
}

void Autopilot::DropPassangers() {
    if (!drivableVehicle || std::exchange(DriverExit, true)) return;
    Halt();
    const auto traffic = TrafficManager::Instance();
    const auto dummy = drivableVehicle->GetNode()->GetInChildren<DummyDriver>();
    if (!dummy || !dummy->IsSeated()) return traffic->FreeCopVehicleSlot();

    DriverWasKilled = dummy->DriverDead;
    const bool farSide = std::exchange(leaveByFarSide, false);
    dummy->InitOutOfVehicle(false, PlayerInteractionsManager::Instance()->Player(), false, farSide);
    drivableVehicle->OpenVehicleDoor(farSide ? VehicleDoor::RightDoor : VehicleDoor::LeftDoor, false);
    const Ref<HitEntity> officer = dummy->InitedStatusNPC();
    if (DriverWasKilled || !officer) return traffic->FreeCopVehicleSlot();
    WatchOccupant(officer);
    // The officer may go back to his pool, and serve elsewhere, long before this car does.
    PoolManager::Instance()->AddBeforeReturnEvent(officer->GetNode(), [traffic, self = Ref(this), officer](Ref<Node>) {
        if (traffic) traffic->FreeCopVehicleSlot();
        if (self && self->instanceDriver == officer) self->ForgetOccupant();
    });
}

Ref<Node> TransformerAutopilot::RobotOf(const DrivableVehicle& car) {
    return car.GetNode()->GetInChildren<CarTransformer>()->NPCRobotPrefab;
}

void TransformerAutopilot::DropPassangers() {
    if (!drivableVehicle || std::exchange(DriverExit, true)) return;
    Halt();
    const auto pools = PoolManager::Instance();
    const auto traffic = TrafficManager::Instance();
    const Ref<Node> car = drivableVehicle->GetNode();
    const Ref<Node> robot =
        pools->GetFromPool(RobotOf(*drivableVehicle), car->Position(), FromEuler(0, car->Euler().y, 0));
    const auto transformer = robot->Get<Transformer>();

    // The robot takes a slot of its own, as this autopilot's return frees the car's.
    traffic->TakeTransformerVehicleSlot();
    pools->AddBeforeReturnEvent(robot, [traffic, transformer](Ref<Node>) {
        if (traffic) traffic->FreeTransformerVehicleSlot();
        transformer->DeInit();
    });
    if (const auto sensor = robot->Get<BaseNPC>()->WaterSensor) sensor->Reset();
    transformer->Init(TransformerForm::Car);
    transformer->Transform(car, PlayerInteractionsManager::Instance()->Player());
    if (drivableVehicle) pools->ReturnToPool(GetNode());
}

}  // namespace game
