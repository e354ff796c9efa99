/*
 * Turns briefs into linked quests and tasks, which `Text` gives out as JSON for the hub. `Begin`
 * must come first, since each task is appended to the quest begun last, and the order of the calls
 * is the order of the tasks.
 */
#include "content/quests/QuestWriter.h"

using namespace engine;

namespace content {

using namespace game;

namespace {

constexpr float ExtraPointSize = 0.6f;
constexpr float VehiclePointRadius = 5;  ///< Metres.

std::string DialogText(std::string name, const std::vector<DialogReplica>& lines) {
    // Without lines there is no dialog at all, rather than one with nothing to say.
    return lines.empty() ? "" : Dialog{.DialogName = std::move(name), .Replics = lines}.ToJson();
}

}  // namespace

Ref<Qwest> QuestWriter::Begin(const Brief& brief) {
    const Ref<Qwest> quest = list.Make<Qwest>();
    quest->Name = quest->QwestTitle = brief.Title;
    quest->StartPosition = brief.Start;
    quest->MMMarkId = static_cast<int>(brief.Mark);
    quest->Rewards = brief.Reward;
    quest->ShowQwestCompletePanel = true;
    quest->TimerValue = brief.Time;
    quest->StartDialog = DialogText(brief.Title + ": opening", brief.Opening);
    quest->EndDialog = DialogText(brief.Title + ": closing", brief.Closing);
    // Runs before the new quest joins the list, so it cannot become its own parent. The quest
    // named in `After` must have been begun earlier; a title not found leaves this one without a
    // parent.
    for (const Ref<Qwest>& earlier : list.Qwests) {
        if (earlier->Name != brief.After) continue;
        quest->ParentQwest = earlier;
        earlier->QwestTree.push_back(quest);
    }
    list.Qwests.push_back(quest);
    return quest;
}

Ref<ReachPointTask> QuestWriter::Reach(std::string text, Vec3 point, float extraTime) {
    const auto task = Then<ReachPointTask>(std::move(text));
    task->PointPosition = point;
    task->AdditionalPointRadius = ExtraPointSize;
    task->AdditionalTimer = extraTime;
    return task;
}

void QuestWriter::Steal(std::string text, VehicleType type) {
    Then<StealAVehicleTask>(std::move(text))->VehicleType = type;
}

void QuestWriter::Drive(std::string text, Vec3 point) {
    const auto task = Then<DriveToPointTask>(std::move(text));
    task->PointPosition = point;
    task->PointRadius = VehiclePointRadius;
}

void QuestWriter::Leave(std::string text, Vec3 point) {
    const auto task = Then<LeaveACarAtPointTask>(std::move(text));
    task->PointPosition = point;
    task->PointRadius = VehiclePointRadius;
    // 12.5 metres, well beyond the point's own radius of 5.
    task->Range = 2.5f * VehiclePointRadius;
}

}  // namespace content
