#pragma once

#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"
#include "game/world/quests/BaseTask.h"

namespace game {

class TaskPoint;

/// A task that leads to a place, which it marks with a pooled point while it is current.
class PointTask : public BaseTask {
public:
    engine::Vec3 PointPosition{};

    void Finished() override;

protected:
    void PlacePoint(engine::Ref<TaskPoint> taken);

    engine::Ref<TaskPoint> point;
};

/// Walk to a place.
class ReachPointTask : public PointTask {
public:
    float AdditionalPointRadius = 0;  ///< The point's scale, less 1.

    void TaskStart() override;
    void PointReachedEvent(engine::Vec3 position, engine::Ref<BaseTask> task) override;
};

/// Which vehicles a task accepts.
struct VehicleRequirement {
    VehicleList SpecificVehicleName = VehicleList::None;  ///< `None` for any model.
    game::VehicleType VehicleType = game::VehicleType::Any;

    bool ModelMatches(const DrivableVehicle& vehicle) const;
    bool Matches(const DrivableVehicle& vehicle) const;
};

/// Get into a vehicle.
class StealAVehicleTask : public BaseTask, public VehicleRequirement {
public:
    void GetIntoVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;
};

/// Drive to a place. Being on foot is lost progress.
class DriveToPointTask : public PointTask, public VehicleRequirement {
public:
    float PointRadius = 0;  ///< Metres.

    void TaskStart() override;
    void PointReachedByVehicleEvent(engine::Vec3 position, engine::Ref<BaseTask> task,
                                    engine::Ref<DrivableVehicle> vehicle) override;
    void GetOutVehicleEvent(engine::Ref<DrivableVehicle>) override { MoveBack(); }
    void PlayerDeadEvent(DethType) override { MoveBack(); }

protected:
    void PlaceVehiclePoint();
};

/// Bring a vehicle to a place and get out there. The vehicle is then taken away.
class LeaveACarAtPointTask : public DriveToPointTask {
public:
    float Range = 0;  ///< Metres from the place within which it may be left.
    std::string AtPointDialog;

    void TaskStart() override;
    void PointReachedByVehicleEvent(engine::Vec3 position, engine::Ref<BaseTask> task,
                                    engine::Ref<DrivableVehicle> vehicle) override;
    void GetOutVehicleEvent(engine::Ref<DrivableVehicle> vehicle) override;
};

}  // namespace game
