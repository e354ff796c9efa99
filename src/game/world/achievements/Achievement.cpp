/*
 * Keeps one achievement's progress in the profile under its name, and completes it when the
 * counter reaches the target. SetProgress leads to AchievComplite, which takes it off the hub's
 * active list, saves it, shows the banner and pays the rewards.
 */
#include "game/world/achievements/Achievement.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/QwestCompletePanel.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

void Achievement::SaveAchiev() { BaseProfile::StoreValue(achiveParams, achievementName); }

void Achievement::LoadAchiev() {
    try {
        // The present values are the default, so an achievement with nothing stored keeps what
        // Init set.
        achiveParams = BaseProfile::ResolveValue(achievementName, achiveParams);
    } catch (const Error&) {
        if (GameManager::ShowDebugs()) Log::Info("Oops achiveParams");
        // A record that cannot be read is replaced by a fresh one, so the next load does not fail
        // on it again.
        Init();
        SaveAchiev();
    }
}

void Achievement::SetProgress(int count) {
    achiveParams.achiveCounter = count;
    // A count that jumps past the target completes it too.
    if (count >= achiveParams.achiveTarget) AchievComplite();
}

void Achievement::AchievComplite() {
    const auto hub = GameEventManager::Instance();
    // Marked done before the reward is paid: the hub skips finished achievements even in a pass
    // under way, so a report caused by the reward cannot complete it twice.
    achiveParams.isDone = true;
    RemoveFirst(hub->activeAchievements, this);
    SaveAchiev();

    const Ref<Node> banner = hub->achievmentUI;
    banner->SetActive(true);
    const Ref<Node> picture = banner->FindDescendant("Picture");
    // Without a picture the node is hidden, so the banner does not show an empty image.
    picture->SetActive(bool(achievementPicture));
    picture->Get<ui::Image>()->Picture = achievementPicture;
    banner->FindDescendant("AchevmentNameText")->Get<ui::Text>()->Content = achievementName;
    if (const auto sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(PlayerManager::Instance()->Player->GetNode()->Position(), TypeOfSound::GetAchievment);
    }

    Rewards.GiveReward();
    QwestCompletePanel::Instance()->ShowCompletedQwestInfo("Achievment unlocked", Rewards);
}

}  // namespace game
