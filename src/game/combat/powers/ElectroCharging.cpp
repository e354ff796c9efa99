/*
 * Keeps track of one appliance within reach and, while charging, feeds the hero's stamina and
 * health and the shield in every frame. The trigger callbacks choose the appliance, `OnFrame`
 * offers the button and ends a charge that is no longer allowed, and the button's press and
 * release start and break it. `isInChargingState` ties these together: `BreakCharging` returns at
 * once when it is not set, so it can be called from anywhere and in every frame.
 */
#include "game/combat/powers/ElectroCharging.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/CharacterStat.h"

using namespace engine;

namespace game {

namespace {

// With a maximum of 200 the limit is 198, so 197 counts as drained and 199 as full.
constexpr float FullShare = 0.99f;
constexpr int FistsSlot = 0;

bool IsDrained(const CharacterStat& stat) { return stat.Current <= stat.Max * FullShare; }

}  // namespace

void ElectroCharging::OnStart() { ShowBolts(isInChargingState); }

void ElectroCharging::OnDisable() {
    Power::OnDisable();
    BreakCharging();
}

void ElectroCharging::OnTriggerStay(Ref<Collider> other) {
    // The first appliance touched keeps its place until it leaves or is no longer live. A second
    // one in reach is taken up only after that.
    if (!targetEletricAppliance) targetEletricAppliance = other->GetNode()->Get<ElectricalAppliance>();
}

void ElectroCharging::OnTriggerExit(Ref<Collider> other) {
    if (other->GetNode()->Get<ElectricalAppliance>() == targetEletricAppliance) targetEletricAppliance = nullptr;
}

void ElectroCharging::OnFrame() {
    if (targetEletricAppliance && !targetEletricAppliance->IsLive()) targetEletricAppliance = nullptr;
    const bool ready = Ready(0);
    const bool offered = targetEletricAppliance && ready && NeedsRefill();
    // Has to follow `Ready`, which clears the reason on each call.
    if (ready && !targetEletricAppliance) whyNot = "Stand by an electric cabinet to recharge";
    ShowButton(ElectroChargingButton, offered);
    // With a button, a full refill or a hero who is no longer ready ends the charge. Without one,
    // only the loss of the appliance does so here.
    if (!targetEletricAppliance || (ElectroChargingButton && !offered)) BreakCharging();
    if (isInChargingState) Charge();
}

bool ElectroCharging::HasShield() const { return Shield && Shield->Enabled(); }

bool ElectroCharging::NeedsRefill() const {
    if (HasShield() && IsDrained(Shield->ForceFieldStat)) return true;
    return (Health && IsDrained(Hero()->Health)) || ((Stamina || Energy) && IsDrained(Hero()->stats.stamina));
}

void ElectroCharging::StartCharging() {
    if (!IsLive() || !targetEletricAppliance) return;
    PlayerManager::Instance()->WeaponController->ChooseSlot(FistsSlot);
    isInChargingState = true;
    // Kept for `BreakCharging`, which must clear the flag on the same animator even if the hero
    // has been swapped since.
    chargingAnimator = HeroAnimator();
    chargingAnimator->SetBool("ElectroCharging", true);

    LightningBoltScriptLeft->StartNode = LightningBoltScriptRight->StartNode = targetEletricAppliance->GetNode();
    LightningBoltScriptLeft->EndNode = LeftHand;
    LightningBoltScriptRight->EndNode = RightHand;
    ShowBolts(true);
}

void ElectroCharging::Charge() {
    const auto hero = Hero();
    if (Stamina) hero->stats.stamina.SetAmount(Time::Delta() * StaminaPerSec);
    if (Health) hero->Health.SetAmount(Time::Delta() * HealthPerSec);
    // Adds to what `Stamina` gives: rates of 5 and 3 ask for 8 a second together.
    if (Energy) hero->stats.stamina.SetAmount(Time::Delta() * EnergyPerSec);
    if (HasShield()) Shield->ChargeForceField(Time::Delta() * ShieldPerSec);
    if (ElectroSound && !ElectroSound->IsPlaying()) ElectroSound->Play();
}

void ElectroCharging::BreakCharging() {
    if (!std::exchange(isInChargingState, false)) return;
    if (chargingAnimator) chargingAnimator->SetBool("ElectroCharging", false);
    if (ElectroSound) ElectroSound->Stop();
    ShowBolts(false);
}

void ElectroCharging::ShowBolts(bool show) const {
    for (const auto& bolt : {LightningBoltScriptLeft, LightningBoltScriptRight}) {
        if (bolt) bolt->GetNode()->SetActive(show);
    }
}

}  // namespace game
