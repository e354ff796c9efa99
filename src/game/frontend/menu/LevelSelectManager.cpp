/*
 * Builds the list of level buttons when its node is created and turns a chosen level into a scene
 * load. Each button receives its number, its stored record and a callback into the manager, so a
 * press ends in `SelectLevel`. That records the choice and tells the listeners before the delayed
 * load begins. The list and the win panel light their stars through the same helper.
 */
#include "game/frontend/menu/LevelSelectManager.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/frontend/MenuPanelManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float LoadDelay = 0.5f;  // Seconds for the loading panel to appear.

// Lights the first `count` stars and hides the rest. With three stars and a count of 2 the tests
// are 2 > 0, 1 > 0 and 0 > 0, so the third goes dark.
void ShowStars(const std::vector<Ref<Node>>& stars, int count) {
    for (const Ref<Node>& star : stars) star->SetActive(count-- > 0);
}
}  // namespace

void LevelButtonController::Init(LevelSelected callback, LevelInfo info, int number) {
    levelSelected = std::move(callback);
    level = number;
    // A closed level shows no stars, whatever its record holds.
    ShowStars(Stars, info.IsAvailable ? std::max(info.StarsCount, 0) : 0);
    Button->Interactable = info.IsAvailable;
    if (LockImage) LockImage->SetActive(!info.IsAvailable);
    LevelText->Content = std::to_string(level);
}

void LevelSelectManager::OnCreate() {
    // The exchange opens the level in the copy and yields the old flag, so the record is written
    // only if level 1 was still closed, with its star count kept.
    if (LevelInfo first = LevelsProfile::GetLevelInfo(1); !std::exchange(first.IsAvailable, true))
        LevelsProfile::SetLevelInfo(1, first);
    if (!LevelButtonPrefab) return;
    for (int level = 1; level <= LevelsCount; ++level) {
        const auto button = Spawn(LevelButtonPrefab, GetNode());
        button->GetNode()->SetLocalScale(Vec3(1));
        button->Init([this](int chosen) { SelectLevel(chosen); }, LevelsProfile::GetLevelInfo(level), level);
        button->GetNode()->SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    if (GameManager::ShowDebugs()) Log::Info("Selected level = {}", level);
    MApplication::Instance().CurrentLevel = level;
    LevelChosen.Raise(level);
    MenuPanelManager->OpenPanel(LoadingPanel);
    CallAfter(LoadDelay, [] { Scenes::Load("Game"); });
}

void WinnerStarsController::SetStarts(int count) { ShowStars(Stars, count); }

}  // namespace game
