/*
 * Ties a button to the offers of HelpfullAdsManager. A slow check in OnStep hands their readiness
 * to the virtual ShowReadiness, and a click passes the reward on through Offer, which does nothing
 * without a manager.
 */
#include "game/shop/bonuses/FreeMoneyManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/ui/Controls.h"
#include "game/frontend/HelpfullAdsManager.h"

using namespace engine;

namespace game {

namespace {

void Offer(HelpfullAdsType gift) {
    if (const auto help = HelpfullAdsManager::Instance()) help->OfferAssistance(gift, {});
}

}  // namespace

void FreeMoneyManager::OnStep() {
    check.ProceedOnFixedUpdate([this] {
        const auto help = HelpfullAdsManager::Instance();
        ShowReadiness(help && help->IsReady());
    });
}

void FreeMoneyManager::ShowReadiness(bool ready) { MoneyButton->SetActive(ready); }

void FreeMoneyManager::ButtonClick() {
    using enum HelpfullAdsType;
    // With a reward outside this list the click has no effect.
    if (Contains(std::array{Ammo, FreeMoney, FreeGems, Experience, Energy}, Reward)) Offer(Reward);
}

float FreeMoneyManager::UpdateTime() const { return HelpfullAdsManager::Instance()->HelpTimerLength; }

void FreeMoneyManagerImproved::ShowReadiness(bool ready) {
    if (HideOnDeactivate) {
        MoneyButton->SetActive(ready);
    } else {
        MoneyButton->GetInChildren<ui::Button>()->Interactable = ready;
    }
}

void FreeMoneyManagerImproved::ButtonClick() {
    using enum HelpfullAdsType;
    if (Reward == Money) Offer(FreeMoney);
    if (Reward == Ammo || Reward == FreeGems) Offer(Reward);
    // The button goes off without waiting for the next check, which brings it back if an offer is
    // still ready.
    ShowReadiness(false);
}

}  // namespace game
