#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/world/UniversalReward.h"

namespace game {

class BaseTask;
class MarkForMiniMap;

/// A chain of tasks with a start point, a reward, perhaps a time limit, and follow-up quests.
class Qwest : public engine::Tracked {
public:
    static constexpr int NoMark = -1;
    /// A dialog text counts only when it is longer than this.
    static constexpr std::size_t MinCharDialogLength = 2;

    std::string Name;  ///< Unique: the key under which its completion is stored.
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0;                              ///< Seconds; above 0 for a timed quest.
    int MMMarkId = NoMark;                             ///< The index of its start mark in the hub's list.
    engine::Ref<game::MarkForMiniMap> MarkForMiniMap;  ///< Filled in by the hub.
    std::vector<engine::Ref<BaseTask>> TasksList;
    engine::Ref<Qwest> ParentQwest;
    std::vector<engine::Ref<Qwest>> QwestTree;  ///< What its completion makes available.
    engine::Vec3 StartPosition{};
    float AdditionalStartPointRadius = 0;  ///< The start point's scale, less 1.
    std::string StartDialog;
    std::string EndDialog;
    /// Why it failed last, in words for the player; empty when nothing said. Whatever fails it sets this.
    std::string FailReason;

    bool IsTimeQwest() const { return TimerValue > 0; }
    engine::Ref<BaseTask> GetCurrentTask() const { return currentTask; }
    std::string GetQwestStatus() const;
    engine::Ref<engine::Node> GetQwestTarget() const;

    /// For building a quest: links the task behind the last one.
    void AppendTask(engine::Ref<BaseTask> task);

    /// Begins with the first task.
    void Init();
    /// Finishes the current task and starts the given one. Without one the quest is complete.
    void MoveToTask(engine::Ref<BaseTask> task);
    /// Gives the quest up, with its countdown.
    void Fail(std::string reason = {});

    static void StartSelectedDialog(const std::string& text);

private:
    void Complete();

    engine::Ref<BaseTask> currentTask;
};

}  // namespace game
