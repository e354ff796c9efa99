#pragma once

#include "game/player/HitEntity.h"

namespace game {

/// A hit-box with no health of its own, such as a head: it passes hits on to its owner.
class BodyPartDamageReciever : public HitEntity {
public:
    engine::Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1;  ///< Multiplies all damage but that of blows.

    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override {
        const float factor = damageType == DamageType::MeleeHit ? 1 : DamageCounter;
        if (RerouteEntity)
            RerouteEntity->OnHit(damageType, owner, damage * factor, hitPos, hitVector, defenceReduction);
    }
};

}  // namespace game
