#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Layer.h"
#include "game/vehicles/traffic/AiDriver.h"

namespace game {

class HitEntity;

enum class Sensor { Front, Right, Left, RightBlocking, LeftBlocking };

/// On one of the five box triggers by which an autopilot sees obstacles.
class CollisionTrigger : public engine::Component {
public:
    Sensor SensorType = Sensor::Front;

    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
};

/// Drives a police car after the hero, and lets the officer out once it has caught up. It can also tour waypoints.
class Autopilot : public AiDriver {
public:
    engine::Ref<engine::Node> Triggers;             ///< Holds the `CollisionTrigger`s.
    engine::Ref<engine::NavAgent> NavMeshAgent;     ///< On a child.
    engine::LayerMask DropPassengersBlockingLayer;  ///< What keeps the door shut.
    float MaxDistanceToDrop = 20;                   ///< Metres from the hero.

    bool DriverExit = false;  ///< The chase has gone on on foot, or ended with the driver's death.
    bool DriverWasKilled = false;

    void InitChase(engine::Ref<DrivableVehicle> car);
    void InitWaypointTour(std::vector<engine::Ref<engine::Node>> route, engine::Ref<DrivableVehicle> car);
    void DeInit() override;
    bool IsWorking() const { return isWorking; }
    void OnSensorStay(engine::Ref<engine::Collider> other, Sensor sensor);
    /// Stops the car and sends its occupant out, once.
    virtual void DropPassangers();

    void OnStep() override;

protected:
    /// Ends the drive, at a standstill.
    void Halt();
    /// Notes the death of whoever has left the car, until `DeInit`.
    void WatchOccupant(engine::Ref<HitEntity> occupant);
    void ForgetOccupant();

private:
    enum class Tactic { Chase, WaypointTour };
    enum class WayOut { None, OwnDoor, FarSide };

    struct Command {
        float Throttle = 0;  ///< Both in -1..1.
        float Steer = 0;
    };

    void Init(Tactic newTactic, engine::Ref<DrivableVehicle> car);
    void InitSensors() const;
    void UpdateSensors() const;
    bool Senses(Sensor sensor) const { return sensed >> static_cast<int>(sensor) & 1; }
    Command ChaseStep();
    Command WaypointStep();
    /// How the occupants can get out here: by the driver's door, or, for a car wedged for good, by the far side too.
    WayOut FindWayOut(bool wedged) const;
    /// Kilometres per hour at which the car can still take the next corner of its route.
    float CorneringSpeed() const;
    void SetDestination(engine::Vec3 point);
    /// Full lock for a direction behind the car.
    float SteerToward(engine::Vec3 direction) const;
    /// The wanted speed is in kilometres per hour.
    Command ProceedSensors(float wantedSpeed, float steer) const;
    void DetectStack();
    Command ProceedStack(Command command);
    void DropedCopKillEvent() { DriverWasKilled = true; }

    Tactic tactic = Tactic::Chase;
    std::vector<engine::Ref<engine::Node>> waypoints;
    std::size_t waypointIndex = 0;
    engine::Ref<HitEntity> instanceDriver;
    unsigned sensed = 0;  ///< A bit for each sensor that has reported in this step.
    bool isWorking = false;
    bool isStacked = false;
    float stackTimer = 0;
    float stackSteerSign = 0;
    float exitBlockTime = 0;
    engine::Vec3 stuckAt{engine::Infinity};  ///< Where the last manoeuvre to get unstuck began.
    int fruitlessManoeuvres = 0;             ///< In a row, each begun where the one before it was.
    bool leaveByFarSide = false;             ///< For the next `DropPassangers`.
    float lastTimeSetDestination = -engine::Infinity;
};

/// The same for a robot car, which stands up as a robot in place of letting someone out.
class TransformerAutopilot : public Autopilot {
public:
    /// The template of the robot that the car is.
    static engine::Ref<engine::Node> RobotOf(const DrivableVehicle& car);

    void DropPassangers() override;
};

}  // namespace game
