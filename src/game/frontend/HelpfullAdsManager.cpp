/*
 * Runs an offer of help from question to reward. OfferAssistance stores the help and its callback
 * and opens the panel, SelectionChoosed takes the answer and plays the ad, and Resolve gives the
 * help and reports back. A set lastHelpfulAds marks an offer in progress.
 */
#include "game/frontend/HelpfullAdsManager.h"

#include "engine/base/Enum.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/frontend/AdsManager.h"
#include "game/frontend/UniversalYesNoPanel.h"

using namespace engine;

namespace game {

Ref<HelpfullAdsManager> HelpfullAdsManager::Instance() {
    const auto manager = SceneInstance<HelpfullAdsManager>::Get();
    if (!manager) Log::Info("HelpfullAdsManager is not initialized");
    return manager;
}

void HelpfullAdsManager::OnCreate() {
    SceneInstance<HelpfullAdsManager>::Set(this);
    helps = GetNode()->GetAllInChildren<HelpfulAds>();
    // Lets the first offer through without a wait.
    lastHelpTime = -Infinity;
}

bool HelpfullAdsManager::IsReady() const {
    return Time::Now() > lastHelpTime + HelpTimerLength && AdsManager::IsRewardReady();
}

Ref<HelpfulAds> HelpfullAdsManager::GetAdsByType(HelpfullAdsType type) const {
    const auto found = std::ranges::find(helps, type, &HelpfulAds::HelpType);
    return found != helps.end() ? *found : nullptr;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType type, Callback callback) {
    // The hero's life hangs on the answer to a heal, so that offer gives way to nothing.
    if (lastHelpfulAds && lastHelpfulAds->HelpType() == HelpfullAdsType::Heal) {
        // A repeated heal request keeps the open offer and takes over its callback, while other
        // kinds are refused.
        if (type == HelpfullAdsType::Heal) {
            lastCallback = std::move(callback);
        } else if (callback) {
            callback(false);
        }
        return;
    }
    if (!IsReady()) {
        if (callback) callback(false);
        return;
    }
    const auto help = GetAdsByType(type);
    // Thrown before anything is stored, so an offer in progress keeps its state.
    if (!help) throw Error("HelpfullAds for " + EnumName(type) + " type not found!");
    lastHelpfulAds = help;
    lastCallback = std::move(callback);
    UniversalYesNoPanel::Instance()->DisplayOffer(
        {}, help->Message, [this] { SelectionChoosed(true); }, [this] { SelectionChoosed(false); });
}

void HelpfullAdsManager::SelectionChoosed(bool accepted) {
    // A refusal starts the wait too. With a length of 60, an answer at 100 allows the next offer
    // after 160.
    lastHelpTime = Time::Now();
    // The ad may have become unavailable while the panel was open. Since it would then never call
    // back, the offer is resolved here instead of staying in progress.
    if (!accepted || !AdsManager::IsRewardReady()) return Resolve(false);
    AdsManager::ShowRewardAd([self = Ref(this)](AdsResult result) {
        // The manager may be gone by the time the ad ends.
        if (self) self->Resolve(result == AdsResult::Finished);
    });
}

void HelpfullAdsManager::Resolve(bool watched) {
    // Both fields are emptied before the callback runs, so that it can make a new offer without
    // meeting or losing the old state.
    const auto help = std::exchange(lastHelpfulAds, nullptr);
    const Callback callback = std::exchange(lastCallback, {});
    if (watched && help) help->HelpAccepted();
    if (callback) callback(watched);
}

}  // namespace game
