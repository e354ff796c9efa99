#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Runs the test's body with the pool spread out and again inline, and restores the setting.
class WorkerPoolTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { WorkerPool::SetInline(GetParam()); }
    void TearDown() override { WorkerPool::SetInline(kept); }

    static constexpr auto Ignore = [](std::size_t) {};

private:
    bool kept = WorkerPool::IsInline();
};

TEST_P(WorkerPoolTest, RunsEveryItemOnceWhateverTheChunks) {
    struct Case {
        std::size_t Count;
        std::size_t Grain;
    };
    for (const Case& loop : {Case{0, 1}, Case{1, 1}, Case{5, 0}, Case{7, 3}, Case{1000, 1}, Case{1000, 64}}) {
        std::vector<std::atomic<int>> runs(loop.Count);
        WorkerPool::For(
            loop.Count, [&](std::size_t i) { ++runs[i]; }, Ignore, loop.Grain);
        for (std::size_t i = 0; i < loop.Count; ++i) {
            EXPECT_EQ(runs[i], 1) << "item " << i << " of " << loop.Count << " in chunks of " << loop.Grain;
        }
    }
}

TEST_P(WorkerPoolTest, ThreadsAreFewAndOneWhenInline) {
    EXPECT_GE(WorkerPool::Threads(), 1);
    EXPECT_LE(WorkerPool::Threads(), WorkerPool::MostWorkers + 1);
    if (GetParam()) {
        EXPECT_EQ(WorkerPool::Threads(), 1);
    }
    if (std::thread::hardware_concurrency() > 1 && !GetParam()) {
        // The workers really take part: some item runs off the calling thread, given time to.
        std::atomic<bool> elsewhere = false;
        const auto caller = std::this_thread::get_id();
        WorkerPool::For(
            64,
            [&](std::size_t) {
                if (std::this_thread::get_id() != caller) elsewhere = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            Ignore);
        EXPECT_EQ(elsewhere, WorkerPool::Threads() > 1);
    }
}

TEST_P(WorkerPoolTest, FailuresAreToldOnTheCallingThreadInIndexOrderAfterEveryItemRan) {
    constexpr std::size_t Count = 200;
    std::vector<int> done(Count);
    std::vector<std::size_t> failed;
    std::vector<std::string> messages;
    const auto caller = std::this_thread::get_id();
    WorkerPool::For(
        Count,
        [&](std::size_t i) {
            if (i % 50 == 7) throw std::runtime_error("item " + std::to_string(i));
            done[i] = 1;
        },
        [&](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(std::accumulate(done.begin(), done.end(), 0), int(Count) - 4) << "told before the loop ended";
            failed.push_back(i);
            try {
                throw;
            } catch (const std::runtime_error& error) {
                messages.push_back(error.what());
            }
        });
    EXPECT_THAT(failed, ElementsAre(7, 57, 107, 157));
    EXPECT_THAT(messages, ElementsAre("item 7", "item 57", "item 107", "item 157"));
}

TEST_P(WorkerPoolTest, ALoopInsideAnItemRunsInlineAndComplete) {
    constexpr std::size_t Outer = 16;
    constexpr std::size_t Inner = 100;
    std::vector<std::size_t> sums(Outer);
    WorkerPool::For(
        Outer,
        [&](std::size_t i) {
            std::vector<std::size_t> cells(Inner);
            WorkerPool::For(
                Inner, [&](std::size_t j) { cells[j] = i * j; }, Ignore, 8);
            sums[i] = std::accumulate(cells.begin(), cells.end(), std::size_t{0});
        },
        Ignore);
    for (std::size_t i = 0; i < Outer; ++i) EXPECT_EQ(sums[i], i * Inner * (Inner - 1) / 2);
}

TEST_P(WorkerPoolTest, LoopsFromTwoThreadsAtOnceBothFinish) {
    constexpr std::size_t Count = 5000;
    std::vector<int> a(Count);
    std::vector<int> b(Count);
    std::thread other([&] {
        for (int round = 0; round < 20; ++round)
            WorkerPool::For(
                Count, [&](std::size_t i) { ++b[i]; }, Ignore, 16);
    });
    for (int round = 0; round < 20; ++round)
        WorkerPool::For(
            Count, [&](std::size_t i) { ++a[i]; }, Ignore, 16);
    other.join();
    EXPECT_EQ(std::count(a.begin(), a.end(), 20), std::ptrdiff_t(Count));
    EXPECT_EQ(std::count(b.begin(), b.end(), 20), std::ptrdiff_t(Count));
}

/// Milliseconds of processor time that the threads of the process other than this one used.
double OthersMilliseconds() {
    const auto milliseconds = [](clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    return milliseconds(CLOCK_PROCESS_CPUTIME_ID) - milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

/// The pool spread out, whatever the setting was, and restored after.
class SpreadWorkerPool : public testing::Test {
protected:
    void SetUp() override { WorkerPool::SetInline(false); }
    void TearDown() override { WorkerPool::SetInline(kept); }

    static constexpr auto Ignore = [](std::size_t) {};

private:
    bool kept = WorkerPool::IsInline();
};

TEST_F(SpreadWorkerPool, ALoopIsSharedOutOnlyWhileThatIsFaster) {
    const auto caller = std::this_thread::get_id();
    int elsewhere = 0;
    for (int run = 0; run < 80; ++run) {
        std::atomic<bool> moved = false;
        WorkerPool::For(
            32,
            [&](std::size_t) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                if (std::this_thread::get_id() != caller) moved = true;
            },
            Ignore);
        // The first two runs time both ways.
        elsewhere += run >= 2 && moved;
    }
    // Not always: on a machine so busy that it holds up the workers for longer than a loop, alone is faster. On a
    // machine of one processor there are no workers, and every loop runs on the caller.
    if (WorkerPool::Threads() == 1) {
        EXPECT_EQ(elsewhere, 0) << "loops ran on workers that are not there";
    } else {
        EXPECT_GE(elsewhere, 20) << "long loops are run inline";
    }
    // Short loops now and then, as in a frame, leave the workers asleep, which they would not be if woken for each:
    // after a loop they look for the next one a while.
    const double before = OthersMilliseconds();
    for (int run = 0; run < 1000; ++run) {
        WorkerPool::For(
            32, [](std::size_t) {}, Ignore);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    EXPECT_LT(OthersMilliseconds() - before, 10) << "ms that the workers ran, woken for short loops";
}

INSTANTIATE_TEST_SUITE_P(SpreadAndInline, WorkerPoolTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Spread"; });

}  // namespace
