#pragma once

#include "game/player/HitEntity.h"

namespace game {

class DummyDriver;
class Player;

/// The pooled, damageable seat that stands for whoever drives a vehicle.
class DriverStatus : public HitEntity {
public:
    bool IsPlayer = false;
    bool InArmoredVehicle = false;

    /// The driver is the node of the hero or of a `DummyDriver`.
    void Init(engine::Ref<engine::Node> driver, bool vulnerable);

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnDie() override;

private:
    void StandFor(const HitEntity& entity);

    engine::Ref<DummyDriver> dummyDriver;
    engine::Ref<Player> playerScript;
};

}  // namespace game
