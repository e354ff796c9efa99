#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

/// One measurement of the first-run benchmark.
class PerformanceTest : public engine::Component {
public:
    float DetectingTime = 1;          ///< Seconds.
    float Result = 0;                 ///< Per cent.
    bool IsNotReturnResults = false;  ///< It only makes load for the others.

    bool IsEnd = false;
    engine::Event<float, engine::Ref<PerformanceTest>> EndTestingEvent;

    virtual void Init() = 0;
    /// Reports `Result`.
    virtual void EndTesting();
};

/// Scores the frame rate.
class FpsTest : public PerformanceTest {
public:
    float MaxFps = 58;  ///< What counts as 100 per cent.

    void Init() override;
    void OnFrame() override;

private:
    bool isInit = false;
    float timer = 0;
    int fpsCounter = 0;
};

/// Makes load by spawning objects. Each one that fails costs a tenth of a full score.
class InstantiateTest : public PerformanceTest {
public:
    std::vector<engine::Ref<engine::Node>> InstantiateObjects;  ///< Templates.
    std::vector<engine::Ref<engine::Node>> InstantiatePoints;
    int InstantiateObjectsCount = 1;
    int MaxObjectOnScene = 100;

    void Init() override;
    void EndTesting() override;
    void OnStep() override;

private:
    void SpawnOne();

    std::deque<engine::Ref<engine::Node>> objectsInScene;
    bool isInit = false;
    float timer = 0;
    int copiesPerStep = 1;
    int count = 0;
};

}  // namespace game
