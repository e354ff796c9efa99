#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace game {

/// Throws arcs at what stands in a tube around the line of fire. Its node needs a `LightningBoltTracer`.
class TeslaGun : public RangedWeapon {
public:
    bool OnlySideShots = false;  ///< No aimed bullet, only arcs.
    int SideShotsCount = 4;
    float DangerousDistance = 7;  ///< The tube's length in metres.
    float Radius = 2;             ///< The tube's radius in metres.
    engine::LayerMask SideShotLayers;
    engine::Ref<engine::Node> LightningBoltPrefab;  ///< A template with a `BoltRenderer`.

    using RangedWeapon::Attack;
    void Attack(engine::Ref<HitEntity> owner) override;
    void Attack(engine::Ref<HitEntity> owner, engine::Vec3 direction) override;
    void OnCreate() override;

    void DoSideShots(engine::Ray ray, engine::Ref<HitEntity> owner);
    void SideShot(const engine::RayHit& targetHit, engine::Ref<engine::BoltRenderer> bolt,
                  engine::Ref<HitEntity> owner);
    /// A bolt into the air, for when there is nothing to strike.
    void BlankShot(engine::Ref<HitEntity> owner);

private:
    void FireArcs(engine::Ref<HitEntity> owner, engine::Vec3 direction);

    std::vector<engine::Ref<engine::BoltRenderer>> boltArray;
};

/// The same arcs from a bare hand.
class LightningFist : public TeslaGun {};

}  // namespace game
