/*
 * Listens to one of the two combo counts, shows it on the meter and starts the effects whose
 * threshold it has reached. OnCombo works through the triggers in list order; a finisher stops
 * what runs and sets a pause, during which OnCombo only hides the meter until AutoAllowCombo,
 * called each frame, lifts it. Death, vehicle changes and being disabled stop the running effects.
 */
#include "game/combat/combos/SpecialWeaponComboController.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/combos/BaseBuff.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"

using namespace engine;

namespace game {

void SpecialWeaponComboController::OnCreate() {
    if (!LinkedWeapon) LinkedWeapon = GetNode()->Get<Weapon>();
}

void SpecialWeaponComboController::OnStart() {
    if (const auto counter = ComboManager::Instance()) {
        auto& combos = WeaponDependent ? counter->WeaponComboEvent : counter->OverallComboEvent;
        combos.Subscribe(this, &SpecialWeaponComboController::OnCombo);
    }
    if (WeaponDependent && !LinkedWeapon) {
        // stopCDTime stays 0 here, so AutoAllowCombo does not lift this block.
        comboAllowed = false;
        if (DebugLog) Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
    }
    if (const auto deaths = SceneInstance<PlayerDieManager>::Get())
        deaths->PlayerDiedEvent.Subscribe(this, &SpecialWeaponComboController::StopAllEffects);
    if (const auto hero = CurrentHero()) {
        // The hero has room for one such listener: the controller that started last.
        hero->PlayerGetInOutVehicleEvent.Clear();
        hero->PlayerGetInOutVehicleEvent.Subscribe(this, &SpecialWeaponComboController::StopAllEffects);
    }
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& info) {
    // That of a weapon which is put away must not hide the combo of the one in hand.
    if (!IsLive()) return;
    const auto counter = ComboManager::Instance();
    if (!comboAllowed ||
        (WeaponDependent && (!LinkedWeapon || info.WeaponNameInList != LinkedWeapon->WeaponNameInList))) {
        counter->HideComboMeter();
        return;
    }
    if (DebugLog) Log::Info("X{} COMBO with {}!", info.ComboMultiplier, EnumName(info.WeaponNameInList));
    const bool named = WeaponDependent && !LinkedWeapon->Name.empty();
    counter->UpdateComboMeter(info.ComboMultiplier, named ? LinkedWeapon->Name : EnumName(info.WeaponNameInList));

    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        // Lower thresholds fire again along with higher ones: with triggers at 2 and 5, a
        // multiplier of 5 starts the effects of both.
        if (trigger.ComboTriggerMultiplier > info.ComboMultiplier) continue;
        for (const auto& effect : trigger.ComboEffects) {
            if (effect->IsFinisher) {
                // This has to precede StartEffect below, or the finisher would be stopped along
                // with the rest.
                StopAllEffects();
                DisallowCombo(effect->EffectDuration);
            }
            effect->StartEffect(info);
        }
    }
}

void SpecialWeaponComboController::StopAllEffects() {
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        for (const auto& effect : trigger.ComboEffects) {
            // Stopping an idle buff would write its saved values back over whatever has been set
            // since, so idle ones are skipped.
            if (effect && effect->IsActive()) effect->StopEffect();
        }
    }
}

void SpecialWeaponComboController::DisallowCombo(float seconds) {
    stopCDTime = Time::Now() + seconds;
    comboAllowed = false;
}

void SpecialWeaponComboController::AutoAllowCombo() {
    if (stopCDTime == 0 || Time::Now() < stopCDTime) return;
    stopCDTime = 0;
    comboAllowed = true;
    // ComboManager keeps counting during the pause, so without this the next kill would go on from
    // the old count instead of 1.
    ComboManager::Instance()->ResetWeaponCombo();
    ComboManager::Instance()->HideComboMeter();
}

}  // namespace game
