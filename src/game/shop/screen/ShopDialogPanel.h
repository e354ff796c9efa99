#pragma once

#include <functional>
#include <vector>

#include "game/shop/items/GameItem.h"

namespace game {

class DialogSlotHelper;

/// A small dialog over the shop with a button for each slot.
class ShopDialogPanel : public engine::Component {
public:
    std::vector<ItemsTypes> DialogPanelTypes;  ///< The kinds of item that open it.
    std::vector<engine::Ref<DialogSlotHelper>> DialogHelpers;

    /// Refreshes the buttons, for a new item if one is given.
    void UpdatePanel(engine::Ref<GameItem> item);
    /// Closes it.
    void Deinit();
    virtual void ProceedSlot(DialogSlotHelper& /*slot*/) {}
    virtual void BuySlot(DialogSlotHelper& /*slot*/) {}

protected:
    virtual bool CheckAvailable(DialogSlotHelper& /*slot*/, engine::Ref<GameItem> /*item*/) { return true; }
    virtual bool CheckHighlighted(DialogSlotHelper& /*slot*/, engine::Ref<GameItem> /*item*/) { return false; }
    virtual engine::SpritePtr GetImage(DialogSlotHelper& /*slot*/) { return {}; }

    engine::Ref<GameItem> currItem;
};

/// Asks which slot a weapon goes into, and sells locked slots.
class WeaponDialogPanel : public ShopDialogPanel {
public:
    /// Asks whether to buy a slot's unlock item, and runs the action after a purchase.
    static void BuyWeaponSlot(engine::Ref<GameItem> unlockItem, std::function<void()> afterPurchase = {});

    void ProceedSlot(DialogSlotHelper& slot) override;
    void BuySlot(DialogSlotHelper& slot) override;

protected:
    bool CheckAvailable(DialogSlotHelper& slot, engine::Ref<GameItem> item) override;
    engine::SpritePtr GetImage(DialogSlotHelper& slot) override;
};

/// Only shows what is worn.
class SkinDialogPanel : public ShopDialogPanel {
protected:
    bool CheckAvailable(DialogSlotHelper&, engine::Ref<GameItem>) override { return false; }
    engine::SpritePtr GetImage(DialogSlotHelper& slot) override;
};

/// Asks which slot a superpower goes into.
class SuperPowerDialogPanel : public ShopDialogPanel {
public:
    void ProceedSlot(DialogSlotHelper& slot) override;

protected:
    bool CheckAvailable(DialogSlotHelper& slot, engine::Ref<GameItem> item) override;
    engine::SpritePtr GetImage(DialogSlotHelper& slot) override;
};

/// Offers gems for an ad.
class BuyGemsDialogPanel : public ShopDialogPanel {
public:
    engine::SpritePtr FreeGemsIcon;

    void ProceedSlot(DialogSlotHelper& slot) override;

protected:
    bool CheckAvailable(DialogSlotHelper& slot, engine::Ref<GameItem> item) override;
    engine::SpritePtr GetImage(DialogSlotHelper& slot) override;
};

}  // namespace game
