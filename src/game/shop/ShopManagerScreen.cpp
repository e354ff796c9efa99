/*
 * Builds the shop screen and drives browsing in it, from category buttons and cells to the buy,
 * equip and use buttons and the dialogs. GenerateUI turns the item hierarchy into one category
 * with a container of cells for each visible division, and FillShopStuffDictionary indexes the
 * cells in ShopStuff. Browsing goes from ChangeCategory to SelectItem, which sets currentItem and
 * ends in either Give or UpdateInfo. UpdateInfo derives the buttons and the info panel from
 * currentItem alone, so it can be called again whenever money, ownership or equipment has changed.
 * Dialogs all open through ShowDialog, which closes the previous one first.
 */
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemBonus.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/preview/PreviewManager.h"
#include "game/shop/screen/ShopDialogPanel.h"
#include "game/shop/screen/ShopElement.h"
#include "game/shop/screen/ShopInfoPanelManager.h"

using namespace engine;

namespace game {

namespace {

// From this share upwards health counts as full: with a maximum of 200, consumables are usable
// below 199.
constexpr float FullHealthShare = 0.995f;

// An item of another class gives an empty `consumable`, hence no container and the answer false. A
// consumable needs at least one piece in stock and a hero below full health.
bool IsUsable(Ref<GameItem> item) {
    const auto consumable = item.As<GameItemConsumable>();
    const auto container =
        consumable ? ConsumablesManager::Instance()->GetContainer(consumable->ConsumablesType) : nullptr;
    if (!container || container->ConsumablesCount() < 1) return false;
    const CharacterStat& health = PlayerManager::Instance()->Player->Health;
    return health.Current < FullHealthShare * health.Max;
}

// The scale is reset after the copy has its parent, so a scale that came with the template does
// not last.
Ref<Node> CopyFor(Ref<GameItem> item, Ref<Node> blank, Ref<Node> parent) {
    const Ref<Node> copy = Spawn(blank, parent);
    copy->SetName(item->GetNode()->Name());
    copy->SetLocalScale(Vec3(1));
    return copy;
}

}  // namespace

bool ShopManager::IsOpen() {
    const auto shop = Instance();
    return shop && shop->Links.Categories && shop->Links.Categories->ActiveInScene();
}

// Listeners of the opening event run before the first selection is made. The shop starts at its
// first category, not at the one viewed last.
void ShopManager::Enable() {
    ShopOpeningEvent.Raise();
    ChangeCategory(GetFirstCategory());
}

void ShopManager::Disable() { ShopCloseningEvent.Raise(); }

Ref<ShopCategory> ShopManager::GetFirstCategory() const { return Links.Categories->GetInChildren<ShopCategory>(); }

Ref<ShopItem> ShopManager::GetFirstItemInCategory(Ref<ShopCategory> category) {
    return category->Container->GetInChildren<ShopItem>();
}

Ref<GameItem> ShopManager::SelectedItem() const { return currentItem ? currentItem->GameItem : nullptr; }

void ShopManager::ChangeCategory(Ref<ShopCategory> category) {
    if (!category) return;
    // The old category goes off before the new one comes on. Choosing the active category again
    // therefore still ends with its container shown and its icon lit.
    if (activeCategory) {
        activeCategory->Container->SetActive(false);
        activeCategory->Back->Picture = ShopIcons.ShopCategoryOff;
    }
    activeCategory = category;
    // GetFirstItemInCategory does not ask for inactive nodes, so the container has to be on before
    // the lookup below.
    category->Container->SetActive(true);
    category->Back->Picture = ShopIcons.ShopCategoryOn;
    SelectItem(GetFirstItemInCategory(category));
}

// Selects a cell, and on a repeated click switches the preview between the item and the hero's
// current look. For a skin, the first click shows the item and sets `selected`, the second shows
// the current look and clears it, and the third shows the item again.
void ShopManager::SelectItem(Ref<ShopItem> cell) {
    if (!cell) return;
    // Has to be taken before currentItem is overwritten.
    const bool again = cell == currentItem;
    if (currentItem) currentItem->Back->Picture = ShopIcons.ShopButtonOff;
    currentItem = cell;
    cell->Back->Picture = ShopIcons.ShopItemOn;
    const Ref<GameItem> item = cell->GameItem;
    item->UpdateItem();

    // A suit is shown on a figure of its own, with the dummy out of the way: without the item the stage would be bare.
    const bool triedOn = (item.Is<GameItemSkin>() && !item.Is<GameItemSuperSuit>()) || item.Is<GameItemAbility>();
    const bool showCurrentLook = again && selected && triedOn;
    selected = !showCurrentLook;
    if (const auto preview = PreviewManager::Instance()) preview->ShowItem(*cell, showCurrentLook);
    if (ShowDebug) Log::Info("item selected {}", cell->GetNode()->Name());

    // A buyable item with price 0 is handed over as soon as it is selected, without the buy
    // button.
    if (item->ShopVariables.price == 0 && ItemAvailableForBuy(item)) {
        Give(item);
    } else {
        UpdateInfo();
    }
}

// ChangeCategory has to come first, because it selects the first item of the category. In the
// other order that item would replace the wanted cell. An empty entry is ignored.
void ShopManager::JumpTo(const Entry& entry) {
    if (!entry) return;
    const auto [item, category, cell] = entry;  // A copy: selecting refreshes the panel that the entry may belong to.
    ChangeCategory(category);
    SelectItem(cell);
    if (const auto list = cell->GetNode()->GetInParents<ui::ScrollList>()) list->Reveal(cell->GetNode());
}

void ShopManager::JumpToMoneyCategory() {
    JumpTo(GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::Money}));
}

// Does nothing until a cell has been selected.
void ShopManager::UpdateInfo() {
    const Ref<GameItem> item = SelectedItem();
    if (!item) return;
    const bool available = ItemAvailableForBuy(item);
    ManageBuyPanel(available, EnoughMoneyToBuyItem(item));
    // An item that can still be bought gets no equip button, so buying and equipping are not
    // offered together.
    ManageEquipButton(ItemAvailableForEquip(item) && !available, StuffManager::AlredyEquiped(item));
    ManageUseButton(IsUsable(item));
    Links.InfoPanelManager->ShowItemInfo(item, BoughtAlredy(item));
    // Equipping one item can take another off, so every cell in view is brought up to date.
    for (const Entry& entry : ShopStuff) {
        if (entry.Cell && entry.Cell->GetNode()->ActiveInScene()) entry.Cell->ShowOwnership();
    }
}

// Dereferences the current item unchecked, so a cell must be selected; UpdateInfo makes sure of
// that. When the item is available but the money falls short, the panel still shows the price, in
// the other colour, and just the buy button goes.
void ShopManager::ManageBuyPanel(bool available, bool enough) {
    const GameItem& item = *SelectedItem();
    Links.BuyPanel->SetActive(available);
    Links.BuyButton->SetActive(enough);
    Links.Price->Tint = enough ? ShopIcons.AvailablePriceColor : ShopIcons.NotAvailablePriceColor;
    Links.Price->Content = std::to_string(SalePrice(item));
    Links.PriceIcon->Picture = item.ShopVariables.gemPrice ? ShopIcons.Gems : ShopIcons.Money;
}

void ShopManager::ManageEquipButton(bool shown, bool equipped) {
    Links.EquipButton->Get<ui::Image>()->Picture = equipped ? ShopIcons.Unequip : ShopIcons.Equip;
    Links.EquipButton->SetActive(shown);
}

void ShopManager::ManageUseButton(bool usable) { Links.UseButton->SetActive(usable); }

// The first dialog that lists the item's type wins, so the order of the prefabs matters where two
// share a type. Without a match, a dialog that is already open stays open.
void ShopManager::OpenDialogPanel(Ref<GameItem> item) {
    for (const Ref<ShopDialogPanel>& dialog : Links.DialogPanelPrefabs) {
        if (Contains(dialog->DialogPanelTypes, item->Type)) return ShowDialog(dialog, item);
    }
}

void ShopManager::OpenGemsPanel() { ShowDialog(BuyGemsPanel->Get<ShopDialogPanel>(), SelectedItem()); }

// CloseDialogPanel also switches the placeholder off, so the placeholder is activated after it.
// UpdateDialogPanel works on currDialogPanel, which must therefore be set before that call.
void ShopManager::ShowDialog(Ref<ShopDialogPanel> dialog, Ref<GameItem> item) {
    CloseDialogPanel();
    Links.DialogPanelPlaceholder->SetActive(true);
    currDialogPanel = dialog;
    dialog->GetNode()->SetActive(true);
    UpdateDialogPanel(item);
}

void ShopManager::UpdateDialogPanel(Ref<GameItem> item) {
    if (currDialogPanel) currDialogPanel->UpdatePanel(item);
}

void ShopManager::CloseDialogPanel() {
    // The member is emptied before the node goes off, so code that runs on deactivation finds no
    // open dialog.
    if (currDialogPanel) std::exchange(currDialogPanel, nullptr)->GetNode()->SetActive(false);
    Links.DialogPanelPlaceholder->SetActive(false);
}

// Inactive nodes are included because ChangeCategory switches off the container of the category it
// leaves, and its cells must stay in the index.
void ShopManager::FillShopStuffDictionary() {
    ShopStuff.clear();
    if (!Links.Categories) return;
    for (const auto& category : Links.Categories->GetAllInChildren<ShopCategory>(Inactive::Include)) {
        for (const auto& cell : category->Container->GetAllInChildren<ShopItem>(Inactive::Include)) {
            ShopStuff.push_back({cell->GameItem, category, cell});
        }
    }
}

// The type is compared with that of the category's own GameItem, while the item is judged by its
// parameters. A division must therefore carry the type that its items are looked up by.
bool ShopManager::Matches(const Entry& entry, ItemsTypes type, const ItemParameters& parametrs) {
    return entry.Category->GameItem->Type == type && entry.Item->SameParametrWithOther(parametrs);
}

void ShopManager::GenerateUI() {
    // Both lists are emptied first, so generating again does not add a second set.
    StuffManager::ClearPlaceholder(Links.Categories);
    StuffManager::ClearPlaceholder(Links.Elements);
    for (const Ref<GameItem>& division : GameItemsHierarhy->GetAllInChildren<GameItem>()) {
        if (!division->ShopVariables.isDivision || division->ShopVariables.HideInShop) continue;
        const Ref<Node> container = CreateShopCategory(division)->Container;
        for (const Ref<GameItem>& item : division->GetNode()->GetAllInChildren<GameItem>()) {
            // Division nodes and hidden items get no cell. A division with three plain items, one
            // of them hidden, yields one category with two cells.
            if (!item->ShopVariables.isDivision && !item->ShopVariables.HideInShop) CreateShopItem(item, container);
        }
    }
    // Once the shop is initialised, ShopStuff still refers to the replaced cells, so it is filled
    // again from the new ones.
    if (inited) {
        ItemsManager::Instance()->AssembleGameitems();
        FillShopStuffDictionary();
    }
    Log::Info("Shop UI is generated");
}

// One item yields two nodes of the same name, the button among the categories and the container
// among the elements. Both references are stored before SetUP, so it can use them.
Ref<ShopCategory> ShopManager::CreateShopCategory(Ref<GameItem> item) {
    const auto category = CopyFor(item, BlankCategory, Links.Categories)->Get<ShopCategory>();
    category->GameItem = item;
    category->Container = CopyFor(item, BlankContainer, Links.Elements);
    FixPanelRect(category->Container);
    category->SetUP();
    return category;
}

// The container template must have a node at Viewport/Content, which becomes the parent of the
// cells.
void ShopManager::CreateShopItem(Ref<GameItem> item, Ref<Node> container) {
    const auto cell = CopyFor(item, BlankElement, container->Find("Viewport/Content"))->Get<ShopItem>();
    cell->GameItem = item;
    cell->SetUP();
}

// Anchors at (0, 0) and (1, 1) with zero offsets make the panel's edges follow those of its parent
// at any size. A node without a Rect is left as it is.
void ShopManager::FixPanelRect(Ref<Node> panel) {
    const auto rect = panel->Get<ui::Rect>();
    if (!rect) return;
    panel->SetLocalScale(Vec3(1));
    rect->SetPivot(Vec2(0.5f));
    rect->SetAnchors(Vec2(0), Vec2(1));
    rect->SetOffsets({}, {});
}

}  // namespace game
