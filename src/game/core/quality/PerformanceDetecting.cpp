/*
 * Measures how well the device runs the game and stores a starting quality level for the profile.
 * While the profile lacks the flag, the menu's manager loads the benchmark, where `OnStart` opens
 * the first group. The tests of a group run side by side and report to `OnTestEnded`, which fills
 * `testResults` and moves `index` on until the groups run out or the average falls too low.
 * `Conclude` then picks the level and either goes on to the menu or leaves the choice to the
 * result panel's buttons.
 */
#include "game/core/quality/PerformanceDetecting.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/core/quality/QualityManager.h"
#include "game/frontend/Analytics.h"
#include "game/frontend/MenuPanelManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float DebugFontSize = 60;  // Pixels.
constexpr Vec2 DebugShadow{2, 2};
}  // namespace

bool PerformanceDetecting::IsDetected() {
    return BaseProfile::ResolveValue(EnumName(SystemSettingsList::PerformanceDetected), false);
}

void PerformanceDetecting::OnStart() {
    const int memory = Platform::Device().MemoryMegabytes;
    if (Test) Test->Content = std::to_string(memory);
    // Too little memory skips the tests: with the default limits a result of 0 exceeds none, so
    // the result panel opens.
    if (memory < MinRam) return Conclude(0);
    detectingTime = totalTime = TotalTime();
    ProgressBar->SetRange(0, totalTime);
    StartGroup();
}

float PerformanceDetecting::TotalTime() const {
    float longest = 0;
    float total = 0;
    for (const TestGroup& group : TestGroups) {
        for (const auto& test : group.PerformanceTests) longest = std::max(longest, test->DetectingTime);
        total += longest;
    }
    return total;
}

float PerformanceDetecting::AverageResult() const {
    // Without results this is not a number, which is neither above nor below any threshold.
    float sum = 0;
    for (const auto& [test, result] : testResults) sum += result;
    return sum / static_cast<float>(testResults.size());
}

void PerformanceDetecting::StartGroup() {
    while (index < TestGroups.size() && TestGroups[index].PerformanceTests.empty()) ++index;
    // Before the first result the average is not a number, so `IsHopeless` is false and the first
    // group may start. If no group has tests, that same value reaches `Conclude` and opens the
    // result panel.
    if (index >= TestGroups.size() || IsHopeless()) return Conclude(AverageResult());
    for (const auto& test : TestGroups[index].PerformanceTests) {
        // `Init` only arms the test, which ends in a later frame or step, so subscribing after it
        // misses nothing.
        test->Init();
        test->EndTestingEvent.Subscribe(this, &PerformanceDetecting::OnTestEnded);
    }
}

void PerformanceDetecting::OnTestEnded(float result, Ref<PerformanceTest> test) {
    // Tests of the same group may still be running when the verdict falls. Their late results must
    // not bring a second one.
    if (testEnd) return;
    if (!test->IsNotReturnResults) testResults[test] = result;
    const bool groupDone = std::ranges::all_of(TestGroups[index].PerformanceTests, &PerformanceTest::IsEnd);
    // A low running average cuts the group short: 60 and 30 give 45, under the default 50, so the
    // remaining tests are not waited for.
    if (!groupDone && !IsHopeless()) return;
    ++index;
    StartGroup();
}

void PerformanceDetecting::Conclude(float result) {
    testEnd = true;
    const struct {
        float Above;
        QualityLvls Level;
        const char* Name;
    } grades[] = {
        {ResultToUltraQuality, QualityLvls::Ultra, "UltraQuality"},
        {ResultToHighQuality, QualityLvls::High, "HighQuality"},
        {ResultToMidQuality, QualityLvls::Mid, "MidQuality"},
        {ResultToLowQuality, QualityLvls::Low, "LowQuality"},
    };
    // The limits are tried from the top and the first one exceeded wins, so they must fall in this
    // order. By default 72 fails 95 but passes 70, which gives High, reported as 2 + 1 = 3;
    // exactly 70 gives Mid.
    for (const auto& grade : grades) {
        if (!(result > grade.Above)) continue;
        QualityManager::ChangeQuality(grade.Level, false);
        Analytics::InitialQualitySet(grade.Name, static_cast<int>(grade.Level) + 1);
        return GoToMenu();
    }
    ResultPanel->SetActive(true);
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    Analytics::InitialQualitySet("ToSlow", 0);
}

void PerformanceDetecting::GoToMenu() {
    ResultPanel->SetActive(false);
    // `PerformanceDetectingManager` reads this when the menu starts, and without it would load the
    // benchmark again.
    BaseProfile::StoreValue(true, EnumName(SystemSettingsList::PerformanceDetected));
    MainMenuLoader->Load();
}

void PerformanceDetecting::PlayAnyway() {
    Analytics::PlayOnSlowDevice();
    GoToMenu();
}

// Does not store `PerformanceDetected`: until `GoToMenu` does, the menu keeps sending the player
// to the benchmark.
void PerformanceDetecting::PlayBonusGame() {
    ResultPanel->SetActive(false);
    Analytics::PlayBonusGame();
    BonusGameLoader->Load();
}

void PerformanceDetecting::OnStep() {
    detectingTime -= Time::Step;
    // The condition also avoids dividing by a `totalTime` of 0, as it is when the tests were
    // skipped. With 1 of 4 seconds left, 0.75 is done: the text reads 75% and the bar stands at 3.
    // This is only a display; the tests decide when the benchmark ends.
    const float done = detectingTime > 0 ? 1 - detectingTime / totalTime : 1;
    ProgressText->Content = fmt::format("{}%", TruncateToInt(done * 100));
    ProgressBar->SetValue(totalTime * done);
    ProgressBar->GetNode()->SetActive(detectingTime > 0);
}

void PerformanceDetecting::OnOverlay() {
    if (!IsDebug) return;
    const std::string text = fmt::format("Result: {}\nTest ended: {}\nRAM: {}", AverageResult(), testResults.size(),
                                         Platform::Device().MemoryMegabytes);
    // The shadow goes first, so that the white text lies over it.
    Overlay::Label(DebugShadow, text, colors::Black, DebugFontSize);
    Overlay::Label({}, text, colors::White, DebugFontSize);
}

void PerformanceDetectingManager::OnStart() {
    if (PerformanceDetecting::IsDetected()) return;
    // Taking `FirstOpen` away leaves the menu no first panel to open while the benchmark loads. It
    // has to happen before the menu looks, hence the early `CallOrder`.
    if (const auto first = std::exchange(MenuPanelManager->FirstOpen, nullptr)) first->GetNode()->SetActive(false);
    GetNode()->Get<LoadSceneController>()->Load();
}

}  // namespace game
