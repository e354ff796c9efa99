#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Record.h"
#include "game/core/json/JsonTypeName.h"
#include "game/shop/equipment/SkinSlot.h"

namespace game {

/// What the hero carries and wears, as item ids; 0 is an empty slot.
struct Loadout {
    using Slots = engine::OrderedMap<std::string, int>;

    static constexpr std::size_t ActiveSlotCount = 3;
    static constexpr std::size_t PassiveSlotCount = 5;

    Slots Weapons;  ///< Keys appear as slots are filled.
    Slots Skin = EmptySkin();
    std::vector<int> ActiveSuperpowers = std::vector<int>(ActiveSlotCount);
    std::vector<int> PasiveSuperpowers = std::vector<int>(PassiveSlotCount);

    static std::string KeyFromWeaponSlot(int slot);
    /// Empty for a key that names no slot.
    static std::optional<int> WeaponSlotFromKey(std::string_view key);
    static std::string KeyFromSkinSlot(SkinSlot slot);
    static std::optional<SkinSlot> SkinSlotFromKey(std::string_view key);
    static Slots EmptySkin();

    int IdIn(SkinSlot slot) const;
    void SetIdIn(SkinSlot slot, int id) { Skin[KeyFromSkinSlot(slot)] = id; }
    std::vector<int> AllValues() const;
    /// Brings a damaged stored record back into shape.
    void Repair();
};
ENGINE_STRUCT_MEMBERS(Loadout, (), (Weapons, Skin, ActiveSuperpowers, PasiveSuperpowers))
JSON_TYPE_NAME(Loadout, "Game.Shop.Loadout")

}  // namespace game
