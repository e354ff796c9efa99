#pragma once

#include <map>
#include <string>

#include "engine/base/Enum.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/player/DamageType.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemConsumable.h"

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
    /// What the player reads for each kind of supply and damage. A kind left out goes by its code name. Ammunition
    /// goes by the catalogue's names (`GameItemAmmo::NameOf`).
    std::map<ConsumablesTypes, std::string> ConsumableTypeNames;
    std::map<DamageType, std::string> DamageTypeNames;

    static engine::Ref<ShopInfoPanelManager> Instance();

    void Init();
    void ShowItemInfo(engine::Ref<GameItem> item, bool owned);
    void ShowBlockedItemPanel(engine::Ref<GameItem> item, bool owned);
    /// Selects the VIP level that the blocked item needs.
    void JumpToVIP() { ShopManager::Instance()->JumpTo(vipEntry); }
    /// Fits the current panel to its anchors.
    void FixPanelRect();

    template <class Kind>
    static std::string NameOf(const std::map<Kind, std::string>& names, Kind kind) {
        const auto found = names.find(kind);
        return found != names.end() ? found->second : engine::EnumName(kind);
    }

private:
    engine::Ref<ShopInfoPanel> GetPanelByType(ItemsTypes type) const;
    void ShowPanel(engine::Ref<ShopInfoPanel> panel);

    engine::Ref<ShopInfoPanel> currInfoPanel;
    ShopManager::Entry vipEntry;
};

}  // namespace game
