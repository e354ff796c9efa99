#include "engine/base/WorkerPool.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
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
    std::atomic<std::size_t> Done{0};  ///< Chunks run to their end.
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

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

using Clock = std::chrono::steady_clock;

/// A worker keeps looking for work this long after its last chunk before it sleeps, about as long as waking it would
/// take, so that loops that come one after the other find it awake. It looks no longer, as a thread that spins takes
/// its processor from others, on a busy machine from the calling thread too.
constexpr auto SpinFor = std::chrono::microseconds(30);
/// While the calling thread waits for chunks under way elsewhere, it lets others have its processor this often, as
/// the machine may have more threads ready than processors, and one of them may be the thread it waits for.
constexpr auto YieldEvery = std::chrono::microseconds(50);

/// Workers that a woken one wakes in turn, when the loop wants them.
constexpr int WokenByEach = 2;

/// Sleeps while the word holds what it did, or until woken.
void Sleep(std::atomic<std::uint32_t>& word, std::uint32_t seen) {
    syscall(SYS_futex, &word, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

/// Wakes up to `count` threads sleeping on the word.
void Wake(std::atomic<std::uint32_t>& word, int count) {
    syscall(SYS_futex, &word, FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

class Pool {
public:
    Pool() : workerCount(std::clamp(UsableProcessors() - 1, 0, WorkerPool::MostWorkers)) {}

    ~Pool() {
        stopping = true;
        wakes.fetch_add(1);
        Wake(wakes, workerCount);
        for (std::thread& worker : workers) worker.join();
    }

    int Workers() const { return workerCount; }

    /// Starts the workers, the first time that a loop is shared out.
    void Start() {
        std::call_once(started, [this] {
            workers.reserve(std::size_t(workerCount));
            for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { Serve(); });
        });
    }

    /// Runs the loop with whichever workers come for its chunks, or alone when another loop holds the pool, and tells
    /// which it was. It waits only for chunks under way, never for a worker that has not yet come, so a worker that
    /// the system keeps waiting holds nobody up but in the midst of a chunk.
    bool Run(Loop& loop) {
        const std::unique_lock<std::mutex> owner(running, std::try_to_lock);
        // The chunks are counted in the low half of a word.
        if (!owner || workerCount == 0 || loop.Chunks >= Closed) {
            RunAlone(loop);
            return false;
        }
        Start();
        // Closed first, so that no claim on the loop before, made with the count of this one, can pass.
        const std::uint64_t number = std::uint64_t(++loops) << 32;
        claims.store(number | Closed);
        current.store(&loop);
        chunks.store(loop.Chunks);
        claims.store(number);
        // The caller wakes one of those wanted and each that is woken up to two more, as a wake costs the thread that
        // calls it some microseconds for each thread it wakes, which the caller would rather spend on chunks. None are
        // called while enough are still awake.
        const int asleep = sleepers.load();
        const int wanted = int(std::min<std::size_t>(loop.Chunks - 1, std::size_t(workerCount)));
        const int awake = workerCount - asleep;
        const int calls = asleep > 0 ? std::min(wanted - awake, asleep) : 0;
        stillWanted.store(std::max(calls - 1, 0));
        if (calls > 0) {
            wakes.fetch_add(1);
            Wake(wakes, 1);
        }
        for (Loop* mine = nullptr; const auto chunk = Claim(mine);) Finish(loop, *chunk);
        // What is left is under way elsewhere and mostly a few microseconds from its end.
        auto lastYield = Clock::now();
        for (unsigned spin = 0; loop.Done.load() != loop.Chunks; ++spin) {
            Pause();
            if (spin % 64 != 63) continue;
            if (const auto now = Clock::now(); now - lastYield > YieldEvery) {
                std::this_thread::yield();
                lastYield = now;
            }
        }
        return true;
    }

private:
    /// The count of chunks taken that no loop reaches.
    static constexpr std::uint64_t Closed = 0xFFFFFFFFu;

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

    bool Claimable() const { return (claims.load() & Closed) < chunks.load(); }

    /// Runs a chunk and counts it done. The loop may be gone once the count is made.
    static void Finish(Loop& loop, std::size_t chunk) {
        RunChunk(loop, chunk);
        loop.Done.fetch_add(1);
    }

    void Serve() {
        while (!stopping) {
            for (Loop* loop = nullptr; const auto chunk = Claim(loop);) Finish(*loop, *chunk);
            const auto idleSince = Clock::now();
            bool found = false;
            // Yielding as it looks, as it may have been woken onto the processor of the thread that woke it.
            for (unsigned spin = 0; !found && !stopping; ++spin) {
                std::this_thread::yield();
                found = Claimable();
                if (spin % 4 == 3 && Clock::now() - idleSince > SpinFor) break;
            }
            if (found || stopping) continue;
            // Counted asleep before the last look for work, and a loop is set out before its caller counts the
            // sleepers, so either this look finds its chunks or the caller sees this thread asleep and wakes one.
            const std::uint32_t seen = wakes.load();
            sleepers.fetch_add(1);
            if (!stopping && !Claimable()) Sleep(wakes, seen);
            sleepers.fetch_sub(1);
            for (int more = stillWanted.load(); more > 0 && Claimable();) {
                const int now = std::min(more, WokenByEach);
                if (stillWanted.compare_exchange_weak(more, more - now)) {
                    wakes.fetch_add(1);
                    Wake(wakes, now);
                    break;
                }
            }
        }
    }

    const int workerCount;
    std::mutex running;  ///< Held by the thread whose loop the workers serve.
    std::once_flag started;
    std::vector<std::thread> workers;
    std::atomic<Loop*> current = nullptr;
    std::atomic<std::size_t> chunks = 0;    ///< Of the current loop.
    std::atomic<std::uint64_t> claims = 0;  ///< The current loop's number, above the number of its chunks taken.
    std::uint32_t loops = 0;
    alignas(64) std::atomic<std::uint32_t> wakes = 0;  ///< Calls to the sleepers, which they sleep on.
    std::atomic<int> sleepers = 0;
    std::atomic<int> stillWanted = 0;  ///< Sleepers that the current loop wants woken yet.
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

/// How long an item of one loop took, run alone and shared out, so that the loop is run the faster way. Sharing out
/// costs a few microseconds to wake the workers and more while their caches fill with what the items read, which many
/// loops of a frame take less than, and how much it costs follows the load of the machine. So that is timed, not
/// guessed. The times differ only in how soon a loop ends, never in what its items do.
struct Timing {
    std::uintptr_t Code = 0;  ///< Of the loop's items, which tells it apart.
    double Alone = 0;         ///< Nanoseconds an item, or 0 before that way was timed.
    double Shared = 0;
    unsigned Runs = 0;               ///< Since the slower way was last timed.
    unsigned Wait = FirstRetry;      ///< Runs until it is timed again.
    std::size_t CountWhenTried = 0;  ///< Of items, the last time it was.
    int Trying = 0;                  ///< Runs of the slower way left to time it again.

    /// Runs after which the way that was slower is timed again, at first and at the most: the wait doubles each time
    /// that it still is, as a run of the slower way costs a frame that much and, with a worker held up by the system,
    /// more. It is timed again sooner once the loop has twice the items that it had then, as sharing out gains with
    /// the length of a loop.
    static constexpr unsigned FirstRetry = 32;
    static constexpr unsigned LastRetry = 1024;
    /// The slower way is run twice to time it again, and only the second run is timed: the first finds what the
    /// items read in the caches of the threads that ran them the other way, which favours the way that is taken.
    static constexpr int RunsToRetry = 2;

    bool SharedFaster() const { return Shared < Alone; }

    /// Whether to share the loop out: first it is, then it runs alone, then it mostly takes the faster way.
    bool ShareOut(std::size_t count) {
        if (Shared == 0 || Alone == 0) {
            CountWhenTried = count;
            return Shared == 0;
        }
        if (Trying == 0 && (++Runs >= Wait || count >= 2 * CountWhenTried)) {
            Trying = RunsToRetry;
            Runs = 0;
            CountWhenTried = count;
        }
        return Trying > 0 ? !SharedFaster() : SharedFaster();
    }

    /// Takes in how long the loop took, run the way that `ShareOut` said.
    void Took(bool shared, double nanoseconds, std::size_t count) {
        const double taken = std::max(nanoseconds / double(count), 0.001);
        double& kept = shared ? Shared : Alone;
        if (kept == 0) {
            kept = taken;
        } else if (Trying == 0) {
            // At most twice the time before, so that a run held up by the system once does not hide that way long.
            kept += (std::min(taken, 2 * kept) - kept) / 4;
        } else if (--Trying == 0) {
            const bool before = SharedFaster();
            kept = std::min(taken, 2 * kept);
            Wait = SharedFaster() == before ? std::min(Wait * 2, LastRetry) : FirstRetry;
        }
    }
};

/// Of each thread that starts loops: a frame has a few, always the same.
struct Timings {
    std::array<Timing, 16> Loops{};
    std::size_t Replaced = 0;

    Timing& Of(std::uintptr_t code) {
        for (Timing& timing : Loops) {
            if (timing.Code == code) return timing;
        }
        for (Timing& timing : Loops) {
            if (timing.Code == 0) return timing = Timing{.Code = code};
        }
        return Loops[Replaced++ % Loops.size()] = Timing{.Code = code};
    }
};
thread_local Timings timings;

}  // namespace

int WorkerPool::Threads() { return IsInline() ? 1 : ThePool().Workers() + 1; }
void WorkerPool::SetInline(bool value) { InlineSwitch().store(value); }
bool WorkerPool::IsInline() { return InlineSwitch().load(); }

void WorkerPool::For(std::size_t count, FunctionRef<void(std::size_t)> item, FunctionRef<void(std::size_t)> failed,
                     std::size_t grain) {
    if (count == 0) return;
    grain = std::max<std::size_t>(grain, 1);
    Loop loop{.Count = count, .Grain = grain, .Chunks = (count + grain - 1) / grain, .Item = item};
    if (loop.Chunks == 1 || IsInline() || inItem || ThePool().Workers() == 0) {
        RunAlone(loop);
    } else {
        Timing& timing = timings.Of(item.Code());
        const bool share = timing.ShareOut(count);
        // Starting the threads once is not what sharing out costs.
        if (share) ThePool().Start();
        const auto start = Clock::now();
        const bool shared = share ? ThePool().Run(loop) : (RunAlone(loop), false);
        if (share == shared) timing.Took(shared, double(std::chrono::nanoseconds(Clock::now() - start).count()), count);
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
