#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class HitEntity;
class MeleeWeapon;

/// The volume on a fist or a blade that hurts whoever it touches, once in each swing.
class MeleeDamageTrigger : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::Collider> DamageTrigger;  ///< Its own node's collider when empty.
    float Damage = 0;

    void Init(engine::Ref<MeleeWeapon> weapon);
    /// The left fist serves several weapons in turn.
    bool SwingsFor(engine::Ref<MeleeWeapon> weapon) const;
    /// Switching on begins a new swing.
    void SetAttackStatus(bool status);
    void ActivateTrail();

    void OnFrame() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

private:
    engine::Ref<HitEntity> owner;
    engine::Ref<MeleeWeapon> parentWeapon;
    engine::Ref<engine::TrailRenderer> trail;
    std::vector<engine::Ref<HitEntity>> hitedObjectsList;
    float lastSprintTime = 0;
};

}  // namespace game
