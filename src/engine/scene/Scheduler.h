#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// Runs the components' routines and delayed calls.
class Scheduler {
public:
    enum class Phase { AfterStep, AfterFrame, EndOfFrame };
    enum class Kind { Routine, Call };

    static Scheduler& Get();

    TaskId Start(Component& owner, Routine routine);
    /// A period of 0 or less calls once.
    TaskId Call(Component& owner, float delay, float period, std::function<void()> call);
    void Stop(TaskId id);
    void StopAll(Component& owner, Kind kind);
    bool IsPending(TaskId id) const;

    /// Parks the routine that is running.
    void Suspend(Wait wait, std::coroutine_handle<> waiting);
    void Run(Phase phase);
    /// Frees what has ended. It must come before freeing components, which a routine's locals may point at.
    void Sweep();

private:
    struct Task {
        TaskId Id{};
        Kind Type = Kind::Call;
        Component* Owner = nullptr;  ///< Null once it has ended.
        Routine Body;
        std::coroutine_handle<> Next;
        std::function<void()> Action;
        float Period = 0;
        Wait::Kind WaitsFor = Wait::Kind::GameTime;
        double DueAt = 0;
        std::int64_t SinceFrame = 0;
    };

    Task& Add(Component& owner, Kind kind);
    Task* Find(TaskId id) const;
    static void SetWait(Task& task, Wait wait);
    static bool IsDue(const Task& task, Phase phase);
    static void End(Task& task);
    void Resume(Task& task);
    static void Fire(Task& task);

    std::vector<std::unique_ptr<Task>> tasks;  ///< By rising id.
    Task* running = nullptr;
    std::uint64_t lastId = 0;
};

}  // namespace engine
