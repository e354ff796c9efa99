/*
 * Matches an accessory by its model, and reports armour to the `ArmorManager` as it goes on and
 * off; without a manager the report is skipped.
 */
#include "game/shop/items/GameItemSkin.h"

#include "game/shop/equipment/ArmorManager.h"

using namespace engine;

namespace game {

bool GameItemAccessory::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, ModelPrefab);
}

void GameItemArmor::OnEquip() {
    if (const auto armor = ArmorManager::Instance()) armor->ArmorEquiped(this);
}

void GameItemArmor::OnUnequip() {
    if (const auto armor = ArmorManager::Instance()) armor->ArmorUnequiped(this);
}

}  // namespace game
