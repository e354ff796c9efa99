/*
 * Turns the quest list into JSON and back, and refuses a list that could not be played through.
 * The tables name the members that are stored; run-time state such as currentTask and FailReason
 * is not among them. Task kinds also register a type name and as subclasses, since TasksList holds
 * them as BaseTask, while PointTask and VehicleRequirement serve only as bases. FromJson builds
 * the objects, then passes each quest through CheckPlayable.
 */
#include "game/world/quests/QwestList.h"

#include "engine/base/Record.h"
#include "game/core/TarvoSerializier.h"
#include "game/world/quests/CountingTasks.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/TravelTasks.h"

using namespace engine;

namespace game {

// The form of the quest list

ENGINE_STRUCT_MEMBERS(Qwest, (),
                      (Name, QwestTitle, Rewards, ShowQwestCompletePanel, TimerValue, MMMarkId, TasksList, ParentQwest,
                       QwestTree, StartPosition, AdditionalStartPointRadius, StartDialog, EndDialog))
JSON_TYPE_NAME(Qwest, "Game.GlobalComponent.Qwest.Qwest")

ENGINE_STRUCT_MEMBERS(BaseTask, (), (TaskText, NextTask, PrevTask, AdditionalTimer, DialogData, EndDialogData))
JSON_TYPE_NAME(BaseTask, "Game.GlobalComponent.Qwest.BaseTask")

ENGINE_STRUCT_MEMBERS(PointTask, (BaseTask), (PointPosition))
ENGINE_STRUCT_MEMBERS(VehicleRequirement, (), (SpecificVehicleName, VehicleType))

#define TASK_KIND(Kind, bases, members)                       \
    ENGINE_STRUCT_MEMBERS(Kind, bases, members)               \
    JSON_TYPE_NAME(Kind, "Game.GlobalComponent.Qwest." #Kind) \
    JSON_SUBCLASS(Kind)

// clang-format off
TASK_KIND(CounterTask, (BaseTask), (TaskChecksCount, ReturnTask))
TASK_KIND(ReachPointTask, (PointTask), (AdditionalPointRadius))
TASK_KIND(DriveToPointTask, (PointTask, VehicleRequirement), (PointRadius))
TASK_KIND(LeaveACarAtPointTask, (DriveToPointTask), (Range, AtPointDialog))
TASK_KIND(StealAVehicleTask, (BaseTask, VehicleRequirement), ())
TASK_KIND(CollectItemsTask, (BaseTask), (InitialCountToCollect, PickupType, TargetFaction))
TASK_KIND(MassacreTask, (BaseTask), (WeaponItemID, RequiredVictimsCount))
TASK_KIND(ComboTask, (BaseTask), (WeaponDependent, RequiredWeapon, RequiredComboCount))
// clang-format on

#undef TASK_KIND

namespace {

// The checks build on each other: null quests and null tasks are ruled out first, because the loop
// below dereferences every task.
void CheckPlayable(Ref<Qwest> qwest) {
    if (!qwest || Contains(qwest->QwestTree, nullptr)) throw Error("The quest list has a gap");
    if (qwest->TasksList.empty() || Contains(qwest->TasksList, nullptr))
        throw Error("The quest " + qwest->Name + " lacks tasks");
    // An empty link passes, as the ends of a chain have none. A link to a task of another quest
    // does not.
    const auto isOwn = [&](Ref<BaseTask> task) { return !task || Contains(qwest->TasksList, task); };
    for (const Ref<BaseTask>& task : qwest->TasksList) {
        const auto counter = task.As<CounterTask>();
        // A counter must have a return task, and one from its own quest. Other kinds of task pass
        // here.
        const bool returnsWell = !counter || (counter->ReturnTask && isOwn(counter->ReturnTask));
        if (!isOwn(task->NextTask) || !isOwn(task->PrevTask) || !returnsWell)
            throw Error("A task of the quest " + qwest->Name + " leads out of it");
    }
}

}  // namespace

QwestList QwestList::FromJson(const std::string& text) {
    QwestList list;
    // The list's own objects vector is handed over to keep the loaded quests and tasks alive, as
    // the links between them are weak.
    const auto qwests = TarvoSerializier::JSONDeserialize<std::vector<Ref<Qwest>>>(text, list.objects);
    if (!qwests) throw Error("The text is not a list of quests");
    list.Qwests = *qwests;
    // A single bad quest rejects the whole text: the exception discards the list with everything
    // loaded so far.
    for (const Ref<Qwest>& qwest : list.Qwests) CheckPlayable(qwest);
    return list;
}

std::string QwestList::ToJson() const { return TarvoSerializier::JSONSerialize(Qwests); }

}  // namespace game
