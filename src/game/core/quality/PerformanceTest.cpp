/*
 * Supplies the tests that the benchmark runs: one scores the frame rate, the other spawns objects
 * as load. `Init` arms a test, the engine's frame or step calls drive it, and `EndTesting` hands
 * `Result` to the subscribers.
 */
#include "game/core/quality/PerformanceTest.h"

#include "engine/math/Random.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

namespace {
constexpr float FailedCopyPenalty = 10;
}

void PerformanceTest::EndTesting() {
    // Set before the event, as its listener checks this flag to see whether the whole group is
    // done.
    IsEnd = true;
    EndTestingEvent.Raise(Result, this);
}

void FpsTest::Init() {
    isInit = true;
    timer = DetectingTime;
    fpsCounter = 0;
}

void FpsTest::OnFrame() {
    if (!isInit) return;
    timer -= Time::RealDelta();
    if (timer > 0) {
        ++fpsCounter;
        return;
    }
    isInit = false;
    // With the defaults, 29 frames in 1 second give 50. A rate above `MaxFps` scores over 100.
    Result = float(fpsCounter) / DetectingTime * 100 / MaxFps;
    EndTesting();
}

void InstantiateTest::Init() {
    isInit = true;
    IsEnd = false;
    count = 0;
    timer = DetectingTime / float(std::max(InstantiateObjectsCount, 1));
    // Makes up for steps longer than the interval between objects: 200 objects in 1 second are
    // 0.005 s apart, so a step of 0.02 s spawns 4.
    copiesPerStep = ClampInt(TruncateToInt(Time::Step / timer), 1, InstantiateObjectsCount);
}

void InstantiateTest::OnStep() {
    if (!isInit) return;
    if (timer <= 0) {
        for (int copy = 0; copy < copiesPerStep; ++copy) SpawnOne();
    }
    timer -= Time::Step;
    if (count >= InstantiateObjectsCount) EndTesting();
}

void InstantiateTest::SpawnOne() {
    const int number = count++;
    // A copy that cannot be made still counts, or the test would never reach its goal and end.
    if (InstantiateObjects.empty() || InstantiatePoints.empty()) {
        Result -= FailedCopyPenalty;
        return;
    }
    const Ref<Node> point = Random().Pick(InstantiatePoints);
    objectsInScene.push_back(Spawn(Random().Pick(InstantiateObjects), point->Position(), point->Rotation()));
    objectsInScene.back()->SetName(std::to_string(number));
    if (std::ssize(objectsInScene) <= MaxObjectOnScene) return;
    // The oldest copy makes room for the new one, so the load levels off at `MaxObjectOnScene`.
    Destroy(objectsInScene.front());
    objectsInScene.pop_front();
}

void InstantiateTest::EndTesting() {
    isInit = false;
    PerformanceTest::EndTesting();
    Log::Info("{} {}", GetNode()->Name(), Result);
}

}  // namespace game
