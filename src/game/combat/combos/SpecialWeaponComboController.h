#pragma once

#include <vector>

#include "game/combat/combos/ComboManager.h"

namespace game {

class BaseComboEffect;
class Weapon;

/// Shows the combo on the panel and turns its multiplier into buffs.
class SpecialWeaponComboController : public engine::Component {
public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;  ///< It fires from this multiplier on.
        std::vector<engine::Ref<BaseComboEffect>> ComboEffects{};
    };

    bool DebugLog = false;
    bool WeaponDependent = true;       ///< Only the combo of the linked weapon counts.
    engine::Ref<Weapon> LinkedWeapon;  ///< Its own node's when empty.
    std::vector<ComboEffectTrigger> comboEffectTriggers;

    void OnCombo(const ComboManager::ComboInfo& info);
    void StopAllEffects();
    void DisallowCombo(float seconds);
    /// Ends a pause whose time is up.
    void AutoAllowCombo();

    void OnCreate() override;
    void OnStart() override;
    /// Its buffs could not run out while they are switched off.
    void OnDisable() override { StopAllEffects(); }
    void OnFrame() override { AutoAllowCombo(); }

private:
    bool comboAllowed = true;
    float stopCDTime = 0;  ///< 0 while it is not paused.
};

}  // namespace game
