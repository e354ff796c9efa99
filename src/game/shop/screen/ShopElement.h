#pragma once

#include "engine/scene/Component.h"

namespace game {

class GameItem;

/// A button of the shop that stands for one item.
class ShopElement : public engine::Component {
public:
    engine::Ref<game::GameItem> GameItem;
    engine::Ref<engine::ui::Image> Back;
    engine::Ref<engine::ui::Image> Icon;

    virtual void OnClick() {}
    /// Once it has been given its item.
    virtual void SetUP();
};

class ShopCategory : public ShopElement {
public:
    engine::Ref<engine::Node> Container;  ///< Holds its cells.

    void OnClick() override;
    void SetUP() override;
};

/// A cell. Its badge and its markers, all optional, are brought up to date each time that it appears, and the
/// markers also whenever the shop refreshes its information, so that a purchase or a change of equipment shows at
/// once. The owned marker shows for an owned item whether it is equipped or not; the equipped one comes on top.
class ShopItem : public ShopElement {
public:
    engine::Ref<engine::ui::Image> SaleImage;
    engine::Ref<engine::Node> HaventIcon;
    engine::Ref<engine::Node> HaveIcon;
    engine::Ref<engine::Node> EquippedIcon;  ///< Worn, in a slot, running or the chosen vehicle.

    void OnClick() override;
    void CheckSale();
    void ShowOwnership();

    void OnEnable() override;
};

}  // namespace game
