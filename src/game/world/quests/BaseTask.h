#pragma once

#include <string>

#include "engine/Forward.h"
#include "game/world/IEvent.h"

namespace game {

class Qwest;

/// One step of a quest. While it is current it hears the game's events and decides when to move on or back.
class BaseTask : public engine::Tracked, public IEvent {
public:
    std::string TaskText;
    engine::Ref<BaseTask> NextTask;  ///< Empty completes the quest.
    engine::Ref<BaseTask> PrevTask;  ///< Where lost progress leads; empty fails the quest.
    float AdditionalTimer = 0;       ///< Seconds that a timed quest gains when it moves to this task.
    std::string DialogData;
    std::string EndDialogData;

    engine::Ref<engine::Node> Target;  ///< What the arrow points at, if the task has a place.
    engine::Ref<Qwest> CurrentQwest;

    virtual void TaskStart();
    virtual void Init(engine::Ref<Qwest> qwest) { CurrentQwest = qwest; }
    /// However the task is left: forward, back, or by failure.
    virtual void Finished();
    virtual std::string TaskStatus() const { return TaskText; }
    virtual engine::Ref<engine::Node> TaskTarget() const { return Target; }

    static void StartDialog(const std::string& text);

protected:
    void MoveOn();
    void MoveBack();
};

}  // namespace game
