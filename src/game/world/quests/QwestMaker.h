#pragma once

#include "engine/scene/Component.h"
#include "game/world/UniversalReward.h"
#include "game/world/quests/CountingTasks.h"
#include "game/world/quests/QwestList.h"
#include "game/world/quests/TravelTasks.h"

namespace game {

// Quests can be authored as a tree of nodes, from which `QwestMaker` builds the list. Play never uses these classes.

class MarkForMiniMap;

/// One task of the quest node above it. Tasks follow each other in child order, unless they name other links.
class TaskNode : public engine::Component {
public:
    using Tasks = std::vector<engine::Ref<BaseTask>>;
    using Nodes = std::vector<engine::Ref<TaskNode>>;

    std::string TaskText;
    engine::Ref<TaskNode> PrevTask;
    engine::Ref<TaskNode> NextTask;
    float AdditionalTimer = 0;  ///< Seconds.
    std::string DialogData;
    std::string EndDialogData;
    bool IsDebug = false;  ///< Outlines its place, if it has one.

    virtual engine::Ref<BaseTask> ToPo(QwestList& list) const;
    /// Points the task at the tasks of the nodes that this one names. The two lists run in step.
    virtual void ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes) const;

protected:
    template <class Task>
    engine::Ref<Task> MakeTask(QwestList& list) const;
    /// Throws for a node of another quest.
    engine::Ref<BaseTask> TaskOf(engine::Ref<TaskNode> named, const Tasks& tasks, const Nodes& nodes) const;
};

class CounterTaskNode : public TaskNode {
public:
    int Counts = 0;
    engine::Ref<TaskNode> ReturnTask;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
    void ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes) const override;
};

class ReachPointTaskNode : public TaskNode {
public:
    engine::Ref<engine::Node> PointPosition;  ///< Its own node when empty.
    float AdditionalPointRadius = 0;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
    void OnFrame() override;
};

class DriveToPointTaskNode : public TaskNode {
public:
    engine::Ref<engine::Node> PointPosition;  ///< Its own node when empty.
    VehicleList VehicleName = VehicleList::None;
    float PointRadius = 2;  ///< Metres.
    game::VehicleType VehicleType = game::VehicleType::Any;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
    void OnFrame() override;

protected:
    void FillDestination(DriveToPointTask& task) const;
};

class LeaveACarAtPointTaskNode : public DriveToPointTaskNode {
public:
    std::string AtPointDialog;
    float LeaveRange = 10;  ///< Metres.

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
};

class StealAVehicleTaskNode : public TaskNode {
public:
    VehicleList VehicleName = VehicleList::None;
    game::VehicleType VehicleType = game::VehicleType::Any;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
};

class CollectItemTaskNode : public TaskNode {
public:
    int ItemCount = 0;
    game::QwestPickupType QwestPickupType = game::QwestPickupType::Phone;
    Faction TagetFaction = Faction::NoneFaction;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
};

class MassacreTaskNode : public TaskNode {
public:
    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
};

class ComboTaskNode : public TaskNode {
public:
    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    engine::Ref<BaseTask> ToPo(QwestList& list) const override;
};

/// A quest, named after its node. Its children are its tasks and its follow-up quests.
class QwestNode : public engine::Component {
public:
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0;                ///< Seconds.
    engine::Ref<MarkForMiniMap> MMMark;  ///< On a child of the hub's mark list.
    std::string StartDialog;
    std::string EndDialog;
    engine::Ref<engine::Node> StartPosition;  ///< Its own node when empty.
    float AdditionalPointRadius = 0;
    bool IsDebug = false;  ///< Outlines its start.

    engine::Ref<Qwest> ToPo(QwestList& list) const;
    void OnFrame() override;
};

/// Stands below the hub. Its first child holds the quests that have no parent.
class QwestMaker : public engine::Component {
public:
    /// Logs an error and gives no quests when the hub or the container is missing.
    QwestList Rebuild() const;
};

}  // namespace game
