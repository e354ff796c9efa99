#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/shop/preview/PreviewVariables.h"

namespace game {

/// An item's kind as the shop and the equipment see it. It is set with the item and need not follow its class.
enum class ItemsTypes {
    None = -1,
    Weapon,
    PatronContainer,
    Clothes,
    Accessory,
    Ability,
    Pack,
    Bonus,
    PowerUp,
    Vehicle,
    SuperSuit,
    Consumables
};

struct ShopVariables {
    bool isDivision = false;  ///< A category; the items below it are its cells.
    bool HideInShop = false;
    int price = 0;  ///< At 0 the item is granted when it is selected.
    bool gemPrice = false;
    bool InstantEquip = false;  ///< Put on when granted, and never offered for equipping.
    std::string Name{};
    engine::SpritePtr ItemIcon{};
    int MaxAmount = 1;  ///< 1 is owned once and 0 has no cap; otherwise the amount stays below this.
    int PerStackAmount = 1;
    std::string Description{};
    int playerLvl = 1;  ///< The levels needed for the first purchase.
    int VipLvl = 0;
};

/// What a look-up asks for, in each kind's own terms: an ammunition type, a template, a bonus type and value.
using ItemParameters = std::vector<std::any>;

/// Anything that the player can own. Items stand below the catalogue's node and are known by id.
class GameItem : public engine::Component {
public:
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    game::ShopVariables ShopVariables;
    game::PreviewVariables PreviewVariables;

    virtual bool CanBeBought() const { return true; }
    virtual bool CanBeEquiped() const { return true; }
    /// When the catalogue has taken it in.
    virtual void Init() {}
    /// When it is selected in the shop.
    virtual void UpdateItem() {}
    /// After every grant.
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    virtual bool SameParametrWithOther(const ItemParameters& /*parametrs*/) const { return false; }

protected:
    /// False too when that parameter is absent or of another type.
    template <class T>
    static bool ParameterIs(const ItemParameters& parametrs, std::size_t index, const T& expected) {
        const T* given = index < parametrs.size() ? std::any_cast<T>(&parametrs[index]) : nullptr;
        return given && *given == expected;
    }
};

/// Warns that an item's class does not fit what its `Type` promised to the one who asked for it.
void WarnOfItemKind(engine::Ref<GameItem> item, std::string_view asker, std::string_view kindName);

/// The item as the class that its `Type` promises; empty, after a warning, when it is of another.
template <class Kind>
engine::Ref<Kind> ItemAs(engine::Ref<GameItem> item, std::string_view asker, std::string_view kindName) {
    if (!item.Is<Kind>()) WarnOfItemKind(item, asker, kindName);
    return item.As<Kind>();
}

}  // namespace game
