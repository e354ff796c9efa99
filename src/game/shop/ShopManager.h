#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Event.h"
#include "game/shop/items/GameItem.h"
#include "game/shop/screen/ShopLinks.h"

namespace game {

class ShopCategory;
class ShopItem;

/// Keeps what the player owns, sells and grants items, and drives the shop's screen. Its creation brings up the
/// catalogue, the equipment and the superpowers.
class ShopManager : public engine::Component {
public:
    /// From item id to the amount owned.
    using OwnershipTable = engine::OrderedMap<int, int>;

    /// Where an item stands on the screen.
    struct Entry {
        engine::Ref<GameItem> Item;
        engine::Ref<ShopCategory> Category;
        engine::Ref<ShopItem> Cell;

        explicit operator bool() const { return bool(Item); }
    };

    ShopLinks Links;
    game::ShopIcons ShopIcons;
    engine::Ref<engine::Node> BuyGemsPanel;
    bool ShowDebug = false;

    // What `GenerateUI` builds the screen from
    engine::Ref<engine::Node> GameItemsHierarhy;  ///< The catalogue's node.
    engine::Ref<engine::Node> BlankElement;
    engine::Ref<engine::Node> BlankCategory;
    engine::Ref<engine::Node> BlankContainer;  ///< Has "Viewport/Content" as the first child of its first child.

    engine::Event<> ShopOpeningEvent;
    engine::Event<> ShopCloseningEvent;

    /// Empty when the scene has none.
    static engine::Ref<ShopManager> Instance();

    void Init();

    // Ownership

    static OwnershipTable& BoughtItemsCoins();
    static OwnershipTable& BoughtItemsGems();
    /// Empties the stored tables; those in memory stay until the next load.
    static void ClearBI(bool coinsOnly);
    /// The ids in both stored tables, as the next load will find them.
    static std::vector<int> StoredItemIds();
    void LoadBI();
    void SaveBI() const;
    void SavePlayerInfo() const;
    int GetBIValue(int id, bool inGems = false);
    /// Stores an amount in the money table.
    void SetBIValue(int id, int value);
    void DeleteFromBI(int id, bool fromGems);
    /// Whatever the amount. False for an unknown item.
    bool BoughtAlredy(engine::Ref<GameItem> item) const;
    bool BoughtAlredy(int id) const;

    // Trade. Where an item is left out, the selected cell's is meant.

    /// Grants one stack.
    void Give(engine::Ref<GameItem> item, bool onBuy = false);
    /// Tests neither funds nor availability: the caller does.
    void Buy(engine::Ref<GameItem> item = {});
    /// Unless `equipOnly`, takes off what is already on.
    void Equip(engine::Ref<GameItem> item = {}, bool equipOnly = false);
    void Use();
    static int SalePrice(const GameItem& item);
    bool EnoughMoneyToBuyItem(engine::Ref<GameItem> item = {}) const;
    bool ItemAvailableForBuy(engine::Ref<GameItem> item = {}) const;
    bool ItemAvailableForEquip(engine::Ref<GameItem> item = {}) const;

    // The screen

    static bool IsOpen();
    /// For when the screen has been shown, and hidden.
    void Enable();
    void Disable();
    void ChangeCategory(engine::Ref<ShopCategory> category);
    void SelectItem(engine::Ref<ShopItem> cell);
    /// Opens the entry's category and selects its cell. An empty entry changes nothing.
    void JumpTo(const Entry& entry);
    void JumpToMoneyCategory();
    engine::Ref<ShopCategory> GetFirstCategory() const;
    static engine::Ref<ShopItem> GetFirstItemInCategory(engine::Ref<ShopCategory> category);
    engine::Ref<GameItem> SelectedItem() const;
    /// Refreshes the buttons and the information panel.
    void UpdateInfo();

    void OpenDialogPanel(engine::Ref<GameItem> item);
    void UpdateDialogPanel(engine::Ref<GameItem> item = {});
    void CloseDialogPanel();
    void OpenGemsPanel();
    void CloseGemsPanel() { CloseDialogPanel(); }

    /// The first cell in the categories of this kind whose item is a T and matches; empty when there is none.
    template <class T = GameItem>
    Entry GetShopItemByType(ItemsTypes type, const ItemParameters& parametrs) const {
        for (const Entry& entry : ShopStuff) {
            if (entry.Item.Is<T>() && Matches(entry, type, parametrs)) return entry;
        }
        return {};
    }

    /// For a scene's builder: makes the categories and cells from the catalogue's items.
    void GenerateUI();
    static void FixPanelRect(engine::Ref<engine::Node> panel);

    /// After the player manager, whose hero it equips.
    int CallOrder() const override { return 20; }
    void OnCreate() override { Init(); }

private:
    /// On a profile that has equipped nothing yet: owns and equips each ability that is free from the first level.
    void TakeFreeAbilities();
    static bool Matches(const Entry& entry, ItemsTypes type, const ItemParameters& parametrs);
    engine::Ref<GameItem> OrSelected(engine::Ref<GameItem> item) const { return item ? item : SelectedItem(); }
    void FillShopStuffDictionary();
    void ManageBuyPanel(bool available, bool enough);
    void ManageEquipButton(bool shown, bool equipped);
    void ManageUseButton(bool usable);
    void ShowDialog(engine::Ref<ShopDialogPanel> dialog, engine::Ref<GameItem> item);
    engine::Ref<ShopCategory> CreateShopCategory(engine::Ref<GameItem> item);
    void CreateShopItem(engine::Ref<GameItem> item, engine::Ref<engine::Node> container);

    std::vector<Entry> ShopStuff;  ///< Every cell, in the screen's order.
    engine::Ref<ShopCategory> activeCategory;
    engine::Ref<ShopItem> currentItem;
    engine::Ref<ShopDialogPanel> currDialogPanel;
    bool selected = false;  ///< The preview shows the selected item, not the hero's present look.
    bool inited = false;
};

}  // namespace game
