/*
 * Puts the soak watch in front of staged faults and checks what it reports, then checks the state
 * hash that tells two runs apart. Most of the tests call Look directly, one call standing for one
 * second, so that long waits pass without running frames. Where a fault needs time, the looks go
 * up to the last tolerated one and then one further. The last two tests play whole runs and
 * compare their final hashes, which must depend on the seed and not on the threads.
 */
#include "content/city/CityLayout.h"
#include "engine/animation/Animator.h"
#include "engine/base/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "play/CityTest.h"
#include "soak/Run.h"
#include "soak/StateHash.h"
#include "soak/Watch.h"

using namespace engine;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// The soak runner's watch, shown each fault that it is there to catch, and a healthy run beside it.
class SoakWatch : public CityTest {
public:
    /// Seconds after which the watch judges growth.
    static constexpr int LongRun = 1200;

    /// So many seconds of looking, without running frames, with the step done before each look.
    void LookFor(int seconds, const std::function<void(int)>& step = {}) {
        for (int second = 0; second < seconds; ++second) {
            // The step comes first, so the look of the same second already sees its effect.
            if (step) step(second);
            watch.Look(true);
        }
    }

    /// A plate that takes pointers, on a canvas above the game's interface, so much of the screen wide and high.
    static Ref<Node> AddCover(Vec2 size, bool isButton) {
        return Build("Cover", [&](Ref<Node> root) {
            root->Add<ui::Rect>();
            root->Add<ui::Canvas>()->Order = 1000;
            const Ref<Node> plate = root->AddChild("Plate");
            const auto rect = plate->Add<ui::Rect>();
            // The plate is centred: a size of 0.2 spans the anchors from 0.4 to 0.6, and a size of
            // 1 covers the whole screen.
            rect->SetAnchors(Vec2(0.5f) - size / 2.0f, Vec2(0.5f) + size / 2.0f);
            plate->Add<ui::Image>()->TakesPointers = true;
            if (isButton) plate->Add<ui::Button>();
        });
    }

    // GoogleTest makes a new fixture for each test, so this starts without faults. Tests that need
    // a second clean start make a watch of their own, which LookFor does not feed.
    soak::Watch watch;
};

TEST_F(SoakWatch, ReportsEachLoggedErrorButNoWarning) {
    LookFor(3);
    Log::Warning("A passing worry");
    Log::Error("Something broke");
    LookFor(1);
    // ElementsAre demands exactly this one entry, so a reported warning would fail the test as
    // well.
    EXPECT_THAT(watch.Faults(), testing::ElementsAre("Something broke"));
}

TEST_F(SoakWatch, ReportsABodyWithoutAValidPose) {
    const Ref<Node> shelf = Build("Shelf", [](Ref<Node> root) {
        const Ref<Node> crate = root->AddChild("Crate");
        crate->SetLocalPosition({0, 1, 0});
        crate->Add<BoxCollider>(Vec3(1));
        crate->Add<RigidBody>(10);
    });
    RunFrames(2);
    LookFor(2);
    ASSERT_THAT(watch.Faults(), IsEmpty());
    // A node refuses a position that is not a number, but a scale gets through to what it holds.
    shelf->SetLocalScale(Vec3(std::numeric_limits<float>::quiet_NaN()));
    // The crate's own position is still valid, but its place in the world is scaled by the shelf,
    // and anything multiplied by NaN is NaN. No frame runs in between, so the watch must find this
    // by itself.
    LookFor(1);
    EXPECT_THAT(watch.Faults(), testing::ElementsAre(HasSubstr("Shelf/Crate has no valid pose")));
}

TEST_F(SoakWatch, ReportsAHeroWhoHasLeftTheWorld) {
    StartCity();
    LookFor(2);
    ASSERT_THAT(watch.Faults(), IsEmpty()) << "The hero stands where the city starts him";
    // Five units past half the map's side, so the first two places lie just over an edge; the
    // third is far below the ground.
    constexpr float Beyond = content::city::MapSide / 2 + 5;
    for (const Vec3 place : {Vec3(Beyond, 10, 0), Vec3(0, 10, -Beyond), Vec3(0, -70, 0)}) {
        SCOPED_TRACE(testing::PrintToString(place));
        // A new watch for each place, or the fault from the first would satisfy the checks of the
        // others.
        soak::Watch lost;
        Hero().TeleportTo(place, {});
        lost.Look(true);
        EXPECT_THAT(lost.Faults(), Contains("The hero has left the world"));
    }
}

TEST_F(SoakWatch, ReportsTimeThatStandsStillWithNothingToPress) {
    Time::SetScale(0);
    LookFor(40);
    EXPECT_THAT(watch.Faults(), IsEmpty()) << "A short wait is allowed";
    // The 41st look at a halted clock is the first to count as a fault.
    LookFor(1);
    EXPECT_THAT(watch.Faults(), Contains(HasSubstr("Time stands still")));

    // The fixture's watch has already reported the halt, so the pause is judged by a fresh one,
    // for well over the 40 looks allowed above.
    soak::Watch paused;
    AddCover(Vec2(0.2f), true);
    RunFrames(2);
    for (int second = 0; second < 100; ++second) paused.Look(true);
    EXPECT_THAT(paused.Faults(), IsEmpty()) << "A pause with a button to press is not stuck";
    // The scale is set through a static call and not held by this fixture, so the test puts it
    // back to 1.
    Time::SetScale(1);
}

TEST_F(SoakWatch, ReportsAPanelThatLiesOverTheHerosControlsForLong) {
    StartCity();
    // These looks show that the bare controls raise no fault. The cover then gets 20 looks of its
    // own before the 21st reports it.
    LookFor(30);
    ASSERT_THAT(watch.Faults(), IsEmpty());
    AddCover(Vec2(1), false);
    RunFrames(2);
    LookFor(20);
    EXPECT_THAT(watch.Faults(), IsEmpty()) << "A panel may be read for a while";
    LookFor(1);
    EXPECT_THAT(watch.Faults(), Contains(HasSubstr("A panel has lain over the controls")));
}

TEST_F(SoakWatch, ReportsObjectsThatKeepGrowingInALongRun) {
    const auto litter = [](int) { Node::Create("Litter"); };
    struct Case {
        const char* Run;
        int Seconds;
        bool Grows;
        bool Reported;
    };
    // The last case grows as fast as the second but stops after 300 looks, so only its length
    // keeps it from being reported.
    for (const Case& c : {Case{"Steady", LongRun, false, false}, Case{"Growing", LongRun, true, true},
                          Case{"Too short to judge", LongRun / 4, true, false}}) {
        SCOPED_TRACE(c.Run);
        soak::Watch run;
        for (int second = 0; second < c.Seconds; ++second) {
            if (c.Grows) litter(second);
            run.Look(true);
        }
        // The run is closed before its faults are read, since growth is judged over the run as a
        // whole.
        run.Finish();
        EXPECT_EQ(
            std::ranges::any_of(
                run.Faults(), [](const std::string& fault) { return fault.starts_with("The number of objects grew"); }),
            c.Reported);
    }
}

TEST_F(SoakWatch, ReportsMemoryThatKeepsGrowingInALongRun) {
    for (const bool grows : {false, true}) {
        soak::Watch run;
        int second = 0;
        // Stands in for the real reading. The steady case wobbles between 100 and 106, while the
        // other gains 1 every 5 seconds; the lambda reads the loop's counter by reference, so it
        // follows each look.
        run.PeakMegabytes = [&] { return 100 + (grows ? second / 5 : second % 7); };
        for (; second < LongRun; ++second) run.Look(true);
        run.Finish();
        // At second 599, the end of the first half, the reading is 100 + 599 / 5 = 219, and at
        // second 1199 it is 339. A reading taken after the loop would give 340.
        EXPECT_EQ(run.Faults().contains("Memory grew from 219 to 339"), grows) << testing::PrintToString(run.Faults());
        EXPECT_EQ(run.Faults().size(), grows ? 1u : 0u);
    }
}

/// The final hash notices a small change in any part of the state that it covers, and nothing else moves it.
TEST_F(SoakWatch, TheFinalHashNoticesEachPartOfTheState) {
    StartCity();
    // Picks the first component whose node is neither the hero's nor below it, by walking up the
    // parents. This way the changes below test the rest of the city and not only the hero.
    const auto others = [](const auto& all) {
        const auto isHeros = [](Ref<Node> node) {
            for (; node; node = node->Parent()) {
                if (node == Hero().GetNode()) return true;
            }
            return false;
        };
        for (const auto& one : all) {
            if (!isHeros(one->GetNode())) return one;
        }
        throw std::runtime_error("The city has nothing besides the hero");
    };
    const Ref<RigidBody> body = others(Scenes::FindAll<RigidBody>());
    const Ref<Animator> person = others(Scenes::FindAll<Animator>());
    // Without a child, the index of the last one below would be -1.
    ASSERT_GT(person->GetNode()->ChildCount(), 0);
    const Ref<Node> bone = person->GetNode()->Child(person->GetNode()->ChildCount() - 1);
    std::uint64_t before = soak::HashOfTheState();
    // Two hashes of an untouched state must agree, or the differences below would prove nothing.
    ASSERT_EQ(soak::HashOfTheState(), before);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a body moved a millimetre", [&] { body->GetNode()->Move(Vec3(0, 0.001f, 0)); }},
        {"a body turned", [&] { body->GetNode()->Rotate(Vec3(0, 0.1f, 0)); }},
        {"a bone of someone else turned", [&] { bone->Rotate(Vec3(1, 0, 0)); }},
        {"the hero lost health", [&] { Hero().Health.Current -= 1; }},
        {"the hero earned a coin", [] { game::PlayerInfoManager::SetMoney(game::PlayerInfoManager::Money() + 1); }},
        {"a stored value changed", [] { Preferences::Main().SetInt("SoakHashProbe", 1); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        const std::uint64_t after = soak::HashOfTheState();
        EXPECT_NE(after, before) << change;
        // The changes pile up, so each is compared with the state just before it. No frames run
        // here, which leaves the change itself as the only cause of a new hash.
        before = after;
    }
}

/// Whole runs, each with an engine of its own.
TEST(SoakRun, TheSameSeedGivesTheSameHashAndAnotherSeedAnother) {
    const auto hash = [](std::uint64_t seed) {
        const soak::Watch watch = soak::Play({.Scene = "city", .Minutes = 1, .Seed = seed});
        EXPECT_THAT(watch.Faults(), IsEmpty()) << "seed " << seed;
        return watch.Hash();
    };
    const std::uint64_t first = hash(3);
    // Seed 3 is played twice in one process, so anything left over from the first run that affects
    // play would show here.
    EXPECT_EQ(hash(3), first);
    EXPECT_NE(hash(4), first);
}

TEST(SoakRun, TheWorkersChangeNothingThatTheCallingThreadAloneWouldDo) {
    const bool kept = WorkerPool::IsInline();
    const auto hash = [](bool inlined) {
        // The mode is chosen before the run starts, and the seed is the same both times, so a
        // differing hash can only come from how the work was spread over threads.
        WorkerPool::SetInline(inlined);
        const soak::Watch watch = soak::Play({.Scene = "city", .Minutes = 1, .Seed = 2});
        EXPECT_THAT(watch.Faults(), IsEmpty()) << (inlined ? "inline" : "with the workers");
        return watch.Hash();
    };
    const std::uint64_t alone = hash(true);
    EXPECT_EQ(hash(false), alone);
    // The setting is static and outlives this test, so the value found at the start is put back
    // for the tests that follow.
    WorkerPool::SetInline(kept);
}

}  // namespace
