#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "game/combat/powers/Power.h"

namespace game {

/// A bolt from the hand to the point under the crosshair, where it explodes.
class ElectroShot : public StrikePower {
public:
    engine::Ref<engine::Node> ElectroShotButton;
    int StaminaForAbility = 50;  ///< Paid when the shot lands.
    engine::Ref<engine::Node> LightningBoltPrefab;
    engine::Ref<engine::Node> LightningStartPoint;
    engine::Ref<engine::Node> Explosion;
    std::vector<engine::Ref<engine::Node>> IgnoreList;  ///< Spared by the blast.
    float MaxDistance = 0;                              ///< Metres.
    bool FriendlyFire = false;                          ///< When set, a shot at a friend goes nowhere.
    bool GuaranteedShot = false;                        ///< A shot without a target still explodes.
    float DistanceForGuaranteedShot = 0;                ///< Metres.
    float StaminaModifierForBlankShot = 0;  ///< The share of the cost that a shot without an explosion takes.

    void Shot();
    std::optional<engine::RayHit> GetTargetHit() const;
    void ShotToPoint(engine::Vec3 point);
    void ShotToNowhere();
    void DoLightningEffect(engine::Vec3 endPosition, bool explode);

    void OnFrame() override;

private:
    void Strike() override { Shot(); }
    void PayForShot(float factor) const;
};

}  // namespace game
