/*
 * Routes an item to the handler for its type and does the weapon and superpower part of equipping,
 * while wearables go on to the wardrobe methods of the same class. Init restores the saved
 * loadout; later changes come through EquipItem or the calls that name a slot. Whether something
 * is on is read from where its kind keeps that state: the loadout, the power rows, the garage, the
 * suit reference or the power-up itself. Powers and skins bring each other on and off, so these
 * methods call each other with flags that stop the exchange.
 */
#include "game/shop/equipment/StuffManager.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/PlayerAbilityManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemBonus.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/items/GameItemVehicle.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/traffic/GarageManager.h"

using namespace engine;

namespace game {

// The dispatch, weapons and superpowers. What is worn is in StuffManagerWardrobe.cpp.

namespace {

// ProcessState is addressed by type, so the list gets a type of its own instead of a bare vector
// that other code could name too.
struct RunningPowerUps {
    std::vector<Ref<GameItemPowerUp>> Items;
};

// Dereferences without a check, so callers need a PlayerManager with a weapon controller. EquipAll
// makes sure of the manager by testing CurrentHelper first.
WeaponController& DefaultWeapons() { return *PlayerManager::Instance()->DefaultWeaponController; }

/// Negative when there is none.
int EmptySlotFor(const GameItemWeapon& item, const WeaponController& holder) {
    return holder.WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(item.Weapon));
}

void ProceedPatronContainer(Ref<GameItem> item) {
    if (const auto ammo = ItemAs<GameItemAmmo>(item, "equipment", "ammo"))
        ConsumablesManager::Instance()->UpdateAmmo(ammo->AmmoType);
}

void ProceedConsumablesContainer(Ref<GameItem> item) {
    const auto consumable = ItemAs<GameItemConsumable>(item, "equipment", "consumable");
    if (consumable) ConsumablesManager::Instance()->UpdateConsumable(consumable->ConsumablesType);
}

// A VIP bonus only ever raises the level: at level 3 a bonus of 2 changes nothing, and one of 5
// sets level 5.
void ProceedBonus(Ref<GameItem> item) {
    const auto bonus = ItemAs<GameItemBonus>(item, "equipment", "bonus");
    if (!bonus) return;
    if (bonus->BonusType == BonusTypes::Money) {
        PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, bonus->BonusValue);
    } else if (bonus->BonusType == BonusTypes::VIP && PlayerInfoManager::VipLevel() < bonus->BonusValue) {
        PlayerInfoManager::SetVipLevel(bonus->BonusValue);
    }
}

// The power-up carries its own running state, so using it a second time while it is active stops
// it.
void ProceedPowerUp(Ref<GameItem> item) {
    const auto powerUp = ItemAs<GameItemPowerUp>(item, "equipment", "PowerUp");
    if (!powerUp) return;
    if (powerUp->isActive) {
        powerUp->Deactivate();
    } else {
        powerUp->Activate();
    }
}

// The garage is looked up only for a real vehicle item, and a scene without a garage ignores the
// item.
void ProceedVehicle(Ref<GameItem> item) {
    const auto vehicle = ItemAs<GameItemVehicle>(item, "equipment", "vehicle");
    if (const auto garage = vehicle ? GarageManager::Instance() : nullptr) garage->SetVehicle(vehicle);
}

}  // namespace

Ref<StuffManager> StuffManager::Instance() { return SceneInstance<StuffManager>::GetOrFind(); }

// Gives the shared list itself, not a copy. Each call may erase entries, so don't call it again
// while looping over an earlier result.
std::vector<Ref<GameItemPowerUp>>& StuffManager::ActivePowerUps() {
    auto& items = ProcessState<RunningPowerUps>().Items;
    std::erase(items, nullptr);  // Those of scenes that are gone.
    return items;
}

// The loadout must be loaded before EquipAll, which reads it from memory. The instance is
// registered first because AlredyEquiped reaches the worn suit through it.
void StuffManager::Init() {
    SceneInstance<StuffManager>::Set(this);
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

// Does nothing without a hero's holder; the loaded loadout then simply stays in memory.
void StuffManager::EquipAll() {
    if (!CurrentHelper()) return;
    // A copy, because EquipSkin writes to the current loadout and would otherwise change the slots
    // being looped over.
    const Loadout snapshot = PlayerStoreProfile::CurrentLoadout();
    for (const auto& [key, id] : snapshot.Weapons) {
        // A key that names no weapon slot becomes -1 and has to pass the same HasSlot test as a
        // slot that this holder lacks.
        const int slot = Loadout::WeaponSlotFromKey(key).value_or(-1);
        if (DefaultWeapons().WeaponSet.HasSlot(slot))
            EquipWeapon(ItemsManager::Find(id).As<GameItemWeapon>(), slot, true);
    }
    for (const auto& [key, id] : snapshot.Skin) EquipSkin(ItemsManager::Find(id).As<GameItemSkin>());
    // Its powers are in the loadout's rows already, which are put on next.
    const auto suit = ItemsManager::Find(PlayerStoreProfile::WornSuit()).As<GameItemSuperSuit>();
    if (suit) EquipSuperSuit(suit, false);
}

// equipOnly reaches weapons and wearables alone. Suits, powers and power-ups go by their current
// state whatever the flag says.
void StuffManager::EquipItem(Ref<GameItem> item, bool equipOnly) {
    if (!item) return;
    switch (item->Type) {
        case ItemsTypes::Weapon: ProceedWeapon(item, equipOnly); break;
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory: ProceedSkin(item, equipOnly); break;
        case ItemsTypes::SuperSuit: ProceedSuperSuit(item); break;
        case ItemsTypes::Ability: ProceedAbility(item); break;
        case ItemsTypes::PatronContainer: ProceedPatronContainer(item); break;
        case ItemsTypes::Consumables: ProceedConsumablesContainer(item); break;
        case ItemsTypes::Pack: ProceedPack(item); break;
        case ItemsTypes::Bonus: ProceedBonus(item); break;
        case ItemsTypes::PowerUp: ProceedPowerUp(item); break;
        case ItemsTypes::Vehicle: ProceedVehicle(item); break;
        default: Log::Error("Unknown item type");
    }
    // Reached from every case above, also when the handler only opened a dialog or took the item
    // off. Listeners must therefore not read the event as "now worn".
    PlayerStoreProfile::SaveLoadout();
    ItemEquiped.Raise(item->ID);
}

// The item must not be empty. Accessories, suits and powers answer false; a weapon answers true on
// a purchase even with no free slot, and otherwise only when a slot of its type is empty.
bool StuffManager::CanEquipInstantly(Ref<GameItem> item, bool onBuy) const {
    if (item->Type != ItemsTypes::Weapon) return item->Type == ItemsTypes::Clothes || item->Type == ItemsTypes::Vehicle;
    const auto weapon = item.As<GameItemWeapon>();
    return onBuy || (weapon && EmptySlotFor(*weapon, DefaultWeapons()) >= 0);
}

bool StuffManager::AlredyEquiped(Ref<GameItem> item) {
    std::string key;
    return AlredyEquiped(item, key);
}

// The key stays empty for power-ups, powers, vehicles and suits, whose state is not in the
// loadout's slots. For an item in several slots it is the first key found.
bool StuffManager::AlredyEquiped(Ref<GameItem> item, std::string& key) {
    key.clear();
    // Also keeps an empty item from matching an empty wornSuit further down.
    if (!item) return false;
    if (const auto powerUp = item.As<GameItemPowerUp>()) return powerUp->isActive;
    if (const auto ability = item.As<GameItemAbility>()) return PlayerAbilityManager::IsAbilityAdded(ability);
    if (const auto vehicle = item.As<GameItemVehicle>()) {
        const auto garage = GarageManager::Instance();
        return garage && garage->MainRespawner->ObjectPrefab == vehicle->VehiclePrefab;
    }
    if (item == Instance()->wornSuit) return true;

    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    for (const Loadout::Slots* slots : {&loadout.Weapons, &loadout.Skin}) {
        const auto found = std::ranges::find(*slots, item->ID, &Loadout::Slots::Entry::second);
        if (found == slots->end()) continue;
        key = found->first;
        return true;
    }
    return false;
}

// With the shop open the player picks the slot in a dialog; otherwise the weapon goes into a free
// slot of its type, and with none free nothing happens.
void StuffManager::ProceedWeapon(Ref<GameItem> item, bool equipOnly) {
    const auto weapon = ItemAs<GameItemWeapon>(item, "equipment", "weapon");
    if (!weapon) return;
    if (std::string key; AlredyEquiped(item, key)) {
        if (!equipOnly) UnequipWeapon(key);
    } else if (ShopManager::IsOpen()) {
        ShopManager::Instance()->OpenDialogPanel(item);
    } else if (const int slot = EmptySlotFor(*weapon, DefaultWeapons()); slot >= 0) {
        DefaultWeapons().EquipWeapon(weapon, slot);
    }
}

// Moves or toggles a weapon. If it is in slot 2 and slot 4 is asked for, it leaves 2 and goes into
// 4; if slot 2 is asked for again, it just comes off. With equipOnly the lookup is skipped, which
// lets EquipAll put on weapons that the loadout already lists.
void StuffManager::EquipWeapon(Ref<GameItemWeapon> item, int slot, bool equipOnly) {
    if (!item) return;
    if (std::string key; !equipOnly && AlredyEquiped(item, key)) {
        UnequipWeapon(key);
        // UnequipWeapon has already refreshed the shop and saved, so nothing is left to do.
        if (Loadout::WeaponSlotFromKey(key) == slot) return;
    }
    DefaultWeapons().EquipWeapon(item, slot);
    if (!equipOnly) PlayerStoreProfile::SaveLoadout();
    ShopManager::Instance()->UpdateInfo();
}

// A key that names no weapon slot removes nothing, but the shop is still refreshed and the loadout
// saved.
void StuffManager::UnequipWeapon(const std::string& slotKey) {
    if (const auto slot = Loadout::WeaponSlotFromKey(slotKey)) DefaultWeapons().UnEquipWeapon(*slot);
    ShopManager::Instance()->UpdateInfo();
    PlayerStoreProfile::SaveLoadout();
}

bool StuffManager::WeaponSlotIsEmpty(int slot) { return DefaultWeapons().WeaponSlotIsEmpty(slot); }

// An item of another type gives an empty skin, which AlredyEquiped and EquipSkin both ignore.
void StuffManager::ProceedSkin(Ref<GameItem> item, bool equipOnly) {
    const auto skin = ItemAs<GameItemSkin>(item, "equipment", "skin");
    if (!equipOnly && AlredyEquiped(skin)) {
        UnequipSkin(skin, true);
    } else {
        EquipSkin(skin);
    }
}

void StuffManager::ProceedSuperSuit(Ref<GameItem> item) {
    const auto suit = ItemAs<GameItemSuperSuit>(item, "equipment", "super suit");
    if (AlredyEquiped(suit)) {
        UnequipSuperSuit(suit, true);
    } else {
        EquipSuperSuit(suit, true);
    }
}

// Packs may hold packs. If giving the contents of A leads through B back to A, A is still in
// openPacks and the inner call returns, which ends the loop.
void StuffManager::ProceedPack(Ref<GameItem> item) {
    const auto pack = ItemAs<GameItemPack>(item, "equipment", "ItemPack");
    if (!pack || Contains(openPacks, item)) return;
    openPacks.push_back(item);
    // Each item is guarded separately, so one that fails neither holds back the rest nor skips the
    // pop_back below, which would leave the pack marked as open.
    for (const Ref<GameItem>& content : pack->PackedItems)
        Guarded("Opening a pack", [&] { ShopManager::Instance()->Give(content); });
    openPacks.pop_back();
}

void StuffManager::ProceedAbility(Ref<GameItem> item) {
    const auto ability = ItemAs<GameItemAbility>(item, "equipment", "ability");
    if (!ability) return;
    if (AlredyEquiped(ability)) {
        UnequipAbility(ability, true);
    } else {
        EquipAbility(ability);
    }
    ShopManager::Instance()->UpdateInfo();
}

// The skins go on only once the power holds a slot. With a full row and a closed shop nothing
// changes.
void StuffManager::EquipAbility(Ref<GameItemAbility> ability) {
    if (!ability) return;
    if (PlayerAbilityManager::AddAbility(ability)) {
        for (const auto& skin : ability->RelatedSkins) EquipSkin(skin);
    } else if (ShopManager::IsOpen()) {
        ShopManager::Instance()->OpenDialogPanel(ability);
    }
}

void StuffManager::EquipAbility(Ref<GameItemAbility> ability, int slot) {
    if (!ability) return;
    PlayerAbilityManager::AddAbility(ability, slot);
    for (const auto& skin : ability->RelatedSkins) EquipSkin(skin);
}

void StuffManager::UnequipAbility(Ref<GameItemAbility> ability, bool withSkins) {
    if (!ability) return;
    // The power gives up its slot first; then each of its skins stays on if another slotted power
    // comes with it.
    PlayerAbilityManager::RemoveAbility(ability);
    if (!withSkins) return;
    for (const auto& skin : ability->RelatedSkins) {
        // The false keeps UnequipSkin from turning to the skin's powers and so back to this
        // method.
        if (PlayerAbilityManager::SkinCanBeRemoved(skin, ability)) UnequipSkin(skin, false);
    }
}

}  // namespace game
