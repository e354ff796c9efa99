#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/combat/weapons/WeaponKinds.h"

namespace game {

class HitEntity;

/// Counts the hero's kills that come in quick succession, overall and with one weapon.
class ComboManager : public engine::Component {
public:
    struct ComboInfo {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        engine::Ref<HitEntity> LastVictim{};
    };
    using ComboDelegate = engine::Event<const ComboInfo&>;

    bool DebugLog = false;
    float MaxTimeBetweenKills = 3;     ///< Seconds.
    bool AutoCalculateMaxTime = true;  ///< The fewer pedestrians there are, the more time a kill may take.
    float AutoCalculateMult = 1;
    engine::Ref<engine::Node> ComboPanel;
    engine::Ref<engine::ui::Text> ComboMeterText;
    engine::Ref<engine::ui::Slider> ComboMeterSlider;
    float ComboMeterUpdateCooldown = 0.01f;  ///< Seconds.

    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;  ///< Not raised while the hero is in a vehicle.

    /// Empty when the scene has none.
    static engine::Ref<ComboManager> Instance();

    void ComboCount(engine::Ref<HitEntity> victim);
    void UpdateComboMeter(int multiplier, std::string_view weaponName, bool hide = false);
    void HideComboMeter() { UpdateComboMeter(0, {}, true); }
    void ResetWeaponCombo();
    void ResetOverallCombo();
    void ResetAllCombos();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    /// Seconds until the combo runs out.
    float TimeLeft() const;
    /// Seconds since the last kill.
    float KillingDellay() const;

    void OnStart() override;
    void OnFrame() override;

private:
    bool HasMeter() const;

    WeaponNameList previousWeapon = WeaponNameList::None;
    float previousKillTime = 0;  ///< 0 while no combo runs.
    float previousComboMeterUpdateTime = 0;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
};

/// Moves its node under the combo counter's.
class CombosPlaceholder : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
