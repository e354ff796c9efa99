#pragma once

#include <string>

#include "game/player/stats/PlayerInfoManager.h"

namespace game {

/// A widget that follows one of the player's values.
class PlayerInfoDisplayBase : public engine::Component {
public:
    void OnCreate() override;

protected:
    virtual PlayerInfoType GetInfoType() const = 0;
    virtual void Display(int value) = 0;
};

class PlayerIntInfoDisplay : public PlayerInfoDisplayBase {
public:
    PlayerInfoType InfoType = PlayerInfoType::Money;
    engine::Ref<engine::ui::Text> TextLink;
    std::string BeforeText;

protected:
    PlayerInfoType GetInfoType() const override { return InfoType; }
    void Display(int value) override;
};

/// Experience against what the level needs. Both links are optional.
class PlayerExperienceDisplay : public PlayerInfoDisplayBase {
public:
    engine::Ref<engine::ui::Slider> SliderLink;
    engine::Ref<engine::ui::Text> TextLink;

protected:
    PlayerInfoType GetInfoType() const override { return PlayerInfoType::Experience; }
    void Display(int value) override;
};

/// The badge of the VIP level.
class PlayerVipLevelDisplay : public PlayerInfoDisplayBase {
public:
    engine::Ref<engine::ui::Image> ImageLink;

    /// Late, as the shop that has the badges is only ready once it has started.
    int CallOrder() const override { return 100; }
    void OnStart() override { Display(PlayerInfoManager::VipLevel()); }

protected:
    PlayerInfoType GetInfoType() const override { return PlayerInfoType::VipLvL; }
    void Display(int value) override;
};

/// Shows its node for as long as there are upgrade points to spend.
class LevelUpedButton : public PlayerInfoDisplayBase {
protected:
    PlayerInfoType GetInfoType() const override { return PlayerInfoType::UpgradePoints; }
    void Display(int value) override;
};

}  // namespace game
