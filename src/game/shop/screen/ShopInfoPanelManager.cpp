/*
 * Shows one info panel at a time, picked by the item's type, with a notice about levels that the
 * player has yet to reach. ShowItemInfo switches the panel, fills it and then settles the notice.
 * Init or ShowItemInfo has to run before FixPanelRect, which uses the current panel unchecked.
 */
#include "game/shop/screen/ShopInfoPanelManager.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/items/GameItemBonus.h"
#include "game/shop/screen/ShopInfoPanel.h"

using namespace engine;

namespace game {

Ref<ShopInfoPanelManager> ShopInfoPanelManager::Instance() {
    return SceneInstance<ShopInfoPanelManager>::GetOrFind(Inactive::Include);
}

void ShopInfoPanelManager::Init() {
    // A panel already showing means that this has run or an item is on display; going on would
    // replace it with the default.
    if (currInfoPanel) return;
    SceneInstance<ShopInfoPanelManager>::Set(this);
    ShowPanel(DefaultInfoPanelPrefab);
}

Ref<ShopInfoPanel> ShopInfoPanelManager::GetPanelByType(ItemsTypes type) const {
    // The first panel of the type wins.
    const auto found = std::ranges::find(InfoPanelsPrefabs, type, [](const auto& panel) { return panel->Type; });
    return found != InfoPanelsPrefabs.end() ? *found : DefaultInfoPanelPrefab;
}

void ShopInfoPanelManager::ShowPanel(Ref<ShopInfoPanel> panel) {
    if (panel == currInfoPanel) return;
    if (currInfoPanel) currInfoPanel->GetNode()->SetActive(false);
    currInfoPanel = panel;
    panel->GetNode()->SetActive(true);
}

void ShopInfoPanelManager::ShowItemInfo(Ref<GameItem> item, bool owned) {
    ShowPanel(GetPanelByType(item->Type));
    currInfoPanel->ShowInfo(item);
    ShowBlockedItemPanel(item, owned);
}

void ShopInfoPanelManager::ShowBlockedItemPanel(Ref<GameItem> item, bool owned) {
    if (owned) return BlockedItemPanel->SetActive(false);
    const ShopVariables& terms = item->ShopVariables;
    const bool needsVip = terms.VipLvl > PlayerInfoManager::VipLevel();
    // Cleared first, so that an item without a VIP need does not keep the last one's offer.
    vipEntry = {};
    if (needsVip)
        vipEntry = ShopManager::Instance()->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus,
                                                                             {BonusTypes::VIP, terms.VipLvl});
    VIPImage->GetNode()->SetActive(bool(vipEntry));
    if (vipEntry) VIPImage->Picture = vipEntry.Item->ShopVariables.ItemIcon;
    LvlText->Content = std::to_string(terms.playerLvl);
    const bool needsLevel = terms.playerLvl > PlayerInfoManager::Level();
    LvlText->GetNode()->SetActive(needsLevel);
    // Depends on the needs, not on vipEntry, so the notice appears even if the shop has no
    // matching bonus. For an item of level 10 and VIP 2, a player at 12 and 1 sees it without the
    // level text.
    BlockedItemPanel->SetActive(needsVip || needsLevel);
}

void ShopInfoPanelManager::FixPanelRect() {
    const auto rect = currInfoPanel->GetNode()->Get<ui::Rect>();
    rect->GetNode()->SetLocalScale(Vec3(1));
    rect->SetPivot(Vec2(0.5f));
    rect->SetOffsets({}, {});
}

}  // namespace game
