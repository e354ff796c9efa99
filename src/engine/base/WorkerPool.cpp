#include "engine/base/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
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
    std::atomic<std::size_t> Done{0};    ///< Chunks run to their end.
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

void RunChunk(Loop& loop, std::size_t chunk) {
    const bool outer = std::exchange(inItem, true);
    const std::size_t end = std::min(loop.Count, (chunk + 1) * loop.Grain);
    for (std::size_t i = chunk * loop.Grain; i < end; ++i) {
        try {
            loop.Item(i);
        } catch (...) {
            const std::lock_guard guard(loop.FailuresLock);
            loop.Failures.emplace_back(i, std::current_exception());
        }
    }
    inItem = outer;
}

void RunAlone(Loop& loop) {
    for (std::size_t chunk = 0; chunk < loop.Chunks; ++chunk) RunChunk(loop, chunk);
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

    /// Runs the loop with as many workers as it has chunks to spare, or alone when another loop holds the pool. It
    /// waits only for chunks under way, never for a worker that has not yet come, so a worker that the system keeps
    /// waiting holds nobody up but in the midst of a chunk.
    void Run(Loop& loop) {
        const std::unique_lock<std::mutex> owner(running, std::try_to_lock);
        // The chunks are counted in the low half of a word.
        if (!owner || workerCount == 0 || loop.Chunks >= Closed) return RunAlone(loop);
        if (workers.empty()) {
            workers = std::vector<Worker>(std::size_t(workerCount));
            for (Worker& worker : workers) worker.Thread = std::thread([this, &worker] { Serve(worker); });
        }
        loop.Helpers = std::min(workers.size(), loop.Chunks - 1);
        // Closed first, so that no claim on the loop before, made with the count of this one, can pass.
        const std::uint64_t number = std::uint64_t(++loops) << 32;
        claims.store(number | Closed);
        current.store(&loop);
        chunks.store(loop.Chunks);
        claims.store(number);
        // Each worker that finds a chunk calls in the next, so that calling them costs this thread one wake.
        CallNext(loop);
        for (Loop* mine = nullptr; const auto chunk = Claim(mine);) Finish(loop, *chunk);
        Await([&] { return loop.Done.load() == loop.Chunks; },
              [&] {
                  const std::uint32_t seen = finished.load();
                  if (loop.Done.load() != loop.Chunks) finished.wait(seen);
              });
    }

private:
    /// The count of chunks taken that no loop reaches.
    static constexpr std::uint64_t Closed = 0xFFFFFFFFu;

    struct Worker {
        std::atomic<std::uint32_t> Calls{0};
        std::thread Thread;
    };

    /// Takes the next chunk of the current loop, if it has one left, and gives the loop.
    std::optional<std::size_t> Claim(Loop*& loop) {
        std::uint64_t claimed = claims.load();
        for (;;) {
            const std::size_t next = claimed & Closed;
            // Read after the claims, so that a count of a later loop than theirs fails the exchange below.
            if (next >= chunks.load()) return std::nullopt;
            if (claims.compare_exchange_weak(claimed, claimed + 1)) {
                // Its caller waits for this chunk, so the loop is still the current one.
                loop = current.load();
                return next;
            }
        }
    }

    /// Runs a chunk and counts it done.
    void Finish(Loop& loop, std::size_t chunk) {
        RunChunk(loop, chunk);
        // The loop may be gone once the count is made.
        const std::size_t total = loop.Chunks;
        if (loop.Done.fetch_add(1) + 1 == total) {
            finished.fetch_add(1);
            finished.notify_all();
        }
    }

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
            Loop* loop = nullptr;
            for (bool first = true; const auto chunk = Claim(loop); first = false) {
                if (first) CallNext(*loop);
                Finish(*loop, *chunk);
            }
        }
    }

    const int workerCount;
    std::mutex running;  ///< Held by the thread whose loop the workers serve.
    std::vector<Worker> workers;
    std::atomic<Loop*> current = nullptr;
    std::atomic<std::size_t> chunks = 0;      ///< Of the current loop.
    std::atomic<std::uint64_t> claims = 0;    ///< The current loop's number, above the number of its chunks taken.
    std::atomic<std::uint32_t> finished = 0;  ///< Loops whose last chunk a worker finished.
    std::uint32_t loops = 0;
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
        RunAlone(loop);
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
