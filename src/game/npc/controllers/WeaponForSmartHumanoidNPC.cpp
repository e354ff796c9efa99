/*
 * Lends a pooled weapon set to one NPC at a time. Init hangs the placeholders in its hands and
 * lists the weapons with the holder; DeInit empties that list and takes the placeholders back,
 * ready for the next NPC.
 */
#include "game/npc/controllers/WeaponForSmartHumanoidNPC.h"

#include "engine/scene/Node.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SpecificNPCLinks.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"

using namespace engine;

namespace game {

namespace {

void Hang(Ref<Node> placeholder, Ref<Node> parent) {
    if (placeholder && parent) placeholder->SetParent(parent, Keep::LocalPose);
}

}  // namespace

void WeaponForSmartHumanoidNPC::Init(Ref<BaseNPC> controlledNPC,
                                     Ref<SmartHumanoidWeaponController> parentWeaponController) {
    // Must come before the hanging: the first search looks below this node, and the placeholders
    // leave it afterwards.
    WeaponsInitialize();
    Hang(RightHandWeaponPlaceholder, controlledNPC->SpecificNpcLinks->RightHand);
    Hang(LeftHandWeaponPlaceholder, controlledNPC->SpecificNpcLinks->LeftHand);
    currentWeaponController = parentWeaponController;
    for (const CasedWeapon& cased : weaponsInCase) currentWeaponController->Weapons.push_back(cased.Item);
}

void WeaponForSmartHumanoidNPC::DeInit() {
    if (currentWeaponController) currentWeaponController->Weapons.clear();
    currentWeaponController = nullptr;
    Hang(RightHandWeaponPlaceholder, GetNode());
    Hang(LeftHandWeaponPlaceholder, GetNode());
}

void WeaponForSmartHumanoidNPC::WeaponsInitialize() {
    // Once weapons are found the search is not repeated, so StartAmmo keeps the first reserve: a
    // gun that began with 30 and is down to 4 gets 30 again at the next Init.
    if (weaponsInCase.empty()) {
        for (const auto& weapon : GetNode()->GetAllInChildren<Weapon>()) {
            const auto gun = weapon.As<RangedWeapon>();
            weaponsInCase.push_back({weapon, gun ? gun->AmmoOutOfCartridgeCount : 0});
            weapon->GetNode()->SetActive(false);
        }
    }
    for (const CasedWeapon& cased : weaponsInCase) {
        if (const auto gun = cased.Item.As<RangedWeapon>()) gun->AmmoOutOfCartridgeCount = cased.StartAmmo;
    }
}

}  // namespace game
