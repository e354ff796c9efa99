/*
 * Keeps the list of worn armour and sums its ratings by damage type.
 */
#include "game/shop/equipment/ArmorManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/shop/items/GameItemSkin.h"

using namespace engine;

namespace game {

Ref<ArmorManager> ArmorManager::Instance() { return SceneInstance<ArmorManager>::GetOrFind(); }

void ArmorManager::ArmorEquiped(Ref<GameItemArmor> armor) {
    // A piece reported twice is listed once, so a single ArmorUnequiped takes it out.
    if (!Contains(equipedArmor, armor)) equipedArmor.push_back(armor);
}

void ArmorManager::ArmorUnequiped(Ref<GameItemArmor> armor) {
    if (RemoveFirst(equipedArmor, armor)) ArmorLevel = 0;
}

// Ratings are whole percents, added without a cap: 20 and 15 against bullets give 0.35. Other
// damage types give 0.
float ArmorManager::GetDefenceValue(DamageType type) const {
    int percent = 0;
    for (const auto& armor : equipedArmor) {
        if (type == DamageType::Bullet) percent += armor->DefenceAgainstBullet;
        if (type == DamageType::Energy) percent += armor->DefenceAgainstEnergy;
        if (type == DamageType::Explosion) percent += armor->DefenceAgainstExplosion;
    }
    return float(percent) / 100;
}

}  // namespace game
