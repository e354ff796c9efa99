#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/shop/equipment/SkinSlot.h"

namespace game {

class ShopDialogPanel;
struct WeaponSlot;

/// One slot's button in a dialog of the shop.
class DialogSlotHelper : public engine::Component {
public:
    engine::Ref<ShopDialogPanel> DialogPanel;
    int SlotIndex = 0;
    engine::Ref<engine::ui::Button> Button;  ///< These two are its own node's when empty.
    engine::Ref<engine::ui::Image> ButtonIcon;
    engine::Ref<engine::ui::Image> ItemIcon;
    engine::Color AvailavleColor = engine::colors::White;
    engine::Color NotAvailavleColor = engine::colors::Grey;
    engine::Color HighlightedColor = engine::colors::Yellow;
    engine::Color BuyFirstColor = engine::colors::Grey;  ///< Of a slot that the item would fit once it is bought.

    bool BuyFirst = false;  ///< The slot is locked, so a click offers it for sale.

    void OnClick();
    virtual void UpdateSlot(bool available, engine::SpritePtr picture, bool highlighted);
};

class DialogWeaponSlotHelper : public DialogSlotHelper {
public:
    /// Null when the hero has no such slot.
    const WeaponSlot* RelatedSlot() const;
};

class DialogSkinSlotHelper : public DialogSlotHelper {
public:
    SkinSlot SlotType = SkinSlot::Head;
};

class DialogSuperpowerSlotHelper : public DialogSlotHelper {
public:
    bool Active = false;  ///< Of the active row, not the passive one.
};

class DialogBuyGemsSlotHelper : public DialogSlotHelper {
public:
    engine::Ref<engine::ui::Text> ValueText;
    engine::Ref<engine::ui::Text> PriceText;
    bool ForFree = false;
};

}  // namespace game
