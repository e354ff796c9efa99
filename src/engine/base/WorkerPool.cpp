#include "engine/base/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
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
    std::size_t Helpers = 0;             ///< Workers called in, one by the other.
    std::atomic<std::size_t> Called{0};  ///< Of those.
    std::mutex FailuresLock;
    std::vector<std::pair<std::size_t, std::exception_ptr>> Failures;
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

/// Waits a little by spinning, as what is waited for is mostly a few microseconds away, and then by sleeping.
template <class Ready, class Sleep>
void Await(const Ready& ready, const Sleep& sleep) {
    constexpr int Spins = 500;
    for (int spin = 0; spin < Spins; ++spin) {
        if (ready()) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    while (!ready()) sleep();
}

class Pool {
public:
    Pool() : workerCount(std::clamp(UsableProcessors() - 1, 0, WorkerPool::MostWorkers)) {}

    ~Pool() {
        stopping = true;
        for (Worker& worker : workers) Wake(worker);
        for (Worker& worker : workers) worker.Thread.join();
    }

    int Workers() const { return workerCount; }

    /// Runs the loop with as many workers as it has chunks to spare, or alone when another loop holds the pool.
    void Run(Loop& loop) {
        const std::unique_lock<std::mutex> owner(running, std::try_to_lock);
        if (!owner || workerCount == 0) return RunChunks(loop);
        if (workers.empty()) {
            workers = std::vector<Worker>(std::size_t(workerCount));
            for (Worker& worker : workers) worker.Thread = std::thread([this, &worker] { Serve(worker); });
        }
        // Each worker that comes calls in the next, so that calling them costs this thread one wake.
        loop.Helpers = std::min(workers.size(), loop.Chunks - 1);
        current.store(&loop);
        CallNext(loop);
        RunChunks(loop);
        current.store(nullptr);
        // A worker that came in after the store above has found no loop, and takes no part.
        Await([&] { return active.load() == 0; },
              [&] {
                  if (const int busy = active.load()) active.wait(busy);
              });
    }

private:
    struct Worker {
        std::atomic<std::uint32_t> Calls{0};
        std::thread Thread;
    };

    void CallNext(Loop& loop) {
        const std::size_t next = loop.Called.fetch_add(1);
        if (next < loop.Helpers) Wake(workers[next]);
    }

    static void Wake(Worker& worker) {
        worker.Calls.fetch_add(1);
        worker.Calls.notify_one();
    }

    void Serve(Worker& worker) {
        std::uint32_t answered = 0;
        for (;;) {
            worker.Calls.wait(answered);
            answered = worker.Calls.load();
            if (stopping) return;
            active.fetch_add(1);
            if (Loop* loop = current.load()) {
                CallNext(*loop);
                RunChunks(*loop);
            }
            if (active.fetch_sub(1) == 1) active.notify_all();
        }
    }

    const int workerCount;
    std::mutex running;  ///< Held by the thread whose loop the workers serve.
    std::vector<Worker> workers;
    std::atomic<Loop*> current = nullptr;
    std::atomic<int> active = 0;  ///< Workers that may be looking at the current loop.
    std::atomic<bool> stopping = false;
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
