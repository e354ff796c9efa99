/*
 * Keeps small parts of the play screen in step with the hero. Most widgets poll his weapon,
 * movement, vehicle or gauges on every frame and switch a node on or off to match, so they need no
 * events. The weapon panel instead acts on calls, pausing play when it opens and resuming it when
 * it closes.
 */
#include "game/frontend/hud/HudWidgets.h"

#include <utility>

#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/frontend/UIGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

using namespace engine;

namespace game {

namespace {
constexpr float SkyTurnRate = 0.35f;  // Degrees per second.

/// The gun in the hero's hands, if it could be topped up now.
Ref<RangedWeapon> ReloadableGun() {
    const auto heroes = PlayerManager::Instance();
    const Player& hero = *heroes->Player;
    const auto gun = hero.CurrentWeapon().As<RangedWeapon>();
    // A recharge under way also rules the gun out, so the button vanishes while it lasts.
    if (!gun || gun->Archetype != WeaponArchetype::Ranged || gun->IsRecharging) return {};

    const bool handsFree =
        hero.IsLive() && !hero.IsSwiming && !hero.MoveToCar && heroes->AnimationController->AnimOnGround;
    // The total includes what is in the cartridge. With 12 loaded, a total of 12 leaves no
    // reserve, while 40 leaves 28. Guns without finite ammo need none.
    const bool hasReserve = !gun->IsFiniteAmmo || gun->AmmoCount() > gun->AmmoInCartridgeCount();
    return handsFree && hasReserve && gun->AmmoInCartridgeCount() < gun->AmmoCartridgeCapacity ? gun : nullptr;
}

/// Clinging to a wall or swinging on the rope, as the hero's attacks then wait for his hands.
bool HandsHoldOn() {
    const auto heroes = PlayerManager::Instance();
    // Without a manager or controller the hands count as free.
    const auto legs = heroes ? heroes->AnimationController : nullptr;
    return legs && (legs->IsWallClimbing() || legs->IsRopeFlying());
}
}  // namespace

void ReloadButton::OnFrame() { Button->SetActive(bool(ReloadableGun())); }

void ShownWhileFilled::OnFrame() {
    // Null gauges are skipped, and an empty list hides the display.
    Display->SetActive(std::ranges::any_of(Gauges, [](const auto& gauge) { return gauge && gauge->Value() > 0; }));
}

void ShownWhileClimbing::OnFrame() {
    const auto heroes = PlayerManager::Instance();
    Display->SetActive(heroes && heroes->AnimationController && heroes->AnimationController->IsWallClimbing());
}

void ShownWhileBurning::OnFrame() {
    const auto interactions = PlayerInteractionsManager::Instance();
    // The last vehicle counts only while the hero sits in one, so a burning car he has left shows
    // no caption.
    const auto vehicle = interactions && interactions->inVehicle ? interactions->LastDrivableVehicle : nullptr;
    const auto status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    Display->SetActive(status && status->IsBurning());
}

void ReloadButton::Reload() {
    // Checked again on the press, since the gun or the hero may have changed since the button was
    // last updated.
    if (const auto gun = ReloadableGun()) gun->RechargeCall();
}

void AimButton::OnFrame() {
    const auto gun = PlayerManager::Instance()->Player->CurrentWeapon().As<RangedWeapon>();
    Button->SetActive(gun && gun->Archetype == WeaponArchetype::Ranged && !HandsHoldOn());
}

void FireButton::OnFrame() {
    // Others hide the control too, as the drop ship does for its flight, so this shows only what it hid itself.
    const bool holdOn = HandsHoldOn();
    // Claims the control only if it was showing. One already hidden by others leaves the flag
    // unset and is not brought back here.
    if (holdOn && Button->ActiveSelf()) {
        Button->SetActive(false);
        hidden = true;
    } else if (!holdOn && std::exchange(hidden, false)) {
        Button->SetActive(true);
    }
}

void ChooseWeaponPanel::OpenPanel() {
    if (PlayerInteractionsManager::Instance()->inVehicle) return;
    GetNode()->SetActive(true);
    // Each opening must be matched by ClosePanel, which resumes play.
    UIGame::Instance()->Pause();
}

void ChooseWeaponPanel::ClosePanel() {
    GetNode()->SetActive(false);
    UIGame::Instance()->Resume();
}

// Computed from the clock rather than added up, so no error builds up. A full turn takes 360 /
// 0.35, about 1029 seconds.
void SkyboxRotate::OnStep() { Graphics::Air().SkyRotation = Time::Now() * SkyTurnRate; }

Ref<VisualiseCheckBox> VisualiseCheckBox::Instance() { return SceneInstance<VisualiseCheckBox>::GetOrFind(); }

}  // namespace game
