#pragma once

#include <cstddef>

#include "engine/base/FunctionRef.h"

namespace engine {

/// A few threads, started once for the process, that share out loops whose items do not depend on each other.
///
/// An item may read whatever no other item writes, and writes only what is its own, such as its slot in a vector sized
/// before the loop. Whatever touches shared state (dirty marks, lists of what moved, events, the log, error counts, new
/// handles) is left to a pass over the results afterwards, on the calling thread and in index order. Then the results
/// are the same however many threads there are and however they are scheduled, and the same seed gives the same run.
///
///     std::vector<Pose> poses(animators.size());
///     WorkerPool::For(animators.size(), [&](std::size_t i) { poses[i] = animators[i]->Evaluate(); },
///                     [&](std::size_t i) { LogFailureOf(*animators[i]); });
///     for (std::size_t i = 0; i < poses.size(); ++i) animators[i]->Write(poses[i]);
class WorkerPool {
public:
    /// Threads beside the calling one, at most. A machine with one core gets none.
    static constexpr int MostWorkers = 7;
    /// Setting this environment variable to 1 runs every loop on the calling thread from the start.
    static constexpr const char* InlineVariable = "ENGINE_INLINE_WORKERS";

    /// Threads that run a loop's items, the calling one included: 1 when the pool has no workers or runs inline.
    static int Threads();
    /// While set, every loop runs on the calling thread alone, in index order, as on a machine with one core.
    static void SetInline(bool value);
    static bool IsInline();

    /// Calls `item(i)` for every i below `count` and returns once all have run. Items go out in chunks of `grain`
    /// in a row. A loop that starts inside an item, or while another thread's loop runs, runs inline. So does one
    /// that has run faster inline than shared out: each loop, told apart by the code of its items, is timed both ways
    /// now and then, as waking the workers and filling their caches can take longer than a short loop itself.
    ///
    /// An item that throws ends only itself. Once all have run, `failed(i)` is called for each one that threw, in
    /// index order, on the calling thread and inside a catch block for what it threw, so that it can log that as a
    /// failing callback is logged.
    static void For(std::size_t count, FunctionRef<void(std::size_t)> item, FunctionRef<void(std::size_t)> failed,
                    std::size_t grain = 1);
};

}  // namespace engine
