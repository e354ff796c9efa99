/*
 * Leads from the menu into a run, either straight from the start button or after a choice of hero,
 * and sets up the menu as its scene loads. Both routes end in `StartRun`; the hero panel first
 * stores the chosen index in the profile.
 */
#include "game/frontend/menu/StartGameButton.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/player/stats/PlayerInfoManager.h"

using namespace engine;

namespace game {

void UIElementsForStartingGame::StartRun() const {
    MenuPanelManager->ResetSaves();
    MenuPanelManager->OpenPanel(LoadingPanelAnimator);
    LoadSceneController->Load();
    if (Background) Background->SetActive(false);
}

void StartGameButton::OnClick() {
    // As long as the flag is not stored it reads false, and the training panel opens in place of a
    // run.
    if (BaseProfile::ResolveValue("NotFirstStarting", false)) {
        StartRun();
    } else {
        MenuPanelManager->OpenPanel(TrainingPanelAnimator);
    }
}

void HeroChangePanel::OnEnable() {
    selectedHeroIndex = 0;
    for (Hero& hero : Heroes) hero.HeroBackground->Tint = &hero == &Heroes.front() ? SelectedColor : UnselectedColor;
    // Comes after the tinting, because the lock colour has to cover the tint just given, even that
    // of the first hero.
    RefreshLockHeroes();
}

void HeroChangePanel::RefreshLockHeroes() {
    for (Hero& hero : Heroes) {
        // With `LevelForUnlock` at 5, the hero is locked at level 4 and open at level 5.
        hero.Locked = PlayerInfoManager::Level() < hero.LevelForUnlock;
        hero.LockImage->GetNode()->SetActive(hero.Locked);
        if (hero.Locked) hero.HeroBackground->Tint = LockColor;
    }
}

void HeroChangePanel::SelectHero(int index) {
    // The range is tested before the element is read. A refused choice leaves the earlier hero
    // selected.
    if (index < 0 || index >= std::ssize(Heroes) || Heroes[index].Locked) return;
    // The old tint is cleared before the new one is set, so choosing the selected hero again still
    // leaves it in `SelectedColor`.
    Heroes[selectedHeroIndex].HeroBackground->Tint = UnselectedColor;
    Heroes[index].HeroBackground->Tint = SelectedColor;
    selectedHeroIndex = index;
}

void HeroChangePanel::StartGame() {
    BaseProfile::StoreValue(selectedHeroIndex, "HeroIndex");
    ElementsForStartingGame.StartRun();
}

void MenuPreSetter::OnCreate() {
    Time::SetScale(1);
    Constants::MenuState& wanted = MApplication::Instance().MenuState;
    // Reading the request also clears it, so it redirects one menu load and not the next.
    if (std::exchange(wanted, Constants::MenuState::None) == Constants::MenuState::Levels)
        MenuPanelManager->FirstOpen = LevelsPanel;
}

}  // namespace game
