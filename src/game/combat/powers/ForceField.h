#pragma once

#include "engine/scene/Component.h"
#include "game/player/stats/CharacterStat.h"

namespace game {

/// A shield around the hero that takes whole hits for as long as it has any charge.
class ForceField : public engine::Component {
public:
    CharacterStat ForceFieldStat;                    ///< Its display shows only while the shield is enabled.
    engine::Ref<engine::MeshRenderer> MeshRenderer;  ///< Its own node's when empty.
    engine::Ref<engine::Animator> Animator;          ///< With the bool "Enable" and the trigger "Hit".

    ForceField();

    /// Enabled and charged.
    bool IsUp() const { return Enabled() && ForceFieldStat.Current > 0; }
    void OnHit(float damage);
    void ChargeForceField(float value);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void ShowCharge() const;
    void ShowDisplay(bool on);
};

}  // namespace game
