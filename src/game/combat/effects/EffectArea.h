#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/player/DamageType.h"

namespace game {

class BaseFX;
class HitEntity;

/// A trigger volume that keeps track of what is inside it while it is active.
class EffectArea : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::Collider> TriggerCollider;  ///< Its own node's collider when empty.
    float EffectDuration = 0;                       ///< Seconds; 0 keeps it active whenever it is enabled.
    engine::LayerMask AffectedLayers;
    engine::Ref<BaseFX> VisualEffects;

    bool IsActive() const { return effectIsActive; }
    virtual void Activate();
    /// The initiator is credited with whatever the area does.
    void Activate(engine::Ref<HitEntity> initiator);
    virtual void Deactivate();
    void SetIgnorable(std::vector<engine::Ref<engine::Collider>> ignorableObjects) {
        ignoreColliders = std::move(ignorableObjects);
    }
    const std::vector<engine::Ref<engine::Collider>>& AffectedColliders() const { return affectedColliders; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

protected:
    virtual void StartEffect();
    /// What overlaps the sensor's shape now.
    std::vector<engine::Ref<engine::Collider>> CheckTrigger(engine::Ref<engine::Collider> sensorCollider) const;

    engine::Ref<HitEntity> areaInitiator;

private:
    bool IsPermanent() const;
    void AddCollider(engine::Ref<engine::Collider> collider);

    std::vector<engine::Ref<engine::Collider>> affectedColliders;
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    float activationTime = 0;
    bool effectIsActive = false;
};

/// A radius that grows or shrinks steadily until it has left its range.
struct GrowingRadius {
    float MinRadius = 1;  ///< Metres.
    float MaxRadius = 1;
    float GrowPerSecond = 0;  ///< Negative shrinks.
    bool StartFromMin = true;

    float StartRadius() const { return StartFromMin ? MinRadius : MaxRadius; }
    /// The radius one step later.
    float Grown(float radius) const;
};

/// A spherical area whose size changes while it is active.
class EffectGrowingArea : public EffectArea, public GrowingRadius {
public:
    using EffectArea::Activate;
    void Activate() override;
    void SetAreaRadius(float radius);

    void OnCreate() override;
    void OnStep() override;

private:
    float currRadius = 0;
};

/// Hurts everyone inside at regular intervals: a fire, or a hazard in the city.
class DamageOverTimeArea : public EffectGrowingArea {
public:
    float TicPeriod = 1;  ///< Seconds.
    float DamagePerTic = 100;
    game::DamageType DamageType = game::DamageType::Instant;

    using EffectArea::Activate;
    using EffectArea::SetIgnorable;
    void Activate() override;
    void Deactivate() override;
    void SetIgnorable(std::vector<engine::Ref<HitEntity>> ignorableObjects) {
        ignoreHitEntities = std::move(ignorableObjects);
    }

    void OnStep() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;

protected:
    void StartEffect() override {}

private:
    void AddEntityOf(engine::Ref<engine::Collider> collider);
    void Tic();

    std::vector<engine::Ref<HitEntity>> affectedHitEntities;
    std::vector<engine::Ref<HitEntity>> ignoreHitEntities;
    float lastTicTime = 0;
};

}  // namespace game
