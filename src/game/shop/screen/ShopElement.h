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
/// markers also whenever the shop refreshes the selected cell, so that a purchase shows at once.
class ShopItem : public ShopElement {
public:
    engine::Ref<engine::ui::Image> SaleImage;
    engine::Ref<engine::Node> HaventIcon;
    engine::Ref<engine::Node> HaveIcon;

    void OnClick() override;
    void CheckSale();
    void ShowOwnership();

    void OnEnable() override;
};

}  // namespace game
