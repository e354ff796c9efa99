#pragma once

#include "game/shop/ShopManager.h"

namespace game {

class ShopInfoPanel;

/// Shows the information panel that fits the selected item, and what keeps the player from buying it.
class ShopInfoPanelManager : public engine::Component {
public:
    // The panels are parts of the screen, which are shown and hidden.
    engine::Ref<ShopInfoPanel> DefaultInfoPanelPrefab;
    std::vector<engine::Ref<ShopInfoPanel>> InfoPanelsPrefabs;
    engine::Color ReqSatisfiedColor = engine::colors::White;
    engine::Color ReqNotSatisfiedColor = engine::colors::Red;
    engine::Ref<engine::Node> BlockedItemPanel;
    engine::Ref<engine::ui::Image> VIPImage;
    engine::Ref<engine::ui::Text> LvlText;

    static engine::Ref<ShopInfoPanelManager> Instance();

    void Init();
    void ShowItemInfo(engine::Ref<GameItem> item, bool owned);
    void ShowBlockedItemPanel(engine::Ref<GameItem> item, bool owned);
    /// Selects the VIP level that the blocked item needs.
    void JumpToVIP() { ShopManager::Instance()->JumpTo(vipEntry); }
    /// Fits the current panel to its anchors.
    void FixPanelRect();

private:
    engine::Ref<ShopInfoPanel> GetPanelByType(ItemsTypes type) const;
    void ShowPanel(engine::Ref<ShopInfoPanel> panel);

    engine::Ref<ShopInfoPanel> currInfoPanel;
    ShopManager::Entry vipEntry;
};

}  // namespace game
