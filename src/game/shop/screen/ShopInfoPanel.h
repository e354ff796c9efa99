#pragma once

#include "game/shop/ShopManager.h"

namespace game {

/// Describes the selected item. The kinds below add what is particular to one kind of item.
class ShopInfoPanel : public engine::Component {
public:
    ItemsTypes Type = ItemsTypes::None;  ///< The kind that it serves.
    engine::Ref<engine::ui::Text> ItemName;
    engine::Ref<engine::ui::Text> Description;
    engine::Ref<engine::ui::Text> LvlRequirement;
    engine::Ref<engine::ui::Text> VipRequirement;

    virtual void ShowInfo(engine::Ref<GameItem> item);
};

class ShopInfoPanelAmmo : public ShopInfoPanel {
public:
    engine::Ref<engine::ui::Text> AmmoTypeText;
    engine::Ref<engine::ui::Text> CurrAmmoAmountText;

    void ShowInfo(engine::Ref<GameItem> item) override;
};

class ShopInfoPanelConsumable : public ShopInfoPanel {
public:
    engine::Ref<engine::ui::Text> ConsumableTypeText;
    engine::Ref<engine::ui::Text> CurrConsumableAmountText;

    void ShowInfo(engine::Ref<GameItem> item) override;
};

class ShopInfoPanelPowerUp : public ShopInfoPanel {
public:
    engine::Ref<engine::ui::Slider> RemainingTimeSlider;
    engine::Ref<engine::ui::Slider> RemainingCooldownSlider;
    /// The bars' figures, as minutes and seconds; either may be left out.
    engine::Ref<engine::ui::Text> RemainingTimeText;
    engine::Ref<engine::ui::Text> RemainingCooldownText;

    void ShowInfo(engine::Ref<GameItem> item) override;
};

class ShopInfoPanelWeapons : public ShopInfoPanel {
public:
    engine::Ref<engine::ui::Slider> DamageSlider;
    engine::Ref<engine::ui::Slider> AttackSpeedSlider;
    engine::Ref<engine::ui::Text> DefenceIgnorenceText;
    engine::Ref<engine::ui::Text> DamageTypeText;
    engine::Ref<engine::Node> AmmoTypeContainer;  ///< The row about ammunition.
    engine::Ref<engine::ui::Text> AmmoTypeText;
    engine::Ref<engine::ui::Image> AmmoTypeImage;

    void ShowInfo(engine::Ref<GameItem> item) override;
    void JumpToAmmoBuying() { ShopManager::Instance()->JumpTo(ammoEntry); }

private:
    ShopManager::Entry ammoEntry;
};

}  // namespace game
