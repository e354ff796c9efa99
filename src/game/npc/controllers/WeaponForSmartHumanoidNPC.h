#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class BaseNPC;
class SmartHumanoidWeaponController;
class Weapon;

/// A pooled set of weapons for an NPC. They hang under its two placeholders and are active in the template.
class WeaponForSmartHumanoidNPC : public engine::Component {
public:
    engine::Ref<engine::Node> RightHandWeaponPlaceholder;
    engine::Ref<engine::Node> LeftHandWeaponPlaceholder;

    /// Puts the placeholders into the NPC's hands and gives the weapons, with full reserves, to the holder.
    void Init(engine::Ref<BaseNPC> controlledNPC, engine::Ref<SmartHumanoidWeaponController> parentWeaponController);
    void DeInit();

private:
    struct CasedWeapon {
        engine::Ref<Weapon> Item;
        int StartAmmo = 0;
    };

    void WeaponsInitialize();

    std::vector<CasedWeapon> weaponsInCase;
    engine::Ref<SmartHumanoidWeaponController> currentWeaponController;
};

}  // namespace game
