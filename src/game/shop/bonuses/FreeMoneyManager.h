#pragma once

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"
#include "game/frontend/HelpfullAdsType.h"

namespace game {

/// Shows a button for an ad-paid gift whenever such an offer is ready. Its own node stays active.
class FreeMoneyManager : public engine::Component {
public:
    HelpfullAdsType Reward = HelpfullAdsType::FreeMoney;
    engine::Ref<engine::Node> MoneyButton;

    virtual void ButtonClick();
    /// Seconds between offers.
    float UpdateTime() const;

    void OnStep() override;

protected:
    virtual void ShowReadiness(bool ready);

private:
    SlowUpdateProc check{1};
};

/// Can grey the button out in place of hiding it, and answers a click at once. Here `Money` stands for free money.
class FreeMoneyManagerImproved : public FreeMoneyManager {
public:
    bool HideOnDeactivate = false;

    void ButtonClick() override;

protected:
    void ShowReadiness(bool ready) override;
};

}  // namespace game
