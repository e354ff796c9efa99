#pragma once

#include <functional>
#include <vector>

#include "game/frontend/ads/HelpfulAds.h"

namespace game {

/// Offers help in return for a rewarded ad, one offer at a time.
class HelpfullAdsManager : public engine::Component {
public:
    using Callback = std::function<void(bool helped)>;

    float HelpTimerLength = 0;  ///< Seconds of game time from an answer to the next offer.

    /// Empty when the scene has none.
    static engine::Ref<HelpfullAdsManager> Instance();

    bool IsReady() const;
    /// The callback may be empty. It gets false at once when no offer can be made, and true after the help is given.
    /// Throws for a kind that the scene lacks.
    void OfferAssistance(HelpfullAdsType type, Callback callback = {});
    engine::Ref<HelpfulAds> GetAdsByType(HelpfullAdsType type) const;

    int CallOrder() const override { return -100; }
    void OnCreate() override;

private:
    void SelectionChoosed(bool accepted);
    void Resolve(bool watched);

    std::vector<engine::Ref<HelpfulAds>> helps;
    float lastHelpTime = 0;
    engine::Ref<HelpfulAds> lastHelpfulAds;  ///< Empty while no offer is in progress.
    Callback lastCallback;
};

}  // namespace game
