/*
 * Fills the achievement list from the event hub whenever the panel is enabled, and gives the lines
 * back to the pool when it is disabled.
 */
#include "game/world/achievements/AchievmentPanel.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/PooledLines.h"
#include "game/world/achievements/Achievement.h"

using namespace engine;

namespace game {

void AchievementPanelItem::Init(const Achievement& achievement) {
    const auto& [done, counter, target] = achievement.achiveParams;
    // A target of 0 marks a goal without a count, so the slider is hidden and the text left empty;
    // otherwise 7 of 20 reads "7 / 20".
    StatusSlider->GetNode()->SetActive(target != 0);
    StatusSlider->Interactable = false;
    StatusSlider->SetMax(float(target));
    StatusSlider->SetValueQuietly(float(counter));
    StatusText->Content = target != 0 ? fmt::format("{} / {}", counter, target) : "";
    AchievName->Content = achievement.achievementName;
    AchievDescription->Content = achievement.achievementDiscription;
    AchievIcon->Picture = achievement.achievementPicture;
    // Both containers are set each time, because a pooled line may still show the state of another
    // achievement.
    DoneContrainer->SetActive(done);
    NotDoneContainer->SetActive(!done);
}

void AchievmentPanel::OnEnable() {
    for (const auto& achievement : GameEventManager::Instance()->allAchievements) {
        AddPooledLine(AchievPanelItem, achievHolder)->Get<AchievementPanelItem>()->Init(*achievement);
    }
}

void AchievmentPanel::OnDisable() {
    // The pool may already be gone when the panel is disabled. Get is checked first, and without a
    // pool nothing is returned.
    if (SceneInstance<PoolManager>::Get()) ReturnPooledLines(achievHolder);
}

}  // namespace game
