/*
 * Keeps the live counts of ammunition and consumables in container components, and ties them to
 * the amounts in the shop's ownership table. Init collects the containers below this node and
 * loads their counts; the lookups by type call it first, so they work in any start-up order.
 * Containers made later join the same lists. A change to a live count does not reach the table by
 * itself: SaveConsumable writes it there, and the update methods go the other way and overwrite
 * the live count.
 */
#include "game/shop/ConsumablesManager.h"

#include "engine/scene/Scenes.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemConsumable.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;

namespace game {

namespace {

void AddStack(JointAmmoContainer& container, const GameItem& item) {
    container.SetAmmoCount(container.AmmoCount() + item.ShopVariables.PerStackAmount);
}

void RefreshAmmoText(AmmoTypes type) {
    const auto heroes = PlayerManager::Instance();
    if (!heroes || !heroes->WeaponController) return;
    // The text shows the gun in hand, so a change to another type of ammunition needs no refresh.
    // An empty hand or a weapon that is not ranged gives an empty reference here.
    const auto gun = heroes->WeaponController->CurrentWeapon().As<RangedWeapon>();
    if (gun && gun->AmmoType == type) heroes->WeaponController->UpdateAmmoText(gun);
}

}  // namespace

void JointConsumableContainer::SaveConsumable() const {
    ShopManager::Instance()->SetBIValue(GameItemConsumable->ID, ConsumablesCount());
}

void JointConsumableContainer::UpdateConsumable() {
    // Replaces the live count, so a change that SaveConsumable has not stored is lost. An item
    // missing from the table gives 0.
    consumablesCount = ShopManager::Instance()->GetBIValue(GameItemConsumable->ID);
}

Ref<ConsumablesManager> ConsumablesManager::Instance() { return SceneInstance<ConsumablesManager>::GetOrFind(); }

void ConsumablesManager::Init() {
    // The flag goes up before the work, so a nested call returns at once instead of collecting the
    // containers twice.
    if (std::exchange(inited, true)) return;
    ammoContainers = GetNode()->GetAllInChildren<JointAmmoContainer>();
    for (const auto& container : ammoContainers) container->UpdateAmmo();
    consumablesContainers = GetNode()->GetAllInChildren<JointConsumableContainer>();
    for (const auto& container : consumablesContainers) container->UpdateConsumable();
}

Ref<JointAmmoContainer> ConsumablesManager::GetContainer(AmmoTypes type) {
    Init();
    for (const auto& container : ammoContainers) {
        const auto item = container->GameItemAmmo.As<GameItemAmmo>();
        if (item && item->AmmoType == type) return container;
    }
    return {};
}

Ref<JointConsumableContainer> ConsumablesManager::GetContainer(ConsumablesTypes type) {
    Init();
    for (const auto& container : consumablesContainers) {
        if (container->GameItemConsumable->ConsumablesType == type) return container;
    }
    return {};
}

void ConsumablesManager::CreateContainer(Ref<GameItemAmmo> item) {
    // One container for each type: an existing one keeps its count and gets no extra stack from
    // this call. The lookup also runs Init, so the list is filled before the new container is
    // appended.
    if (GetContainer(item->AmmoType)) return;
    const auto container = GetNode()->AddChild(EnumName(item->AmmoType))->Add<JointAmmoContainer>();
    container->GameItemAmmo = item;
    container->SetAmmoCount(item->ShopVariables.PerStackAmount);
    ammoContainers.push_back(container);
}

void ConsumablesManager::CreateContainer(Ref<GameItemConsumable> item) {
    if (GetContainer(item->ConsumablesType)) return;
    const auto container = GetNode()->AddChild(EnumName(item->ConsumablesType))->Add<JointConsumableContainer>();
    container->GameItemConsumable = item;
    // Sets the live count only. Until SaveConsumable runs, the table does not know of this stack,
    // and UpdateConsumable would replace it.
    container->SetConsumablesCount(item->ShopVariables.PerStackAmount);
    consumablesContainers.push_back(container);
}

void ConsumablesManager::AddContainer(Ref<GameItemAmmo> item) {
    Init();
    for (const auto& container : ammoContainers) {
        // Matches by item id, while CreateContainer goes by ammunition type.
        if (container->GameItemAmmo->ID == item->ID) return AddStack(*container, *item);
    }
    CreateContainer(item);
}

void ConsumablesManager::AddAmmo(AmmoTypes type) {
    if (type == AmmoTypes::None) return;
    // The container's own item sets the size of the stack: 12 rounds and a PerStackAmount of 30
    // give 42. A type without a container gets nothing.
    if (const auto container = GetContainer(type)) AddStack(*container, *container->GameItemAmmo);
    RefreshAmmoText(type);
}

void ConsumablesManager::UpdateAmmo(AmmoTypes type) {
    // The reload comes first, so that the text shows the new count.
    if (const auto container = GetContainer(type)) container->UpdateAmmo();
    RefreshAmmoText(type);
}

void ConsumablesManager::UpdateConsumable(ConsumablesTypes type) {
    if (const auto container = GetContainer(type)) container->UpdateConsumable();
}

}  // namespace game
