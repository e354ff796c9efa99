/*
 * Sells stat upgrades for upgrade points. A button hands itself to the manager, which checks the
 * points, the player's level and the cap, then takes the point, stores the stat and refreshes the
 * hero. The button afterwards redraws itself from the stored points.
 */
#include "game/player/stats/UpgradeManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float LockedButtonAlpha = 0.3f;
}

void UpgradeElement::OnStart() { progressBar->SetValue(static_cast<float>(StatsManager::GetStat(stat))); }

void UpgradeElement::Upgrade() {
    UpgradeManager::Instance()->Upgrade(this);
    UpdateButtonImage();
}

void UpgradeElement::SwitchButton() { UpgradeManager::Instance()->SwitchBackground(panel); }

void UpgradeElement::UpdateButtonImage() {
    const auto screen = UpgradeManager::Instance();
    // Sold out means one point for every entry of LevelPerStatLevel, while Upgrade stops at
    // MaxPointsPerStat, so the list needs that many entries for the two to agree.
    const bool soldOut = StatsManager::GetStat(stat) == std::ssize(screen->LevelPerStatLevel);
    const float alpha = soldOut ? 0 : screen->EnoughLevelForStatUping(this) ? 1 : LockedButtonAlpha;
    ButtonImage->Tint = colors::White.WithAlpha(alpha);
}

// Inactive nodes are searched too, so a button can reach the screen before its OnCreate has run.
Ref<UpgradeManager> UpgradeManager::Instance() { return SceneInstance<UpgradeManager>::GetOrFind(Inactive::Include); }

void UpgradeManager::OnCreate() {
    if (!SceneInstance<UpgradeManager>::Get()) SceneInstance<UpgradeManager>::Set(this);
}

bool UpgradeManager::EnoughLevelForStatUping(Ref<UpgradeElement> element) const {
    const int level = PlayerInfoManager::Level();
    if (LevelPerStatLevel.empty() || level >= LevelPerStatLevel.back()) return true;
    const int last = static_cast<int>(LevelPerStatLevel.size()) - 1;
    // The points already spent index the next one's requirement: with levels 1, 5 and 10, a stat
    // with one point needs level 5. The clamp keeps a finished stat inside the list.
    return level >= LevelPerStatLevel[ClampInt(StatsManager::GetStat(element->stat), 0, last)];
}

void UpgradeManager::Upgrade(Ref<UpgradeElement> element) {
    if (PlayerInfoManager::UpgradePoints() < 1 || !EnoughLevelForStatUping(element)) {
        if (GameManager::ShowDebugs()) Log::Info("Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    const int points = StatsManager::GetStat(element->stat) + 1;
    // Checked before anything is paid, so a refused upgrade costs nothing.
    if (points > MaxPointsPerStat) {
        if (GameManager::ShowDebugs()) Log::Info("max lvl for this stat");
        return;
    }
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
    // Stored before the hero's update, so that the new points are there to be read.
    StatsManager::SaveStat(element->stat, points);
    element->progressBar->SetValue(static_cast<float>(points));
    if (const auto heroes = PlayerManager::Instance()) heroes->Player->UpdateStats();
    if (element->clickSound) element->clickSound->Play();
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (const UpgradePanel& entry : Panels) {
        // Each entry is set both ways, so the panel selected before is switched off in the same
        // pass.
        entry.OnState->SetActive(entry.type == panel);
        entry.OffState->SetActive(entry.type != panel);
    }
}

}  // namespace game
