#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace game {

class GameItem;
class Weapon;

struct WeaponSlot {
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;  ///< `None` marks the slot of the fists.
    engine::Ref<Weapon> WeaponPrefab{};
    engine::Ref<Weapon> WeaponInstance{};
    engine::Ref<engine::Node> Placeholder{};  ///< Where on the body the instance hangs.
    engine::Ref<GameItem> BuyToUnlock{};

    /// Needs no purchase, or has been bought.
    bool Available() const;
};

/// The hero's slots: 0 holds the fists and 1 the hand weapon.
struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    bool Locked = false;  ///< Refuses choosing, equipping and unequipping.

    bool HasSlot(int slotIndex) const { return slotIndex >= 0 && slotIndex < static_cast<int>(Slots.size()); }

    // The searches give null or -1 when no slot fits.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes wantedType);
    int FirstSlotOfType(WeaponSlotTypes wantedType) const;
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes wantedType);
    /// This one also takes a universal slot, and only an available one.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const;

    /// The slot's template.
    engine::Ref<Weapon> WeaponInSlot(int slotIndex) const;
    bool SlotIsEmpty(int slotIndex) const { return !WeaponInSlot(slotIndex); }
};

}  // namespace game
