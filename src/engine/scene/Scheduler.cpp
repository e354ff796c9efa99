/*
 * Keeps routines and delayed calls as tasks in one list and, in each Run, continues those that are
 * due in that phase. A routine runs from Start up to its first wait, which comes back through
 * Suspend to be noted on the running task. Ending a task only clears its owner, so callbacks may
 * stop tasks while the list is being walked; Sweep removes them later.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {
// Taken off each due time, so that a clock left a hair short by rounding does not cost a wait one
// more frame.
constexpr double RoundingSlack = 1e-6;
}

void Wait::await_suspend(std::coroutine_handle<> waiting) const { Scheduler::Get().Suspend(*this, waiting); }

Scheduler& Scheduler::Get() { return ProcessState<Scheduler>(); }

TaskId Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.frame) return {};
    Task& task = Add(owner, Kind::Routine);
    task.Next = routine.frame;
    task.Body = std::move(routine);
    Resume(task);
    return task.Id;
}

TaskId Scheduler::Call(Component& owner, float delay, float period, std::function<void()> call) {
    Task& task = Add(owner, Kind::Call);
    task.Action = std::move(call);
    task.Period = period;
    SetWait(task, Seconds(delay));
    return task.Id;
}

void Scheduler::Stop(TaskId id) {
    if (Task* task = Find(id)) End(*task);
}

void Scheduler::StopAll(Component& owner, Kind kind) {
    // The count covers both kinds of task, so at zero there is nothing to look for.
    if (owner.pendingTasks == 0) return;
    for (const auto& task : tasks) {
        if (task->Owner == &owner && task->Type == kind) End(*task);
    }
}

bool Scheduler::IsPending(TaskId id) const { return Find(id) != nullptr; }

// The waiting coroutine need not be the task's outermost one, which is why Resume continues Next
// but looks at Body to learn whether the routine is over.
void Scheduler::Suspend(Wait wait, std::coroutine_handle<> waiting) {
    running->Next = waiting;
    SetWait(*running, wait);
}

void Scheduler::Run(Phase phase) {
    // Tasks that are started meanwhile wait for the next pass.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        // Reached by index, as a callback may add tasks and so move the list's storage. The tasks
        // themselves are allocated one by one and stay in place.
        Task& task = *tasks[i];
        if (!task.Owner || !IsDue(task, phase)) continue;
        if (task.Type == Kind::Routine) {
            Resume(task);
        } else {
            Fire(task);
        }
    }
}

void Scheduler::Sweep() {
    // Freed only after the list is whole again, as a routine's locals may use the scheduler when they go.
    std::vector<std::unique_ptr<Task>> ended;
    for (auto& task : tasks) {
        if (!task->Owner) ended.push_back(std::move(task));
    }
    // The moved-out entries are null by now. Erasing them keeps the rest in order of id, on which
    // the binary search in Find depends.
    std::erase(tasks, nullptr);
}

Scheduler::Task& Scheduler::Add(Component& owner, Kind kind) {
    Task& task = *tasks.emplace_back(std::make_unique<Task>());
    task.Id = TaskId{++lastId};
    task.Type = kind;
    // With an owner that already reads as gone, the task has none and counts as ended: its routine
    // never starts and its call never fires.
    if (Ref(&owner)) {
        task.Owner = &owner;
        ++owner.pendingTasks;
    }
    return task;
}

Scheduler::Task* Scheduler::Find(TaskId id) const {
    const auto found = std::ranges::lower_bound(tasks, id, {}, [](const auto& task) { return task->Id; });
    return found != tasks.end() && (*found)->Id == id && (*found)->Owner ? found->get() : nullptr;
}

void Scheduler::SetWait(Task& task, Wait wait) {
    const Clock& clock = Clock::Get();
    task.WaitsFor = wait.For;
    task.DueAt = (wait.For == Wait::Kind::RealTime ? clock.Real : clock.Now()) + wait.Duration - RoundingSlack;
    task.SinceFrame = clock.Frames;
}

bool Scheduler::IsDue(const Task& task, Phase phase) {
    const Clock& clock = Clock::Get();
    // Time and frame waits end in a later frame than they began. A wait of 0 seconds begun in
    // frame 10 thus ends in frame 11 at the earliest.
    const bool inLaterFrame = phase == Phase::AfterFrame && clock.Frames > task.SinceFrame;
    switch (task.WaitsFor) {
        case Wait::Kind::GameTime: return inLaterFrame && clock.Game >= task.DueAt;
        case Wait::Kind::RealTime: return inLaterFrame && clock.Real >= task.DueAt;
        case Wait::Kind::Frame: return inLaterFrame;
        case Wait::Kind::Step: return phase == Phase::AfterStep;
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
    }
    return false;
}

void Scheduler::End(Task& task) {
    if (task.Owner) --task.Owner->pendingTasks;
    task.Owner = nullptr;
}

void Scheduler::Resume(Task& task) {
    // Kept aside because the task loses its owner when it ends, during the resume or after it.
    Component* const owner = task.Owner;
    if (!owner) return;
    // A routine may start another, which runs at once inside it, so the outer task is put back
    // afterwards for its own next wait.
    Task* const outer = std::exchange(running, &task);
    task.Next.resume();
    running = outer;
    if (!task.Body.frame.done()) return;
    End(task);
    Notify(*owner, [&] { task.Body.await_resume(); });
}

void Scheduler::Fire(Task& task) {
    Component& owner = *task.Owner;
    if (task.Period > 0) {
        // Counted from the due time and not from now, so lateness does not add up: with a period
        // of 0.5, a call due at 1 that fires at 1.03 is next due at 1.5.
        task.DueAt += task.Period;
    } else {
        End(task);
    }
    Notify(owner, task.Action);
}

}  // namespace engine
