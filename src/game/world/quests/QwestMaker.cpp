/*
 * Converts a tree of authored nodes into a QwestList. Rebuild finds the container and
 * QwestNodeBypass walks it, turning each active quest node into a quest and descending into it for
 * follow-ups. QwestNode::ToPo works in two passes: the ToPo of each task node first makes its
 * task, then ProceedTaskLinks connects the tasks, since a node may name one that comes later. The
 * new objects belong to the list, so it must outlive the handles given out here.
 */
#include "game/world/quests/QwestMaker.h"

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "game/world/GameEventManager.h"
#include "game/world/Gizmos.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

namespace {

constexpr float GizmoRadius = 2;  // Metres.
constexpr Color StartColor = colors::Green.WithAlpha(0.5f);
constexpr Color PointColor = colors::Yellow.WithAlpha(0.5f);

// The marker's position if there is one, otherwise that of the node which carries the component.
Vec3 PlaceOf(Ref<Node> marker, const Component& owner) { return (marker ? marker : owner.GetNode())->Position(); }

// Goes depth first and adds a quest before its follow-ups, which keeps parents ahead in the list.
// If A holds B and D stands beside A, the order is A, B, D. A child that is inactive or has no
// QwestNode is skipped with all that lies below it.
void QwestNodeBypass(Ref<Node> container, Ref<Qwest> parent, QwestList& list) {
    for (const Ref<Node>& child : container->Children()) {
        const auto node = child->Get<QwestNode>();
        if (!node || !child->ActiveSelf()) continue;
        const Ref<Qwest> qwest = node->ToPo(list);
        list.Qwests.push_back(qwest);
        qwest->ParentQwest = parent;
        if (parent) parent->QwestTree.push_back(qwest);
        QwestNodeBypass(child, qwest, list);
    }
}

}  // namespace

// Makes a task of the wanted kind, owned by the list, and copies the fields that all kinds share.
// The overrides of ToPo then add their own. Links are left for ProceedTaskLinks.
template <class Task>
Ref<Task> TaskNode::MakeTask(QwestList& list) const {
    const Ref<Task> task = list.Make<Task>();
    task->TaskText = TaskText;
    task->AdditionalTimer = AdditionalTimer;
    task->DialogData = DialogData;
    task->EndDialogData = EndDialogData;
    return task;
}

Ref<BaseTask> TaskNode::ToPo(QwestList& list) const { return MakeTask<BaseTask>(list); }

// Finds a node's task by position: the node at index 2 of nodes belongs to the task at index 2 of
// tasks. This holds only while both lists are filled together, as QwestNode::ToPo does.
Ref<BaseTask> TaskNode::TaskOf(Ref<TaskNode> named, const Tasks& tasks, const Nodes& nodes) const {
    const auto found = std::ranges::find(nodes, named);
    if (found != nodes.end()) return tasks.at(found - nodes.begin());
    throw Error(fmt::format("TaskNode-Task corresponding failed {}->{}({})-{}({}) ", GetNode()->Parent()->Name(),
                            GetNode()->Name(), InstanceId(), named->GetNode()->Name(), named->InstanceId()));
}

// Replaces only the links that the node names. For the others, the child order set by
// Qwest::AppendTask stays in force.
void TaskNode::ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes) const {
    if (NextTask) task.NextTask = TaskOf(NextTask, tasks, nodes);
    if (PrevTask) task.PrevTask = TaskOf(PrevTask, tasks, nodes);
}

Ref<BaseTask> CounterTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<CounterTask>(list);
    task->TaskChecksCount = Counts;
    return task;
}

void CounterTaskNode::ProceedTaskLinks(BaseTask& task, const Tasks& tasks, const Nodes& nodes) const {
    TaskNode::ProceedTaskLinks(task, tasks, nodes);
    // The cast relies on being given the task that this node's own ToPo made, which is a
    // CounterTask. For another kind it would throw.
    if (ReturnTask) dynamic_cast<CounterTask&>(task).ReturnTask = TaskOf(ReturnTask, tasks, nodes);
}

Ref<BaseTask> ReachPointTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<ReachPointTask>(list);
    task->PointPosition = PlaceOf(PointPosition, *this);
    task->AdditionalPointRadius = AdditionalPointRadius;
    return task;
}

void ReachPointTaskNode::OnFrame() {
    if (IsDebug) OutlineSphere(PlaceOf(PointPosition, *this), GizmoRadius, PointColor);
}

// Shared with LeaveACarAtPointTaskNode, whose task derives from DriveToPointTask, so both kinds
// read their destination the same way.
void DriveToPointTaskNode::FillDestination(DriveToPointTask& task) const {
    task.PointPosition = PlaceOf(PointPosition, *this);
    task.SpecificVehicleName = VehicleName;
    task.VehicleType = VehicleType;
    task.PointRadius = PointRadius;
}

Ref<BaseTask> DriveToPointTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<DriveToPointTask>(list);
    FillDestination(*task);
    return task;
}

void DriveToPointTaskNode::OnFrame() {
    // Drawn with the task's own radius, unlike the fixed GizmoRadius of the reach point outline.
    if (IsDebug) OutlineSphere(PlaceOf(PointPosition, *this), PointRadius, PointColor);
}

Ref<BaseTask> LeaveACarAtPointTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<LeaveACarAtPointTask>(list);
    FillDestination(*task);
    task->AtPointDialog = AtPointDialog;
    task->Range = LeaveRange;
    return task;
}

Ref<BaseTask> StealAVehicleTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<StealAVehicleTask>(list);
    task->SpecificVehicleName = VehicleName;
    task->VehicleType = VehicleType;
    return task;
}

Ref<BaseTask> CollectItemTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<CollectItemsTask>(list);
    task->InitialCountToCollect = ItemCount;
    task->PickupType = QwestPickupType;
    task->TargetFaction = TagetFaction;
    return task;
}

Ref<BaseTask> MassacreTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<MassacreTask>(list);
    task->WeaponItemID = WeaponItemID;
    task->RequiredVictimsCount = RequiredVictimsCount;
    return task;
}

Ref<BaseTask> ComboTaskNode::ToPo(QwestList& list) const {
    const auto task = MakeTask<ComboTask>(list);
    task->WeaponDependent = WeaponDependent;
    task->RequiredWeapon = RequiredWeapon;
    task->RequiredComboCount = RequiredComboCount;
    return task;
}

Ref<Qwest> QwestNode::ToPo(QwestList& list) const {
    const Ref<Qwest> qwest = list.Make<Qwest>();
    // The node's name becomes the key under which completion is stored, so renaming the node
    // changes that key.
    qwest->Name = GetNode()->Name();
    qwest->QwestTitle = QwestTitle;
    qwest->Rewards = Rewards;
    qwest->ShowQwestCompletePanel = ShowQwestCompletePanel;
    qwest->TimerValue = TimerValue;
    // Stored as the mark's place among its siblings: the third mark gives 2, and no mark gives -1.
    // Reordering the marks makes an index built earlier point at a different one.
    qwest->MMMarkId = MMMark ? MMMark->GetNode()->SiblingIndex() : Qwest::NoMark;
    qwest->StartPosition = PlaceOf(StartPosition, *this);
    qwest->AdditionalStartPointRadius = AdditionalPointRadius;
    qwest->StartDialog = StartDialog;
    qwest->EndDialog = EndDialog;

    TaskNode::Nodes nodes;
    for (const Ref<Node>& child : GetNode()->Children()) {
        const auto node = child->Get<TaskNode>();
        // Children without a TaskNode, such as follow-up quests, are passed over here;
        // QwestNodeBypass picks up the quests.
        if (!node) continue;
        nodes.push_back(node);
        // Each node is added to nodes in the same step as its task to the quest, so equal indices
        // belong together. AppendTask also sets the default links to the neighbours.
        qwest->AppendTask(node->ToPo(list));
    }
    const auto& tasks = qwest->TasksList;
    // Has to wait until all tasks exist. If the first node names the third as its next, that task
    // would not yet be there during the loop above.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->ProceedTaskLinks(*tasks[i], tasks, nodes);
    return qwest;
}

void QwestNode::OnFrame() {
    if (IsDebug) OutlineSphere(PlaceOf(StartPosition, *this), GizmoRadius, StartColor);
}

QwestList QwestMaker::Rebuild() const {
    QwestList list;
    // The hub is looked for among the parents, so the maker must stand below it. Either error
    // leaves the list empty instead of throwing.
    if (!GetNode()->GetInParents<GameEventManager>()) {
        Log::Error("GameEventManager not found");
    } else if (GetNode()->ChildCount() == 0) {
        Log::Error("QwestContainer not found");
    } else {
        // Quests directly in the container get an empty parent. Further children of the maker are
        // not read.
        QwestNodeBypass(GetNode()->Child(0), {}, list);
    }
    return list;
}

}  // namespace game
