/*
 * Shows what a quest or achievement paid, one pooled line for each part of the reward, and keeps
 * the game paused until the panel is closed. ShowCompletedQwestInfo fills the lines and sets
 * rewardShow; OnFrame then works only while that flag is set, revealing the panel after a dialog
 * and claiming the pause if another holder had it. HideQwestInfo starts a routine that waits for
 * the fade, gives back the pause and clears the flag.
 */
#include "game/world/quests/QwestCompletePanel.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/frontend/BackButton.h"
#include "game/frontend/GameplayUtils.h"
#include "game/npc/Faction.h"
#include "game/shop/ItemsManager.h"
#include "game/world/PooledLines.h"
#include "game/world/UniversalReward.h"
#include "game/world/dialogs/DialogManager.h"

using namespace engine;

namespace game {

namespace {

// The fade counts as finished at this alpha, so closing does not wait for full transparency.
constexpr float FadedAlpha = 0.1f;

bool DialogOnScreen() {
    const auto dialogs = SceneInstance<DialogManager>::Get();
    return dialogs && dialogs->IsShowing();
}

}  // namespace

Ref<QwestCompletePanel> QwestCompletePanel::Instance() {
    if (const auto panel = SceneInstance<QwestCompletePanel>::Get()) return panel;
    throw Error("Qwest Complete Panel Not Find");
}

void QwestCompletePanel::OnCreate() { SceneInstance<QwestCompletePanel>::Set(this); }

void QwestCompletePanel::ShowCompletedQwestInfo(const std::string& header, const UniversalReward& reward) {
    MissionCompletePanel->SetActive(!DialogOnScreen());
    BackButton::SetBackButtonsActive(false);
    HeaderText->Content = header;
    // Lines of an earlier reward leave first, or they would stand among the new ones.
    ReturnPooledLines(ContentContainer);

    if (reward.MoneyReward >= 1) {
        AddTextInfo(fmt::format("+{} {}!", reward.MoneyText(), reward.RewardInGems ? "gems" : "money"), colors::White);
    }
    if (reward.ExperienceReward >= 1) AddTextInfo(fmt::format("+{} EXP!", reward.ExperienceText()), colors::White);
    if (const auto item = ItemsManager::Find(reward.ItemRewardID)) AddImageInfo(item->ShopVariables.ItemIcon);
    for (const auto& [faction, change] : reward.RelationRewards) {
        // Only the sign of the change is shown, not its size: a change of -5 gives a red line with
        // a minus and the faction's name. Zero gives no line.
        if (change == 0) continue;
        AddTextInfo(fmt::format("{}{} respect", change > 0 ? '+' : '-', EnumName(faction)),
                    change > 0 ? colors::Green : colors::Red);
    }
    rewardShow = true;
    HoldGame();
}

Ref<QwestCompleteLineContent> QwestCompletePanel::CreateNewLine(Ref<Node> sample) const {
    return AddPooledLine(sample, ContentContainer)->Get<QwestCompleteLineContent>();
}

void QwestCompletePanel::AddTextInfo(std::string text, Color color) {
    const auto label = CreateNewLine(LineWithTextSample)->TextSample;
    label->Content = std::move(text);
    label->Tint = color;
}

void QwestCompletePanel::AddImageInfo(SpritePtr sprite) {
    CreateNewLine(LineWithImageSample)->ImageSample->Picture = std::move(sprite);
}

void QwestCompletePanel::HoldGame() {
    // Someone else's pause is left alone and not marked as ours. OnFrame calls again on later
    // frames until that pause has ended and this panel can take its own.
    if (GameplayUtils::OnPause()) return;
    GameplayUtils::PauseGame();
    timeWasFreezed = true;
}

void QwestCompletePanel::OnFrame() {
    if (!rewardShow) return;
    // A quest's closing words come before its reward, so the panel waits for the dialog to end, and its button takes
    // no key meanwhile.
    if (!MissionCompletePanel->ActiveSelf() && !DialogOnScreen()) MissionCompletePanel->SetActive(true);
    // It may have opened during someone else's pause.
    if (!timeWasFreezed) HoldGame();
}

void QwestCompletePanel::HideQwestInfo() { StartRoutine(HideAfterFade()); }

Routine QwestCompletePanel::HideAfterFade() {
    while (rewardShow && CanvasGroup->Alpha > FadedAlpha) co_await EndOfFrame();
    // Resumes only a pause that this panel took. The exchange clears the mark at once, so a second
    // close routine cannot resume the game again.
    if (std::exchange(timeWasFreezed, false)) GameplayUtils::ResumeGame();
    BackButton::SetBackButtonsActive(true);
    MissionCompletePanel->SetActive(false);
    // There is no wait between hiding the panel and clearing this flag. If a frame came between
    // them, OnFrame would find the panel hidden with the flag still set and show it again.
    rewardShow = false;
}

}  // namespace game
