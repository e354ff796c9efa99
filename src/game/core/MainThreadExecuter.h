#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/scene/Component.h"

namespace game {

/// Runs actions from other threads in the game's frames. It outlives scenes, so actions should hold only `Ref`s.
class MainThreadExecuter : public engine::Component {
public:
    using Runnable = std::function<void()>;

    /// The part that other threads hold on to, as a `Ref` may only be used on the main thread.
    class Queue {
    public:
        void Run(Runnable action);
        /// Empty when nothing waits.
        Runnable Take();

    private:
        std::mutex lock;
        std::deque<Runnable> runnables;
    };

    int RunsPerFrame = 5;

    /// Empty before the first scene that has one.
    static engine::Ref<MainThreadExecuter> Instance();

    void Run(Runnable action) { queue->Run(std::move(action)); }
    std::shared_ptr<Queue> SharedQueue() const { return queue; }

    int CallOrder() const override { return -600; }
    void OnCreate() override;
    void OnFrame() override;

private:
    std::shared_ptr<Queue> queue;
};

}  // namespace game
