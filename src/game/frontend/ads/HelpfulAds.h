#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/frontend/HelpfullAdsType.h"

namespace game {

/// One kind of help, placed below the `HelpfullAdsManager`.
class HelpfulAds : public engine::Component {
public:
    std::string Message;  ///< The question that offers it.

    virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }
    /// Gives the help, after the ad has been watched to its end.
    virtual void HelpAccepted() {}
};

class HealingAds : public HelpfulAds {
public:
    float HealProcent = 0.25f;  ///< A share of full health.

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Heal; }
    void HelpAccepted() override;
};

class TimeAds : public HelpfulAds {
public:
    float ProcentTime = 0.25f;  ///< A share of the quest's time.

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Time; }
    void HelpAccepted() override;
};

class SecondBreathAds : public HelpfulAds {
public:
    float RecoveryProcent = 0.5f;  ///< A share of full stamina.

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    void HelpAccepted() override;
};

class RepairAds : public HelpfulAds {
public:
    float RepairProcent = 0.5f;  ///< A share of the vehicle's full health.

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::VehicleRepair; }
    void HelpAccepted() override;
};

/// Pays money or gems, for whichever kind of offer it is set to answer.
class MoneyAds : public HelpfulAds {
public:
    HelpfullAdsType AdsType = HelpfullAdsType::Money;
    bool ByGems = false;
    int AddedMoney = 300;

    HelpfullAdsType HelpType() const override { return AdsType; }
    void HelpAccepted() override;
};

class AmmoAds : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ammo; }
    void HelpAccepted() override;
};

class ExperienceAds : public HelpfulAds {
public:
    int Value = 100;

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Experience; }
    void HelpAccepted() override;
};

/// Whoever offers it brings the hero back in its callback.
class RessurectAds : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ressurect; }
};

}  // namespace game
