#include "engine/base/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// One call of `For`, on the calling thread's stack for as long as the call lasts.
struct Loop {
    std::size_t Count;
    std::size_t Grain;
    std::size_t Chunks;
    FunctionRef<void(std::size_t)> Item;
    std::atomic<std::size_t> NextChunk{0};
    std::mutex FailuresLock;
    std::vector<std::pair<std::size_t, std::exception_ptr>> Failures;
    int Helpers = 0;  ///< Workers inside the loop, under the pool's lock.
};

/// Whether this thread is running items, so that a loop started from one runs inline.
thread_local bool inItem = false;

/// The processors that this process may run on, which a pinned run has fewer of than the machine.
int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

bool InlineFromEnvironment() {
    const char* value = std::getenv(WorkerPool::InlineVariable);
    return value && std::string_view(value) == "1";
}

void RunChunks(Loop& loop) {
    const bool outer = std::exchange(inItem, true);
    for (std::size_t chunk; (chunk = loop.NextChunk.fetch_add(1, std::memory_order_relaxed)) < loop.Chunks;) {
        const std::size_t end = std::min(loop.Count, (chunk + 1) * loop.Grain);
        for (std::size_t i = chunk * loop.Grain; i < end; ++i) {
            try {
                loop.Item(i);
            } catch (...) {
                const std::lock_guard guard(loop.FailuresLock);
                loop.Failures.emplace_back(i, std::current_exception());
            }
        }
    }
    inItem = outer;
}

class Pool {
public:
    Pool() : workerCount(std::clamp(UsableProcessors() - 1, 0, WorkerPool::MostWorkers)) {}

    ~Pool() {
        {
            const std::lock_guard guard(lock);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    int Workers() const { return workerCount; }

    /// Runs the loop with whichever workers are free to join it, or alone when another loop holds the pool.
    void Run(Loop& loop) {
        std::unique_lock<std::mutex> owner(running, std::try_to_lock);
        if (!owner || workerCount == 0) return RunChunks(loop);
        {
            const std::lock_guard guard(lock);
            if (workers.empty()) {
                for (int worker = 0; worker < workerCount; ++worker) workers.emplace_back([this] { Serve(); });
            }
            current = &loop;
            ++generation;
        }
        wake.notify_all();
        RunChunks(loop);
        std::unique_lock guard(lock);
        current = nullptr;
        done.wait(guard, [&] { return loop.Helpers == 0; });
    }

private:
    void Serve() {
        std::uint64_t seen = 0;
        std::unique_lock guard(lock);
        for (;;) {
            wake.wait(guard, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
            Loop* loop = current;
            if (!loop) continue;
            ++loop->Helpers;
            guard.unlock();
            RunChunks(*loop);
            guard.lock();
            if (--loop->Helpers == 0) done.notify_one();
        }
    }

    const int workerCount;
    std::mutex running;  ///< Held by the thread whose loop the workers serve.
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> workers;
    Loop* current = nullptr;
    std::uint64_t generation = 0;
    bool stopping = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::atomic<bool>& InlineSwitch() {
    static std::atomic<bool> on{InlineFromEnvironment()};
    return on;
}

}  // namespace

int WorkerPool::Threads() { return IsInline() ? 1 : ThePool().Workers() + 1; }
void WorkerPool::SetInline(bool value) { InlineSwitch().store(value); }
bool WorkerPool::IsInline() { return InlineSwitch().load(); }

void WorkerPool::For(std::size_t count, FunctionRef<void(std::size_t)> item, FunctionRef<void(std::size_t)> failed,
                     std::size_t grain) {
    if (count == 0) return;
    grain = std::max<std::size_t>(grain, 1);
    Loop loop{.Count = count, .Grain = grain, .Chunks = (count + grain - 1) / grain, .Item = item};
    if (loop.Chunks == 1 || IsInline() || inItem) {
        RunChunks(loop);
    } else {
        ThePool().Run(loop);
    }
    std::ranges::sort(loop.Failures, {}, &std::pair<std::size_t, std::exception_ptr>::first);
    for (const auto& [index, exception] : loop.Failures) {
        try {
            std::rethrow_exception(exception);
        } catch (...) {
            failed(index);
        }
    }
}

}  // namespace engine
