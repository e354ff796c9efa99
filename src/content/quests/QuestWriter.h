#pragma once

#include <string>

#include "game/world/dialogs/DialogManager.h"
#include "game/world/quests/CountingTasks.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestList.h"
#include "game/world/quests/TravelTasks.h"

namespace content {

/// The start marks of quests on the map, in the order of the hub's list.
enum class QuestMark { Story, Errand, Drive, Race, Phones, Wanted, Brawl, Combo, Laps, Tank, Summit, Count };

/// Writes a quest list, one quest and one task after another.
class QuestWriter {
public:
    struct Brief {
        std::string Title;
        engine::Vec3 Start;
        QuestMark Mark = QuestMark::Story;
        game::UniversalReward Reward{};
        float Time = 0;       ///< Seconds, for a timed quest.
        std::string After{};  ///< The title of the quest that unlocks it.
        std::vector<game::DialogReplica> Opening{};
        std::vector<game::DialogReplica> Closing{};
    };

    engine::Ref<game::Qwest> Begin(const Brief& brief);

    /// Appends a task to the quest begun last.
    template <class Task>
    engine::Ref<Task> Then(std::string text) {
        const engine::Ref<Task> task = list.Make<Task>();
        task->TaskText = std::move(text);
        list.Qwests.back()->AppendTask(task);
        return task;
    }
    engine::Ref<game::ReachPointTask> Reach(std::string text, engine::Vec3 point, float extraTime = 0);
    void Steal(std::string text, game::VehicleType type);
    void Drive(std::string text, engine::Vec3 point);
    void Leave(std::string text, engine::Vec3 point);

    std::string Text() const { return list.ToJson(); }

private:
    game::QwestList list;
};

}  // namespace content
