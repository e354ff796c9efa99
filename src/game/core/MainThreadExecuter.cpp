/*
 * Lets other threads hand actions to the main thread. They push into a locked queue, and each
 * frame takes a few out in the order they came.
 */
#include "game/core/MainThreadExecuter.h"

#include "game/core/Persistent.h"

using namespace engine;

namespace game {

void MainThreadExecuter::Queue::Run(Runnable action) {
    const std::scoped_lock guard(lock);
    if (action) runnables.push_back(std::move(action));
}

MainThreadExecuter::Runnable MainThreadExecuter::Queue::Take() {
    const std::scoped_lock guard(lock);
    if (runnables.empty()) return {};
    Runnable first = std::move(runnables.front());
    runnables.pop_front();
    return first;
}

Ref<MainThreadExecuter> MainThreadExecuter::Instance() { return SceneInstance<MainThreadExecuter>::Get(); }

void MainThreadExecuter::OnCreate() {
    // A rejected duplicate gets no queue, but it is already switched off.
    if (BecomePersistentInstance(this)) queue = std::make_shared<Queue>();
}

void MainThreadExecuter::OnFrame() {
    for (int run = 0; run < RunsPerFrame; ++run) {
        // The lock is free again before the action runs, so an action may queue another. At 5 a
        // frame, 12 waiting actions take three frames.
        const Runnable action = queue->Take();
        if (!action) return;
        action();
    }
}

}  // namespace game
