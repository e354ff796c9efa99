#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/vehicles/traffic/AiDriver.h"
#include "game/vehicles/traffic/RoadPoint.h"

namespace game {

/// Drives a civil car along the lanes, and stops for whatever is in the box trigger on its node.
class TrafficDriver : public AiDriver {
public:
    /// Starts driving in a lane of the link between two points.
    void Init(engine::Ref<DrivableVehicle> car, engine::Ref<RoadPoint> from, engine::Ref<RoadPoint> to, int startLine);
    void DeInit() override;
    /// Stops driving, and brakes.
    void DisableControll();
    bool IsControlled() const { return controlled; }
    bool RoadBlocked() const { return stayTimeout > 0; }
    /// Whether it waits on that car, which is in its way and drives in traffic too.
    bool WaitsOn(engine::Ref<DrivableVehicle> car) const;

    void OnFrame() override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;

private:
    /// Where to head, and the share of the cruise speed that suits that.
    struct Course {
        engine::Vec3 Direction;
        float SpeedShare;
    };

    engine::Routine CalculateStartSpeed();
    void Drive();
    Course FollowLane();
    /// Something that stands in the way and does not move off: a vehicle with nobody at its wheel, or a person.
    struct Standing {
        engine::Ref<engine::Node> Body;
        float Width = 0;  ///< Metres, across and along its way.
        float Length = 0;
    };

    /// Round what stands in the way, on the side towards the middle of the road.
    std::optional<Course> GoRound(engine::Vec3 along);
    float CalcCurrentCruiseVel() const;
    void Klaxon();
    void ResizeTrigger();
    void LeaveIfOutOfRange();
    /// Takes its turn when the cars in its way wait, through one another, on it.
    void GiveWayIfLocked();
    bool IsFirstInALock();
    bool PassesBy(engine::Ref<DrivableVehicle> car) const;
    /// Two cars that face each other, each waiting on the other: the one further out of its lane goes on and steers
    /// back into it, while the other backs up to make room.
    bool SettleNoseToNose();
    /// Edges past that car till then, at that speed in kilometres per hour at most, ignoring it.
    void PassBy(engine::Ref<DrivableVehicle> car, float until, float kmh);
    /// Backs up for a while, then holds still till that has gone by or the time is up.
    void BackOff(engine::Ref<engine::Node> other, float backUntil, float holdUntil);
    bool BacksOff() const;
    /// Whether it waits, after backing up, for the car that it made room for.
    bool HoldsFor() const;
    /// Metres from the middle of its lane.
    float OffLane() const;
    /// Whether anything stands just behind the car.
    bool BlockedBehind() const;

    engine::Ref<engine::BoxCollider> trigger;
    engine::Ref<RoadPoint> fromPoint;
    engine::Ref<RoadPoint> toPoint;
    int line = 1;
    Lane lane;
    engine::Vec3 initPoint{};
    float initTime = 0;
    bool controlled = false;
    float stayTimeout = 0;  ///< Seconds until the road counts as free.
    float klaxonTimeout = 0;
    float accelerationImitation = 1;
    float onBrakeForceMultiplier = OnBrakeForceMultiplier;

    // Waiting
    struct Blocker {
        engine::Ref<DrivableVehicle> Car;
        float Seen;
    };
    std::vector<Blocker> blockingCars;  ///< Other traffic in the trigger lately.
    float lastOtherBlock = -1;          ///< When anything else was last in the trigger.
    float stalledSince = 0;             ///< Since when it has hardly moved.
    float passUntil = -1;               ///< Till then it edges past the cars that it found waiting on it.
    float passSpeed = 0;                ///< Kilometres per hour.
    std::vector<engine::Ref<DrivableVehicle>> passing;
    float backUntil = -1;  ///< Till then it backs away from a car that it met nose to nose,
    float holdUntil = -1;  ///< and then waits for that to go by.
    engine::Ref<engine::Node> givingWayTo;
    engine::Vec3 backedFrom{};
    Standing standingInTheWay;
    float standingSeen = -1;
    Standing goingRound;
    float roundUntil = -1;
    std::uint64_t turnOrder = 0;  ///< Lowest goes first.

    // What the trigger has touched since the start
    engine::Ref<DrivableVehicle> lastVehicle;
    bool sawTrafficLight = false;
};

}  // namespace game
