#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "game/core/quality/PerformanceTest.h"

namespace game {

class LoadSceneController;
class MenuPanelManager;

/// Runs the first-run benchmark, group by group, and picks the quality level from its average.
class PerformanceDetecting : public engine::Component {
public:
    struct TestGroup {
        std::string Name;
        std::vector<engine::Ref<PerformanceTest>> PerformanceTests;
    };

    // Per cent that the result must exceed.
    float ResultToUltraQuality = 95;
    float ResultToHighQuality = 70;
    float ResultToMidQuality = 50;  ///< Below this it also stops early.
    float ResultToLowQuality = 20;
    int MinRam = 600;  ///< Megabytes.
    std::vector<TestGroup> TestGroups;
    engine::Ref<engine::Node> ResultPanel;  ///< Tells that the device is too slow.
    engine::Ref<LoadSceneController> MainMenuLoader;
    engine::Ref<LoadSceneController> BonusGameLoader;
    engine::Ref<engine::ui::Slider> ProgressBar;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Text> Test;  ///< Shows the device's memory.
    bool IsDebug = false;

    /// Whether the benchmark is behind this profile.
    static bool IsDetected();

    // The result panel's buttons
    void PlayAnyway();
    void PlayBonusGame();

    void OnStart() override;
    void OnStep() override;
    void OnOverlay() override;

private:
    float TotalTime() const;
    float AverageResult() const;
    bool IsHopeless() const { return AverageResult() < ResultToMidQuality; }
    void StartGroup();
    void OnTestEnded(float result, engine::Ref<PerformanceTest> test);
    void Conclude(float result);
    void GoToMenu();

    engine::OrderedMap<engine::Ref<PerformanceTest>, float> testResults;
    std::size_t index = 0;
    bool testEnd = false;
    float totalTime = 0;
    float detectingTime = 0;  ///< Seconds left.
};

/// In the menu: sends a first-time player on to the benchmark, by the `LoadSceneController` on its node.
class PerformanceDetectingManager : public engine::Component {
public:
    engine::Ref<game::MenuPanelManager> MenuPanelManager;

    /// Before the menu opens its first panel.
    int CallOrder() const override { return -10; }
    void OnStart() override;
};

}  // namespace game
