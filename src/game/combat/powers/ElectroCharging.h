#pragma once

#include "game/combat/powers/Power.h"

namespace game {

class ForceField;

/// Marks something that the hero can drain.
class ElectricalAppliance : public engine::Component {};

/// Refills the hero from an appliance in its trigger volume while its button is held.
class ElectroCharging : public Power {
public:
    bool Stamina = true;
    bool Energy = true;  ///< Goes into the stamina too.
    bool Health = true;
    float StaminaPerSec = 0;
    float EnergyPerSec = 0;
    float HealthPerSec = 0;
    float ShieldPerSec = 0;
    engine::Ref<ForceField> Shield;                   ///< Optional; refilled only while it is enabled.
    bool UseIK = true;                                ///< Lets `ChargingIKHandler` reach for the appliance.
    engine::Ref<engine::Node> ElectroChargingButton;  ///< Optional.
    engine::Ref<engine::BoltRenderer> LightningBoltScriptLeft;
    engine::Ref<engine::BoltRenderer> LightningBoltScriptRight;
    engine::Ref<engine::Node> LeftHand;
    engine::Ref<engine::Node> RightHand;
    engine::Ref<engine::AudioSource> ElectroSound;

    bool IsInChargingState() const { return isInChargingState; }
    engine::Ref<ElectricalAppliance> TargetEletricAppliance() const { return targetEletricAppliance; }

    // The scene binds these two to the button.
    void OnButtonDown() { StartCharging(); }
    void OnButtonUp() { BreakCharging(); }
    void StartCharging();
    void BreakCharging();

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

private:
    bool HasShield() const;
    bool NeedsRefill() const;
    void Charge();
    void ShowBolts(bool show) const;

    engine::Ref<ElectricalAppliance> targetEletricAppliance;
    engine::Ref<engine::Animator> chargingAnimator;
    bool isInChargingState = false;
};

}  // namespace game
