/*
 * Answers questions about a hero's slots: the first slot of a type, an empty one, and what a slot
 * holds. The searches run through one helper that gives an index or -1, and `HasSlot` turns a bad
 * index into null for those that return a pointer.
 */
#include "game/combat/weapons/WeaponSet.h"

#include <algorithm>

#include "game/combat/weapons/Weapon.h"
#include "game/shop/ShopManager.h"

using namespace engine;

namespace game {

namespace {

int IndexOf(const std::vector<WeaponSlot>& slots, auto fits) {
    const auto found = std::ranges::find_if(slots, fits);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

}  // namespace

bool WeaponSlot::Available() const { return !BuyToUnlock || ShopManager::Instance()->BoughtAlredy(BuyToUnlock); }

// The pointer leads into `Slots`, so it holds good only until that vector grows or shrinks.
WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes wantedType) {
    const int index = FirstSlotOfType(wantedType);
    return HasSlot(index) ? &Slots[index] : nullptr;
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes wantedType) const {
    return IndexOf(Slots, [&](const WeaponSlot& slot) { return slot.WeaponSlotType == wantedType; });
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes wantedType) {
    const int index =
        IndexOf(Slots, [&](const WeaponSlot& slot) { return slot.WeaponSlotType == wantedType && !slot.WeaponPrefab; });
    return HasSlot(index) ? &Slots[index] : nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const {
    return IndexOf(Slots, [&](const WeaponSlot& slot) {
        // List order decides, not closeness of fit: an empty universal slot at 2 is chosen before
        // an exact match at 3.
        const bool takesIt = slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        return takesIt && !slot.WeaponPrefab && slot.Available();
    });
}

Ref<Weapon> WeaponSet::WeaponInSlot(int slotIndex) const {
    return HasSlot(slotIndex) ? Slots[slotIndex].WeaponPrefab : nullptr;
}

}  // namespace game
