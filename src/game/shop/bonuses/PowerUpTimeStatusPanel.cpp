/*
 * Shows running power-ups as icons with a countdown. The panel's slow check compares
 * StuffManager::ActivePowerUps with powerUpToStatus, returns the items of ended power-ups to the
 * pool and lets FillContent add new ones. Between checks, each item counts down by itself in
 * OnFrame.
 */
#include "game/shop/bonuses/PowerUpTimeStatusPanel.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "game/core/PoolManager.h"
#include "game/frontend/UIDescriptor.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/world/PooledLines.h"

using namespace engine;

namespace game {

namespace {

constexpr float MaxTimeDiff = 4;            // Seconds that the two counts may drift apart.
constexpr float DescriptionShowedTime = 3;  // Seconds.

}  // namespace

void PowerUpTimeStatusItem::Init(Ref<GameItemPowerUp> powerUp) {
    currentPowerUp = powerUp;
    ShowedImage->Picture = powerUp->ShopVariables.ItemIcon;
    remainingTime = float(powerUp->RemainingDuration);
    Redraw();
}

// The item's own count can pass zero before the panel removes it; -0.3 would floor to -1 and is
// held at 0.
int PowerUpTimeStatusItem::WholeSecondsLeft() const { return std::max(0, FloorToInt(remainingTime)); }

// 125 seconds left are written as (02:05) after the description.
void PowerUpTimeStatusItem::ShowDescription() {
    if (!ShowDescriptionOnClick) return;
    const int seconds = WholeSecondsLeft();
    const std::string text =
        fmt::format("{} ({:02}:{:02})", currentPowerUp->ShopVariables.Description, seconds / 60, seconds % 60);
    UIDescriptor::Instance()->ShowInfo(GetNode()->Get<ui::Rect>(), text, DescriptionShowedTime);
}

void PowerUpTimeStatusItem::OnFrame() {
    if (!currentPowerUp) return;
    const float actual = float(currentPowerUp->RemainingDuration);
    remainingTime -= Time::Delta();
    // Small differences stay, so the countdown runs evenly. With 57 here and 60 in the power-up
    // nothing changes, but a jump to 120 is taken over.
    if (std::abs(remainingTime - actual) > MaxTimeDiff) remainingTime = actual;
    Redraw();
}

// 125 seconds read "2m" and 7 read "07". With a duration of 60 and 15 left, the filler stands at
// 0.75.
void PowerUpTimeStatusItem::Redraw() {
    const int seconds = WholeSecondsLeft();
    if (TimerText)
        TimerText->Content = seconds >= 60 ? fmt::format("{}m", seconds / 60) : fmt::format("{:02}", seconds);
    if (Filler) Filler->FillAmount = 1 - InverseLerp(0, float(currentPowerUp->Duration), remainingTime);
}

void PowerUpTimeStatusPanel::OnStep() {
    check.ProceedOnFixedUpdate([this] { CheckActualPowerUps(); });
}

void PowerUpTimeStatusPanel::CheckActualPowerUps() {
    // Walks over a copy, because entries are removed from the map inside the loop.
    for (const auto& [powerUp, item] : OrderedMap(powerUpToStatus)) {
        if (Contains(StuffManager::ActivePowerUps(), powerUp)) continue;
        PoolManager::Instance()->ReturnToPool(item);
        powerUpToStatus.Remove(powerUp);
    }
    // Comes after the removal, so that places just freed count towards the limit.
    FillContent();

    const bool any = !powerUpToStatus.empty();
    GetNode()->Get<ui::Image>()->SetEnabled(any);
    GridLayoutGroup->SetEnabled(any);
    RatioFitter->SetEnabled(any);
    // Three items with 0.5 added give a ratio of 3.5, so the strip widens with each item.
    if (any) RatioFitter->Ratio = AdditionalAspectRatio + float(powerUpToStatus.size());
}

void PowerUpTimeStatusPanel::FillContent() {
    for (const Ref<GameItemPowerUp>& powerUp : StuffManager::ActivePowerUps()) {
        if (MaxShowedItemsCount >= 1 && std::ssize(powerUpToStatus) >= MaxShowedItemsCount) return;
        // With a minimum of 30, a power-up with 45 seconds left is passed over until a later check
        // finds 30 or fewer.
        const bool tooEarly =
            MinRemainingDurationToShow >= 1 && powerUp->RemainingDuration > MinRemainingDurationToShow;
        if (tooEarly || powerUpToStatus.Contains(powerUp)) continue;
        const Ref<Node> item = AddPooledLine(StatusItemPrefab, ContentContainer);
        item->Get<PowerUpTimeStatusItem>()->Init(powerUp);
        powerUpToStatus.Add(powerUp, item);
    }
}

}  // namespace game
