#pragma once

#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/player/HitEntity.h"

namespace game {

class BaseNPC;

/// The damageable side of an NPC: it raises alarms, is knocked down by impacts, and drops loot.
class BaseStatusNPC : public HitEntity, public IInitable {
public:
    bool canDropEnergy = false;

    engine::Ref<game::BaseNPC> BaseNPC;
    bool isTransformer = false;  ///< Its node also carries a `Transformer`.

    void Init() override;
    void DeInit() override {}
    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    void OnDie() override;
    virtual void OnStatusAlarm(engine::Ref<HitEntity> disturber);
    virtual void DropPickup();

    void OnCreate() override;
    void OnEnable() override;
    void OnStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

protected:
    /// After a hard impact, or when flung faster than it could run.
    virtual void OnCollisionSpecific() {}

private:
    void CheckSpeed();

    SlowUpdateProc slowUpdateProc;
    engine::Vec3 lastPosition{};
    float checkSpeedTimer = 0;
};

}  // namespace game
