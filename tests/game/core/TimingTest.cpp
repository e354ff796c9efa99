/*
 * Checks the helpers that decide when work runs: slow updates, a queue filled from other threads,
 * cooldowns and day changes, the waiting panel and a per-frame step counter. Tests feed in step
 * lengths, frames or wall clock time by hand, so the exact step or frame of each action can be
 * checked.
 */
#include <thread>

#include "engine/platform/Platform.h"
#include "game/core/MainThreadExecuter.h"
#include "game/core/SlowUpdateProc.h"
#include "game/core/TimeManager.h"
#include "game/core/quality/WaitingPanelController.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

using TimingTest = EngineTest;

TEST_F(TimingTest, ASlowUpdateRunsAtItsFirstStepAndNeverTwiceInOne) {
    const auto ticksWithSteps = [](float length, int steps) {
        std::vector<int> ticks;
        SlowUpdateProc timer(1);
        for (int step = 1; step <= steps; ++step) timer.ProceedOnFixedUpdate([&] { ticks.push_back(step); }, length);
        return ticks;
    };
    // Four steps of 0.25 make up the interval of 1, so the ticks fall on 1, 5 and 9. A step of 3
    // is worth three intervals but still gives one tick.
    EXPECT_THAT(ticksWithSteps(0.25f, 10), ElementsAre(1, 5, 9));
    EXPECT_THAT(ticksWithSteps(3, 3), ElementsAre(1, 2, 3));
}

TEST_F(TimingTest, QueuedActionsRunFiveAFrameAndAFailureOnlyPostponesTheRest) {
    const auto queue = Node::Create("Queue")->Add<MainThreadExecuter>()->SharedQueue();
    std::string ran;
    // Joined before any frame runs, so all nine actions are waiting when the first one starts.
    std::jthread([&] {
        for (const char name : std::string_view("abcdef!gh")) {
            queue->Run([&ran, name] { ran += name != '!' ? name : throw Error("Clumsy action"); });
        }
    }).join();
    // The first frame runs five. The second stops at the failing action, which is dropped, and g
    // and h follow in the third.
    for (const char* expected : {"abcde", "abcdef", "abcdefgh"}) {
        RunFrames();
        EXPECT_EQ(ran, expected);
    }
    ExpectError("Clumsy action");
}

TEST_F(TimingTest, CooldownsRunOutAndDaysTurnAtMidnight) {
    // 100 s before a midnight: at 90 s it is still the same day, at 110 s the next.
    const std::int64_t stamp = WallClock::LocalMidnight(WallClock::Now()) - 100 * WallClock::TicksPerSecond;
    // One tick in, slightly less than 60 s remain, and cutting off the fraction gives 59.
    WallClock::Set(stamp + 1);
    EXPECT_TRUE(TimeManager::OnCoolDown(stamp, 60));
    EXPECT_EQ(TimeManager::RemainingCooldawn(stamp, 60), 59);

    AdvanceWallClock(90s);
    EXPECT_FALSE(TimeManager::OnCoolDown(stamp, 60));
    EXPECT_EQ(TimeManager::RemainingCooldawn(stamp, 60), -30);
    EXPECT_FALSE(TimeManager::AnotherDay(stamp));
    AdvanceWallClock(20s);
    EXPECT_TRUE(TimeManager::AnotherDay(stamp));
}

TEST_F(TimingTest, TheWaitingPanelRunsItsActionAfterTwoFramesAndGoesAfterTen) {
    const auto waiting = Node::Create("Waiting")->Add<WaitingPanelController>();
    waiting->PanelWaiting = Node::Create("Panel");
    bool ran = false;
    // Starting from a delayed call puts StartWaiting inside a frame, and the frames below are
    // counted from there.
    waiting->CallAfter(0, [&] { waiting->StartWaiting([&] { ran = true; }); });
    for (int frame = 1; frame <= 11; ++frame) {
        RunFrames();
        EXPECT_EQ(ran, frame >= 2) << frame;
        EXPECT_EQ(waiting->PanelWaiting->ActiveSelf(), frame <= 10) << frame;
    }
}

TEST_F(TimingTest, StepsAreCountedWithinAFrame) {
    OneFrameFixedUpdate counter;
    // The second round shows that the count starts again with each frame. It is 2 after three
    // calls, so IsSameFrame does not add to it.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames();
        EXPECT_FALSE(counter.IsSameFrameCountFrame());
        EXPECT_TRUE(counter.IsSameFrameCountFrame());
        EXPECT_TRUE(counter.IsSameFrame());
        EXPECT_EQ(counter.FixedCounts(), 2);
    }
}

}  // namespace
