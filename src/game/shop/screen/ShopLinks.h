#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace game {

class ShopDialogPanel;
class ShopInfoPanelManager;

/// The parts of the shop's screen.
struct ShopLinks {
    engine::Ref<engine::Node> Categories;  ///< Holds the category buttons. The shop is open while this is active.
    engine::Ref<engine::Node> Elements;    ///< Holds the lists of cells.
    engine::Ref<ShopInfoPanelManager> InfoPanelManager;
    engine::Ref<engine::ui::Image> PriceIcon;
    engine::Ref<engine::ui::Text> Price;
    engine::Ref<engine::Node> BuyPanel;
    engine::Ref<engine::Node> EquipButton;  ///< Has an image.
    engine::Ref<engine::Node> BuyButton;
    engine::Ref<engine::Node> UseButton;
    engine::Ref<engine::Node> DialogPanelPlaceholder;
    std::vector<engine::Ref<ShopDialogPanel>> DialogPanelPrefabs;  ///< Parts of the screen, shown and hidden.
    engine::Ref<engine::ui::Image> Background;                     ///< The preview room fades through it.
};

struct ShopIcons {
    engine::SpritePtr Money;
    engine::SpritePtr Gems;
    engine::SpritePtr Equip;
    engine::SpritePtr Unequip;
    engine::SpritePtr LockedSlotSprite;
    engine::SpritePtr ShopButtonOff;
    engine::SpritePtr ShopCategoryOn;
    engine::SpritePtr ShopCategoryOff;
    engine::SpritePtr ShopItemOn;
    engine::Color AvailablePriceColor = engine::colors::White;
    engine::Color NotAvailablePriceColor = engine::colors::Red;
};

}  // namespace game
