/*
 * Switches superpowers through flags on the hero and his `AnimationController`, or through
 * components and buttons. `Enable` and `Disable` both land in the virtual `Switch`, so what one
 * sets the other has to undo there. The picture saved by the sprint power is the only state that
 * these items keep between the two.
 */
#include "game/shop/items/GameItemAbility.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

namespace {

constexpr int FistSlot = 0;

// A power-up can replace the hero, so these are never kept.
AnimationController& Driver() { return *PlayerManager::Instance()->AnimationController; }

void Show(Ref<Node> button, bool shown) {
    if (button) button->SetActive(shown);
}

void SwitchSuperheroLandings(bool on) {
    Driver().useSuperheroLandings = on;
    PlayerManager::Hero().UpdateOnFallImpact();
}

}  // namespace

void GameItemAbility::Switch(bool on) {
    if (Talent) Talent->SetEnabled(on);
}

void GameItemElectroCharging::Switch(bool on) {
    ElectroChargingScript->SetEnabled(on);
    if (!on) Show(ElectroChargingButton, false);
}

void GameItemFly::Switch(bool on) {
    // The explosion flag is tested first, so an item with both flags set switches that protection
    // alone.
    if (ExplosionInvulnerInFly) {
        Driver().RDExpInvulOnFly = on;
    } else if (CollisionInvulnerInFly) {
        Driver().RDCollInvulOnFly = on;
    } else {
        Driver().UseSuperFly = on;
        if (!on) Show(FlyButton, false);
    }
    if (on) return;
    // The protections come here too: losing any of the three resets the movement, after its flag
    // has been cleared.
    Driver().Reset();
    PlayerManager::Hero().ResetMoveState();
}

void GameItemPowerFists::Switch(bool on) {
    PlayerManager::Hero().UpdateOnFallImpact();
    PlayerManager::Hero().UseSuperLandingExplosion = on;
}

void GameItemReplaceFist::Switch(bool on) {
    // Switching off equips `SimpleFist` in the same slot in place of emptying it.
    PlayerManager::Instance()->WeaponController->EquipWeapon(on ? NewFist : SimpleFist, FistSlot);
}

void GameItemRope::Switch(bool on) {
    if (UseInFly) {
        Driver().UseRopeWhileFlying = on;
    } else {
        Driver().useRope = on;
        Show(ShotRopeButton, on);
    }
}

void GameItemSuperBoots::Switch(bool on) {
    SwitchSuperheroLandings(on);
    Driver().SetUseSuperJump(on);
}

void GameItemSuperKick::Switch(bool on) {
    // Inactive nodes are searched too, or a kick on a switched-off node would not be found.
    if (const auto kick = PlayerManager::Hero().GetNode()->GetInChildren<SuperKick>(Inactive::Include))
        kick->SetEnabled(on);
    Show(KickButton, on);
}

void GameItemSuperLanding::Switch(bool on) {
    if (SuperLandingExplosion) {
        PlayerManager::Hero().UseSuperLandingExplosion = on;
    } else {
        SwitchSuperheroLandings(on);
    }
}

void GameItemSuperSprint::Switch(bool on) {
    PlayerManager::Hero().UseSuperSprint = on;
    const Ref<Node> face = Driver().SprintButton ? Driver().SprintButton->Find("Icon") : nullptr;
    const auto icon = face ? face->Get<ui::Image>() : nullptr;
    if (!icon) return;
    // Saves the picture that it replaces. Without the test for an empty `oldSprintIcon`, a second
    // `Enable` would save the new icon as the old one and lose the original.
    if (on && NewSprintIcon && !oldSprintIcon) oldSprintIcon = std::exchange(icon->Picture, NewSprintIcon);
    // Emptying the saved icon lets the next `Enable` save afresh.
    if (!on && oldSprintIcon) icon->Picture = std::exchange(oldSprintIcon, nullptr);
}

void GameItemWallClimb::Switch(bool on) {
    Driver().EnableClimbWalls = on;
    if (!on) Driver().Reset();
}

}  // namespace game
