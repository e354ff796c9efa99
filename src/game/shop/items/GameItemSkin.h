#pragma once

#include "game/shop/equipment/SkinSlot.h"
#include "game/shop/items/GameItem.h"

namespace game {

class GameItemAbility;

/// Something that the hero wears.
class GameItemSkin : public GameItem {
public:
    std::vector<SkinSlot> OccupiedSlots;  ///< It shows in the first and keeps the others clear.
    std::vector<engine::Ref<GameItemAbility>> RelatedAbilitys;
};

/// A model on an attachment point of the skeleton.
class GameItemAccessory : public GameItemSkin {
public:
    engine::Ref<engine::Node> ModelPrefab;

    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
};

class GameItemArmor : public GameItemAccessory {
public:
    int DefenceAgainstBullet = 0;  ///< Percent.
    int DefenceAgainstEnergy = 0;
    int DefenceAgainstExplosion = 0;

    void OnEquip() override;
    void OnUnequip() override;
};

/// A skinned mesh for a part of the body.
class GameItemClothes : public GameItemSkin {
public:
    std::vector<engine::MaterialPtr> SkinMaterials;
    engine::MeshPtr SkinMesh;
    std::vector<engine::Ref<GameItemAccessory>> RelatedAccesories;
    bool HideByDefault = false;  ///< As default clothes it leaves its slots bare.
};

/// Replaces the clothes that show where nothing is worn.
class GameItemSuperSuit : public GameItemClothes {
public:
    std::vector<engine::Ref<GameItemClothes>> NewDefaultClotheses;
};

}  // namespace game
